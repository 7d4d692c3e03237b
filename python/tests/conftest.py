"""What the module's tests share: the analyser to hold the module against, and networks to try.

VELMORA_ANALYZE names the analyser of the same build (ctest sets it). The networks are NetworkX
graphs, made from a seed, with integer centres in the window's 500 x 400 panel.
"""

import json
import os
import random
import subprocess
from pathlib import Path

import pytest

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"


class Analyser:
    """velmora-analyze, run on files or node-link data."""

    def __init__(self, program, folder):
        self.program = program
        self.folder = folder
        self.written = 0

    def write(self, data, name=None):
        """Writes node-link data as json.dump writes it, or text as it is; returns the path."""
        self.written += 1
        path = self.folder / (name or f"network{self.written}.json")
        with open(path, "w", encoding="utf-8") as out:
            if isinstance(data, str):
                out.write(data)
            else:
                json.dump(data, out)
        return path

    def run(self, *arguments):
        """The analyser's exit status, standard output (bytes) and standard error (text)."""
        done = subprocess.run([self.program, *map(str, arguments)], capture_output=True,
                              env={**os.environ, "LC_ALL": "C"}, timeout=300)
        return done.returncode, done.stdout, done.stderr.decode("utf-8", "surrogateescape")

    def output(self, *arguments):
        status, out, err = self.run(*arguments)
        assert status == 0, err
        return out

    def refusal(self, *arguments):
        """The one line the analyser refuses with, without its name."""
        status, out, err = self.run(*arguments)
        assert status == 2 and out == b"", (status, out, err)
        prefix = "velmora-analyze: "
        assert err.startswith(prefix) and err.endswith("\n") and err.count("\n") == 1, err
        return err[len(prefix):-1]


@pytest.fixture
def analyser(tmp_path):
    program = os.environ.get("VELMORA_ANALYZE")
    if not program:
        pytest.skip("VELMORA_ANALYZE does not name velmora-analyze (ctest sets it)")
    return Analyser(program, tmp_path)


def random_graph(count, seed, connected=False, multigraph=False, lattice=False, ids=None):
    """count nodes joined each to its nearest two or three, as a drawing's neighbours are.

    On a lattice many distances are equal, so ties in the search are common. connected joins
    the parts with a link each; multigraph joins some pairs twice. ids maps a position to an id.
    """
    import networkx

    rng = random.Random(seed)
    graph = networkx.MultiGraph() if multigraph else networkx.Graph()
    if lattice:
        spots = [(x, y) for x in range(20, 500, 40) for y in range(20, 400, 40)]
        centres = rng.sample(spots, count)
    else:
        centres = [(rng.randrange(10, 490), rng.randrange(10, 390)) for _ in range(count)]
    name = ids or (lambda n: n)
    for n, (x, y) in enumerate(centres):
        graph.add_node(name(n), x=x, y=y)
    for n, (x, y) in enumerate(centres):
        nearest = sorted((m for m in range(count) if m != n),
                         key=lambda m: ((centres[m][0] - x) ** 2 + (centres[m][1] - y) ** 2, m))
        for m in nearest[:rng.choice((2, 3))]:
            graph.add_edge(name(n), name(m))
        if multigraph and nearest and rng.random() < 0.2:
            graph.add_edge(name(n), name(nearest[0]))
    if connected:
        parts = [min(part, key=list(graph).index) for part in networkx.connected_components(graph)]
        for a, b in zip(parts, parts[1:]):
            graph.add_edge(a, b)
    return graph


# Sizes from the empty network up, falling apart or not, plain and with pairs joined twice.
RANDOM_NETWORKS = [
    pytest.param(dict(count=count, seed=seed, connected=connected, multigraph=multigraph,
                      lattice=lattice),
                 id=f"{count}-nodes-seed{seed}{'-connected' if connected else ''}"
                    f"{'-multi' if multigraph else ''}{'-lattice' if lattice else ''}")
    for count, seed, connected, multigraph, lattice in [
        (0, 1, False, False, False),
        (1, 1, False, False, False),
        (2, 1, True, False, False),
        (5, 2, False, True, False),
        (12, 3, True, False, True),
        (30, 4, False, False, False),
        (30, 5, True, True, False),
        (60, 6, True, False, True),
        (90, 7, False, True, True),
    ]
]
