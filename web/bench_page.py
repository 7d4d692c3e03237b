#!/usr/bin/python3
"""Times the web page's analysis beside the analyser's, in one run, on the same network.

Usage: web/bench_page.py [--page build-web/velmora.html] [--analyser build/bin/velmora-analyze]
           [--nodes 300] [--runs 5]

The network is connected: each node joined to its nearest two or three, the parts then joined,
with centres in the window's panel from a fixed seed (the tests' random_network, which is the
Python tests' random_graph). The analyser runs with --jobs 1 (its whole run: start, read,
analysis, table); the page in headless Chromium, opened from disk, on one worker and on all of
them (velmora.analyse() from the call to the table's text, the workers already started).
Medians of the runs; the tables are checked to be the same bytes.
"""

import argparse
import json
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent / "tests"))
from conftest import Browser, random_network  # noqa: E402

ROOT = Path(__file__).resolve().parents[1]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--page", type=Path, default=ROOT / "build-web" / "velmora.html")
    parser.add_argument("--analyser", type=Path, default=ROOT / "build" / "bin" / "velmora-analyze")
    parser.add_argument("--nodes", type=int, default=300)
    parser.add_argument("--runs", type=int, default=5)
    options = parser.parse_args()

    text = json.dumps(random_network(options.nodes, seed=2024, connected=True))
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "network.json"
        path.write_text(text)
        analyser_times, expected = [], None
        for _ in range(options.runs):
            began = time.perf_counter()
            done = subprocess.run([options.analyser, "--jobs", "1", "--decimal-separator", ",",
                                   path], capture_output=True, check=True)
            analyser_times.append(time.perf_counter() - began)
            expected = done.stdout.decode()

    browser = Browser("de-DE,de")
    try:
        browser.open(options.page)
        workers = browser.run("return navigator.hardwareConcurrency;")
        browser.run("await window.velmora.load(arguments[0]);", text)

        def page_times(count):
            times = []
            for run in range(options.runs + 1):
                seconds, table = browser.run(
                    "const began = performance.now();"
                    "const table = await window.velmora.analyse({workers: arguments[0]});"
                    "return [(performance.now() - began) / 1000, table];", count)
                if table != expected:
                    sys.exit("bench_page: the page's table is not the analyser's")
                if run > 0:  # the first starts the workers and compiles their engines
                    times.append(seconds)
            return times

        one, all_workers = page_times(1), page_times(workers)
    finally:
        browser.quit()

    analyser_median = statistics.median(analyser_times)
    print(f"{options.nodes} nodes (connected), medians of {options.runs} runs:")
    print(f"  velmora-analyze --jobs 1     {analyser_median:7.3f} s")
    for label, times in (("page, 1 worker", one), (f"page, {workers} workers", all_workers)):
        median = statistics.median(times)
        print(f"  {label:<28} {median:7.3f} s  ({median / analyser_median:.2f} x the analyser)")


if __name__ == "__main__":
    main()
