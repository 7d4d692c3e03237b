#!/usr/bin/python3
"""Times the analysis from Python against velmora-analyze on the same network and threads.

    PYTHONPATH=build/python /usr/bin/python3 python/bench_analyse.py [--nodes N] [--jobs J]
        [--runs R] [--connected] [--analyser PATH]

The network is N nodes uniform in the 500 x 400 panel, each joined to its three nearest, as the
benchmarks' networks are (from a seed of Python's own, so not the same ones); --connected joins
its parts. It prints the median of R runs of: velmora-analyze on the file, timed from outside
(start, reading, analysis and printing the table); velmora.analyse on the Network already read;
and read, analyse and text() together, what the analyser does. The tables are checked to be
the same bytes.
"""

import argparse
import json
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# This folder holds the package's sources without their compiled part: the package is the one on
# PYTHONPATH (the build's python/ folder) or the one installed.
if sys.path and Path(sys.path[0]).resolve() == Path(__file__).resolve().parent:
    del sys.path[0]
import velmora  # noqa: E402


def network_data(count, connected, seed=2024):
    rng = random.Random(seed)
    centres = [(rng.randrange(10, 490), rng.randrange(10, 390)) for _ in range(count)]
    links = []
    for n, (x, y) in enumerate(centres):
        nearest = sorted((m for m in range(count) if m != n),
                         key=lambda m: ((centres[m][0] - x) ** 2 + (centres[m][1] - y) ** 2, m))
        links += [(n, m) for m in nearest[:3]]
    if connected:
        part = list(range(count))

        def root(n):
            while part[n] != n:
                part[n] = part[part[n]]
                n = part[n]
            return n

        for a, b in links:
            part[root(a)] = root(b)
        roots = sorted({root(n) for n in range(count)})
        links += list(zip(roots, roots[1:]))
    return {"directed": False, "multigraph": True, "graph": {},
            "nodes": [{"id": n, "x": x, "y": y} for n, (x, y) in enumerate(centres)],
            "links": [{"source": a, "target": b} for a, b in links]}


def median_seconds(runs, work):
    times = []
    for _ in range(runs):
        begun = time.perf_counter()
        result = work()
        times.append(time.perf_counter() - begun)
    return statistics.median(times), result


def main():
    default_analyser = os.environ.get("VELMORA_ANALYZE") or str(
        Path(__file__).resolve().parents[1] / "build" / "bin" / "velmora-analyze")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--nodes", type=int, default=300)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--connected", action="store_true")
    parser.add_argument("--analyser", default=default_analyser)
    options = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "network.json"
        path.write_text(json.dumps(network_data(options.nodes, options.connected)))
        command = [options.analyser, "--jobs", str(options.jobs), "--decimal-separator", ".",
                   str(path)]
        analyser, printed = median_seconds(options.runs, lambda: subprocess.run(
            command, check=True, capture_output=True).stdout)
        network = velmora.read(path)
        analysed, _ = median_seconds(options.runs,
                                     lambda: velmora.analyse(network, jobs=options.jobs))
        whole, text = median_seconds(options.runs, lambda: velmora.analyse(
            path, jobs=options.jobs).text("."))
    if text.encode("utf-8") != printed:
        sys.exit("bench_analyse: the module's table is not the analyser's")

    print(f"{options.nodes} nodes{' (connected)' if options.connected else ''}, "
          f"{len(network.links)} links, {options.jobs} threads, median of {options.runs} runs")
    for name, seconds in [("velmora-analyze, whole run", analyser),
                          ("velmora.analyse(network)", analysed),
                          ("velmora.analyse(path).text()", whole)]:
        print(f"  {name:<30} {seconds:9.3f} s")


if __name__ == "__main__":
    main()
