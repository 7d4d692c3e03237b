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
# Text that would end a script block early, or change how the rest of it is read.
BREAKS_SCRIPT = re.compile(r"</script|<!--|<script", re.IGNORECASE)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", required=True, type=pathlib.Path)
    parser.add_argument("--engine", required=True, type=pathlib.Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--output", required=True, type=pathlib.Path)
    args = parser.parse_args()

    page = (args.page / "velmora.html").read_text(encoding="utf-8")

    def files(match, check):
        parts = []
        for name in match.group(1).split():
            text = (args.page / name).read_text(encoding="utf-8")
            if check and BREAKS_SCRIPT.search(text):
                sys.exit(f"assemble_page: {name} holds text that would break its script block")
            parts.append(f"// {name}\n{text}" if check else text)
        return "\n".join(parts)

    page = re.sub(r"/\* velmora:styles ([^*]*)\*/", lambda m: files(m, False), page)
    page = re.sub(r"/\* velmora:scripts ([^*]*)\*/", lambda m: files(m, True), page)
    engine = args.engine.read_text(encoding="utf-8")
    if BREAKS_SCRIPT.search(engine):
        sys.exit("assemble_page: the engine holds text that would break its script block")
    if page.count("/* velmora:engine */") != 1:
        sys.exit("assemble_page: the template has no single place for the engine")
    page = page.replace("/* velmora:engine */", engine)
    page = page.replace("@VELMORA_VERSION@", args.version)

    data = page.encode("utf-8")
    if len(data) > MAX_BYTES:
        sys.exit(f"assemble_page: the page has {len(data)} bytes, more than {MAX_BYTES}")
    args.output.write_bytes(data)


if __name__ == "__main__":
    main()
