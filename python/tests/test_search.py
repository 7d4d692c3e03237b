"""Single searches from Python, their traces and routes, against velmora-analyze --trace."""

import random

import pytest

import velmora
from conftest import RANDOM_NETWORKS, random_graph

nx = pytest.importorskip("networkx")


def trace_lines(passes):
    """The trace's lines of the passes, as SearchTrace writes them."""
    def entries(caption, pairs):
        return " ".join([caption] + [f"{node}:{cost}" for node, cost in pairs])
    lines = []
    for expanded, before, after in passes:
        lines += [entries("expand", [expanded]), entries("before", before),
                  entries("after", after)]
    return lines


def some_pairs(count, seed):
    rng = random.Random(seed)
    pairs = {(s, t) for s in range(count) for t in range(count) if s != t}
    return sorted(rng.sample(sorted(pairs), min(len(pairs), 12)))


@pytest.mark.parametrize("shape", [case for case in RANDOM_NETWORKS
                                   if case.values[0]["count"] >= 2])
def test_trace_route_and_passes_are_the_analysers(analyser, shape):
    graph = random_graph(**shape, ids=lambda n: f"n{n}")
    path = analyser.write(nx.node_link_data(graph))
    network = velmora.read(path)
    hops = velmora.analyse(network).hops
    for s, t in some_pairs(len(graph), shape["seed"]):
        expected = analyser.output("--trace", s, t, path).decode()
        start, target = network.ids[s], network.ids[t]
        assert velmora.trace(network, start, target) == expected
        # The ids are not the numbers the trace counts in: its first line gives both.
        heading, *passes, result = expected.splitlines()
        assert heading == f'from {s} (id "n{s}") to {t} (id "n{t}")'
        assert trace_lines(velmora.search(network, start, target)) == passes
        route = velmora.route(network, start, target)
        if result == "no route":
            assert route is None and hops[s, t] == 0
        else:
            positions = [int(n) for n in result.split()[1:]]
            assert route == [network.ids[n] for n in positions]
            assert len(route) - 1 == hops[s, t]


def test_passes_come_one_at_a_time_until_the_target_is_on_the_list():
    network = velmora.Network.from_networkx(random_graph(30, seed=4, connected=True))
    passes = velmora.search(network, 0, 29)
    first = next(passes)
    assert isinstance(first, velmora.SearchPass)
    assert first.expanded == (0, 0) and (0, 0) in first.before
    whole = [first, *passes]
    assert next(passes, None) is None
    assert whole == list(velmora.search(network, 0, 29))
    assert 29 in [node for node, _ in whole[-1].before]
    assert all(29 not in [node for node, _ in p.before] for p in whole[:-1])


# A node is named by its id where it is one, else by its position; 7 and "7" are two ids.
NAMED_IDS = [5, 0, "a", "5", 2]
NAMING = [
    ("integer id", 5, 0),
    ("integer id that is also a position", 0, 1),
    ("string id", "a", 2),
    ("string of digits", "5", 3),
    ("id 2 rather than position 2", 2, 4),
    ("position, not an id", 1, 1),
    ("last position", 4, 4),
    ("NumPy integer", "numpy 5", 0),
]


@pytest.mark.parametrize("name, position", [case[1:] for case in NAMING],
                         ids=[case[0] for case in NAMING])
def test_nodes_are_named_by_id_first_then_by_position(name, position):
    if name == "numpy 5":
        name = pytest.importorskip("numpy").int64(5)
    graph = nx.Graph()
    for n, node in enumerate(NAMED_IDS):
        graph.add_node(node, x=100 * n, y=0)
    nx.add_path(graph, NAMED_IDS)
    network = velmora.Network.from_networkx(graph)
    other = "a" if position != 2 else 5
    # The ids are not the positions: a first line names both nodes, then the first pass.
    target = NAMED_IDS.index(other)
    assert velmora.trace(network, name, other).splitlines()[:2] == [
        f"from {position} (id {NAMED_IDS[position]!r}) to {target} (id {other!r})".replace("'", '"'),
        f"expand {position}:0"]
    assert velmora.route(network, other, name)[-1] == NAMED_IDS[position]


def test_a_search_between_parts_finds_no_route(analyser):
    graph = nx.Graph()
    graph.add_nodes_from([(0, dict(x=0, y=0)), (1, dict(x=50, y=0)), (2, dict(x=90, y=0))])
    graph.add_edge(0, 1)
    path = analyser.write(nx.node_link_data(graph))
    assert velmora.route(graph, 0, 2) is None
    assert velmora.trace(graph, 0, 2) == analyser.output("--trace", 0, 2, path).decode()
    assert velmora.trace(graph, 0, 2).endswith("no route\n")
