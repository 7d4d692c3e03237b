#!/usr/bin/python3
"""Makes the web page one file: the template with its styles, its scripts and the engine put in.

The template names what goes where: "/* velmora:styles A.css B.css */" is replaced by those
files, "/* velmora:scripts a.js b.js */" by those scripts in that order (one module, so that they
share their declarations), and "/* velmora:engine */" by the engine's script. Nothing put in may
end or alter its <script> block, and the page stays within 2 MB.
"""

import argparse
import pathlib
import re
import sys

MAX_BYTES = 2 * 1024 * 1024
# Text that would end a script block early, or change how the rest of it is read; and text that
# would end the style block.
BREAKS_SCRIPT = re.compile(r"</script|<!--|<script", re.IGNORECASE)
BREAKS_STYLE = re.compile(r"</style", re.IGNORECASE)
NETWORK_BLOCK = '<script type="application/json" id="velmora-network"></script>'


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", required=True, type=pathlib.Path)
    parser.add_argument("--engine", required=True, type=pathlib.Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--output", required=True, type=pathlib.Path)
    args = parser.parse_args()

    page = (args.page / "velmora.html").read_text(encoding="utf-8")
    # A marker mistyped would leave the page without its styles or scripts, without a word.
    for marker in (r"/\* velmora:styles [^*]*\*/", r"/\* velmora:scripts [^*]*\*/",
                   r"/\* velmora:engine \*/", re.escape(NETWORK_BLOCK)):
        if len(re.findall(marker, page)) != 1:
            sys.exit(f"assemble_page: the template has not exactly one {marker}")

    def files(match, breaks, kind, comment):
        parts = []
        for name in match.group(1).split():
            text = (args.page / name).read_text(encoding="utf-8")
            if breaks.search(text):
                sys.exit(f"assemble_page: {name} holds text that would break its {kind} block")
            parts.append(comment.format(name) + "\n" + text)
        return "\n".join(parts)

    page = re.sub(r"/\* velmora:styles ([^*]*)\*/",
                  lambda m: files(m, BREAKS_STYLE, "style", "/* {} */"), page)
    page = re.sub(r"/\* velmora:scripts ([^*]*)\*/",
                  lambda m: files(m, BREAKS_SCRIPT, "script", "// {}"), page)
    engine = args.engine.read_text(encoding="utf-8")
    if BREAKS_SCRIPT.search(engine):
        sys.exit("assemble_page: the engine holds text that would break its script block")
    page = page.replace("/* velmora:engine */", engine)
    page = page.replace("@VELMORA_VERSION@", args.version)

    data = page.encode("utf-8")
    if len(data) > MAX_BYTES:
        sys.exit(f"assemble_page: the page has {len(data)} bytes, more than {MAX_BYTES}")
    args.output.write_bytes(data)


if __name__ == "__main__":
    main()
