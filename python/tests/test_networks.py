"""Networks from NetworkX, node-link data and files, and back to NetworkX."""

from pathlib import Path

import pytest

import velmora
from conftest import RANDOM_NETWORKS, random_graph

nx = pytest.importorskip("networkx")
np = pytest.importorskip("numpy")


def links_of(data):
    return [(link["source"], link["target"]) for link in data["links"]]


def test_a_graph_gives_its_nodes_in_order_and_its_links_as_node_link_data_lists_them():
    graph = nx.MultiGraph()
    graph.add_node("b", x=30, y=40)
    graph.add_node(7, x=-5, y=0)
    graph.add_node("7", x=0, y=2_000_000)
    graph.add_edges_from([("7", 7), ("b", "7"), (7, "b"), ("b", "7"), (7, 7)])
    network = velmora.Network.from_networkx(graph)
    assert network.ids == ["b", 7, "7"]
    assert network.nodes == len(network) == 3
    assert network.centres == [(30, 40), (-5, 0), (0, 2_000_000)]
    position = {node: n for n, node in enumerate(network.ids)}
    # A self link joins nothing, as in the window.
    assert network.links == [(position[s], position[t])
                             for s, t in links_of(nx.node_link_data(graph)) if s != t]
    assert repr(network) == "<velmora.Network of 3 nodes and 4 links>"


@pytest.mark.parametrize("shape", RANDOM_NETWORKS)
def test_to_networkx_gives_the_graph_it_was_made_from(shape):
    graph = random_graph(**shape, ids=lambda n: f"n{n}" if n % 3 else n)
    again = velmora.Network.from_networkx(graph).to_networkx()
    assert isinstance(again, nx.MultiGraph)
    assert list(again.nodes(data=True)) == list(graph.nodes(data=True))
    assert links_of(nx.node_link_data(again)) == links_of(nx.node_link_data(graph))
    assert velmora.analyse(again).text() == velmora.analyse(graph).text()


def test_graphml_is_read_as_the_analyser_reads_it(analyser):
    graph = random_graph(25, seed=13, connected=True, ids=lambda n: f"stop {n}")
    path = analyser.folder / "network.graphml"
    nx.write_graphml(graph, path)
    table = velmora.analyse(path)
    assert table.nodes == list(graph)
    assert table.text(",", ids=True).encode() == analyser.output(
        "--decimal-separator", ",", "--ids", path)


REAL_NETWORKS = Path(__file__).resolve().parents[2] / ".." / "shared" / "real-networks"


def test_directed_edges_are_read_as_links_with_a_warning_at_the_callers_line(analyser):
    path = REAL_NETWORKS / "yedlive_igraph_fuzz.graphml"
    if not path.is_file():
        pytest.skip(f"the real networks are not in {REAL_NETWORKS}")
    with pytest.warns(UserWarning) as warned:
        network = velmora.read(path)
        table = velmora.analyse(path)
    assert [str(w.message) for w in warned] == [f"{path}: 3 directed edges read as links"] * 2
    assert {w.filename for w in warned} == {__file__}
    # yEd Live's ports are passed over: the edges join the nodes, the one from n3 to itself none.
    assert network.ids == ["n0", "n1", "n2", "n3"]
    assert network.links == [(0, 1), (2, 1), (2, 1)]
    status, out, err = analyser.run(path)
    assert (status, err) == (0, "velmora-analyze: note: 3 directed edges read as links\n")
    assert table.text().encode() == out


def test_numpy_numbers_and_attributes_json_cannot_hold_are_taken():
    graph = nx.Graph()
    graph.add_node(np.int64(4), x=np.int32(10), y=np.int64(20), colour={"red"})
    graph.add_node(5, x=30, y=20, pos=np.array([0.5, 1.5]))
    graph.add_edge(4, 5, weight=np.float32(2.5), owner=object())
    network = velmora.Network.from_networkx(graph)
    assert network.ids == [4, 5] and network.centres == [(10, 20), (30, 20)]
    assert velmora.route(network, 4, 5) == [4, 5]


def test_an_id_json_cannot_hold_is_refused():
    graph = nx.Graph()
    graph.add_node(frozenset({1}), x=0, y=0)
    with pytest.raises(ValueError, match=r"^nodes\[0\]\.id: expected a string or an integer"):
        velmora.Network.from_networkx(graph)
