#!/usr/bin/python3
"""The page in Firefox: a copy with a network, written by velmora-analyze --html, opened from disk
in headless Firefox, draws it and analyses it on its workers to the analyser's table.

Usage: firefox_smoke.py FIREFOX ANALYSER NETWORK

Debian packages no WebDriver for Firefox, so the page is watched through its console: a copy of
it with a probe in front of its scripts logs what it drew and the table, and Firefox, told to
write the page's console to standard output, is read until the probe has spoken.
"""

import base64
import json
import os
import queue
import re
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

PATIENCE_SECONDS = 120
# The probe's report is JSON in base64, which no quoting of the console's changes.
PROBE = """<script>
const say = report => console.log('VELMORA-PROBE ' + btoa(String.fromCharCode(
    ...new TextEncoder().encode(JSON.stringify(report)))));
window.addEventListener('error', event => say({error: event.message}));
const probe = setInterval(async () => {
    if (document.body?.dataset.ready !== 'true')
        return;
    clearInterval(probe);
    const nodes = document.querySelectorAll('#ZeichenPanel .node').length;
    let table = null, error = null;
    try {
        table = await window.velmora.analyse();
    } catch (failure) {
        error = String(failure.message);
    }
    say({nodes, table, error});
}, 50);
</script>"""


def main():
    firefox, analyser, network = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        page = folder / "page.html"
        subprocess.run([analyser, "--html", page, network], check=True)
        expected = subprocess.run([analyser, "--decimal-separator", ",", network], check=True,
                                  capture_output=True, text=True).stdout
        probed = folder / "probed.html"
        probed.write_text(page.read_text(encoding="utf-8").replace("<head>", "<head>" + PROBE, 1),
                          encoding="utf-8")
        profile = folder / "profile"
        profile.mkdir()
        (profile / "user.js").write_text('user_pref("devtools.console.stdout.content", true);\n')
        firefox_run = subprocess.Popen(
            [firefox, "--headless", "--no-remote", "--profile", str(profile), probed.as_uri()],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
            env={**os.environ, "HOME": str(folder), "MOZ_CRASHREPORTER_DISABLE": "1"})
        lines = queue.Queue()
        threading.Thread(target=lambda: [lines.put(line) for line in firefox_run.stdout],
                         daemon=True).start()
        report = None
        deadline = time.monotonic() + PATIENCE_SECONDS
        try:
            while report is None and time.monotonic() < deadline:
                try:
                    line = lines.get(timeout=max(0.0, deadline - time.monotonic()))
                except queue.Empty:
                    break
                said = re.search(r"VELMORA-PROBE ([A-Za-z0-9+/=]+)", line)
                if said:
                    report = json.loads(base64.b64decode(said.group(1)).decode("utf-8"))
        finally:
            firefox_run.kill()
            firefox_run.wait()
    if report is None:
        sys.exit("firefox_smoke: the page said nothing within the time allowed")
    nodes = len(json.loads(Path(network).read_text(encoding="utf-8"))["nodes"])
    if report.get("error") or report.get("nodes") != nodes or report.get("table") != expected:
        sys.exit(f"firefox_smoke: the page in Firefox did not draw and analyse the network: "
                 f"{report}; expected {nodes} nodes and {expected!r}")
    print(f"Firefox drew {nodes} nodes and analysed them to the analyser's table")


if __name__ == "__main__":
    main()
