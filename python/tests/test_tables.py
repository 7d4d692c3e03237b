"""The analysis and the detours from Python against velmora-analyze on the same network."""

import pathlib

import pytest

import velmora
from conftest import EXAMPLES, RANDOM_NETWORKS, random_graph

nx = pytest.importorskip("networkx")
np = pytest.importorskip("numpy")


def table_fields(text):
    """The analyser's table as rows of fields, without the captions."""
    return [line.split("\t") for line in text.decode("utf-8").splitlines()[1:]]


@pytest.mark.parametrize("shape", RANDOM_NETWORKS)
def test_table_is_the_analysers_for_random_networks(analyser, shape):
    graph = random_graph(**shape)
    path = analyser.write(nx.node_link_data(graph))
    table = velmora.analyse(graph, jobs=2)
    for separator in (",", ".", "·"):
        expected = analyser.output("--decimal-separator", separator, path)
        assert table.text(separator).encode("utf-8") == expected
    assert table.text(",", ids=True).encode("utf-8") == analyser.output(
        "--decimal-separator", ",", "--ids", path)


@pytest.mark.parametrize("example", sorted(EXAMPLES.glob("*.json")), ids=lambda p: p.name)
def test_table_is_the_analysers_for_the_examples(analyser, example):
    assert velmora.analyse(example).text(",").encode() == analyser.output(
        "--decimal-separator", ",", example)


def test_hops_totals_and_averages_are_the_tables(analyser):
    graph = random_graph(40, seed=11)
    path = analyser.write(nx.node_link_data(graph))
    table = velmora.analyse(path)
    rows = table_fields(analyser.output("--decimal-separator", ".", path))[:-1]
    count = len(rows)
    assert table.hops.dtype == np.int32 and table.hops.shape == (count, count)
    assert table.hops.tolist() == [[int(hops) for hops in row[1:count + 1]] for row in rows]
    assert table.totals.tolist() == [int(row[count + 1]) for row in rows]
    assert table.averages == pytest.approx([float(row[count + 2]) for row in rows], abs=0.005)
    assert table.nodes == list(graph)


def test_hops_are_read_only_and_outlive_the_table():
    table = velmora.analyse(random_graph(6, seed=3, connected=True))
    hops = table.hops
    with pytest.raises(ValueError, match="read-only"):
        hops[0, 1] = 7
    expected = table.text()
    del table
    assert hops[0, 1] > 0 and hops[0, 0] == 0
    assert velmora.analyse(random_graph(6, seed=3, connected=True)).text() == expected


def test_the_table_is_the_same_on_any_number_of_threads():
    network = velmora.Network.from_networkx(random_graph(50, seed=8, lattice=True))
    one = velmora.analyse(network, jobs=1)
    for jobs in (2, 7, 256):
        assert np.array_equal(velmora.analyse(network, jobs=jobs).hops, one.hops)


def test_every_kind_of_network_gives_the_same_table(analyser):
    graph = random_graph(20, seed=9, connected=True, ids=lambda n: f"node {n}")
    path = analyser.write(nx.node_link_data(graph))
    expected = velmora.analyse(path).text()
    for network in (graph, velmora.read(path), str(path), bytes(path), pathlib.Path(path),
                    velmora.Network.from_node_link(nx.node_link_data(graph))):
        assert velmora.analyse(network).text() == expected
    assert velmora.analyse(path).nodes == list(graph)


def test_to_pandas_gives_the_hops_by_id():
    pandas = pytest.importorskip("pandas")
    graph = random_graph(8, seed=2, connected=True, ids=lambda n: chr(ord("a") + n))
    table = velmora.analyse(graph)
    frame = table.to_pandas()
    assert isinstance(frame, pandas.DataFrame)
    assert list(frame.index) == list(frame.columns) == list("abcdefgh")
    assert frame.to_numpy().tolist() == table.hops.tolist()
    frame.loc["a", "b"] = 99  # the frame is the caller's own
    assert table.hops[0, 1] != 99


def detour_rows(text):
    count = len(text.decode().splitlines()) - 2
    return [[int(field) for field in row[1:count + 1]] for row in table_fields(text)[:-1]]


@pytest.mark.parametrize("shape", RANDOM_NETWORKS)
def test_detours_are_the_analysers(analyser, shape):
    graph = random_graph(**shape)
    path = analyser.write(nx.node_link_data(graph))
    detours = velmora.detours(graph, jobs=2)
    assert detours.dtype == np.int32 and detours.shape == (len(graph), len(graph))
    assert detours.tolist() == detour_rows(analyser.output("--detours", path))


def test_detours_are_the_hops_found_less_the_fewest():
    graph = random_graph(30, seed=12, connected=True, lattice=True)
    found = velmora.analyse(graph).hops
    fewest = np.array([[nx.shortest_path_length(graph, s, t) for t in graph] for s in graph])
    assert np.array_equal(velmora.detours(graph), found - fewest)
    assert velmora.detours(graph).any()


# Ids that once printed alike (a tab and a backslash then t) or broke a line for splitlines.
ESCAPED_IDS = [("a\tb", r"a\tb"), (r"a\tb", r"a\\tb"), ("x\u2028y", r"x\u2028y"),
               ("\u2029", r"\u2029"), ("\x85", r"\u0085"), ("\v\f", r"\x0b\x0c"),
               ("\x1c\x1d\x1e", r"\x1c\x1d\x1e"), ("\\", "\\\\")]


def test_ids_print_one_to_a_field_and_the_table_one_to_a_line(analyser):
    ids = [given for given, _ in ESCAPED_IDS]
    data = {"nodes": [{"id": node, "x": 10 * n, "y": 0} for n, node in enumerate(ids)],
            "links": []}
    text = velmora.analyse(velmora.Network.from_node_link(data)).text(",", ids=True)
    assert text.encode() == analyser.output(
        "--decimal-separator", ",", "--ids", analyser.write(data))
    lines = text.splitlines()
    assert len(lines) == len(ids) + 3 and text.count("\n") == len(lines)
    assert lines[1].split("\t")[2:-2] == [printed for _, printed in ESCAPED_IDS]
