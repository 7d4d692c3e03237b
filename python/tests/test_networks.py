"""Networks from NetworkX, node-link data and files, and back to NetworkX."""

import warnings
from pathlib import Path

import pytest

import velmora
from conftest import EXAMPLES, RANDOM_NETWORKS, random_graph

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


def test_a_directed_networkx_graph_is_read_with_each_edge_as_a_link():
    graph = nx.DiGraph()
    graph.add_node("a", x=0, y=0)
    graph.add_node("b", x=10, y=0)
    graph.add_edges_from([("a", "b"), ("b", "a")])
    with pytest.warns(UserWarning, match="^2 directed edges read as links$"):
        network = velmora.Network.from_networkx(graph)
    assert network.links == [(0, 1), (1, 0)]


def real_file_options():
    """Each real file with the reading it needs: as it is, fitted, laid out, or both."""
    needs = {"": {}, "fit": {"fit": (496, 396)}, "layout": {"layout": True},
             "both": {"fit": (496, 396), "layout": True}}
    files = {
        "d3_miserables.json": "layout", "gephi_lesmis.graphml": "fit",
        "graphtool_football.graphml": "layout", "graphtool_two_cliques.graphml": "layout",
        "igraph_gnp.graphml": "layout", "igraph_got.graphml": "layout",
        "javagraphml_igraph_test.graphml": "layout", "networkx_force_2011.json": "layout",
        "ogdf_tree100.gml": "", "ogdf_tree30.gml": "", "osmnx_paris_small.gml": "fit",
        "osmnx_short.graphml": "fit", "sigma_gephi_lesmis.json": "fit",
        "topozoo_abilene.graphml": "fit", "topozoo_cogentco.graphml": "both",
        "topozoo_geant2012.graphml": "both", "yed_autonetkit_mixed.graphml": "fit",
        "yed_autonetkit_small_internet.graphml": "fit",
        "yed_graphwalker_createmodel.graphml": "fit",
        "yed_graphwalker_noteslist.graphml": "fit", "yedlive_igraph_fuzz.graphml": "",
    }
    return [pytest.param(name, needs[need], id=name) for name, need in files.items()]


@pytest.mark.parametrize("name, options", real_file_options())
def test_every_real_file_reads_as_the_analyser_reads_it(analyser, name, options):
    path = REAL_NETWORKS / name
    if not path.is_file():
        pytest.skip(f"the real networks are not in {REAL_NETWORKS}")
    arguments = [*(["--fit", *map(str, options["fit"])] if "fit" in options else []),
                 *(["--layout"] if options.get("layout") else [])]
    status, out, err = analyser.run("--ids", *arguments, path)
    assert status == 0, err
    with warnings.catch_warnings(record=True) as warned:
        warnings.simplefilter("always")
        network = velmora.read(path, **options)
    assert [f"velmora-analyze: note: {str(w.message)[len(str(path)) + 2:]}\n" for w in warned] \
        == ([err] if err else [])
    assert velmora.analyse(network).text(ids=True).encode() == out
    if options:
        # Without what the file needs it is refused on one line that names the option.
        with pytest.raises(ValueError, match="--fit W H|--layout"):
            velmora.read(path)


def test_a_layout_is_the_same_on_every_read(analyser):
    path = REAL_NETWORKS / "igraph_got.graphml"
    if not path.is_file():
        pytest.skip(f"the real networks are not in {REAL_NETWORKS}")
    first = velmora.read(path, layout=True)
    assert velmora.read(path, layout=True).centres == first.centres
    on_a_panel = velmora.read(path, layout=True, fit=(900, 700)).centres
    assert max(x for x, _ in on_a_panel) == 890 or max(y for _, y in on_a_panel) == 690
    # A network whose nodes all have centres is read as without the layout.
    assert velmora.read(EXAMPLES / "detour.json", layout=True).centres \
        == velmora.read(EXAMPLES / "detour.json").centres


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
