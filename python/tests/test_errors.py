"""Every refusal: bad networks in the analyser's words, bad nodes and options, wrong types."""

import os
import sys

import pytest

import velmora
from conftest import EXAMPLES


def node_link(nodes, links, **top):
    return {"directed": False, "multigraph": True, "graph": {}, "nodes": nodes, "links": links,
            **top}


TWO = [{"id": 0, "x": 0, "y": 0}, {"id": 1, "x": 10, "y": 0}]

# Networks the reader refuses, as node-link data (a dict, or a list for the top level).
BAD_DATA = [
    ("top level not an object", []),
    ("nodes missing", {"links": []}),
    ("id given twice", node_link([{"id": "a\nb", "x": 0, "y": 0}] * 2, [])),
    ("id neither string nor integer", node_link([{"id": 1.5, "x": 0, "y": 0}], [])),
    ("centre not whole", node_link([{"id": 0, "x": 0.5, "y": 0}], [])),
    ("centre beyond the panel's bound", node_link([{"id": 0, "x": 2**31 - 5, "y": 0}], [])),
    ("link to no node", node_link(TWO, [{"source": 0, "target": 7}])),
    ("links and edges", node_link(TWO, [], edges=[])),
]

# Files the reader refuses that no node-link data gives.
BAD_TEXT = [
    ("not JSON", "{\"nodes\": ["),
    ("text after the object", "{} x"),
    ("GraphML without centres", "<graphml><graph edgedefault=\"undirected\"><node id=\"a\"/>"
                                "</graph></graphml>"),
]


@pytest.mark.parametrize("data", [case[1] for case in BAD_DATA], ids=[c[0] for c in BAD_DATA])
def test_bad_networks_are_refused_in_the_analysers_words(analyser, data):
    path = analyser.write(data)
    expected = analyser.refusal(path)
    with pytest.raises(ValueError) as refused:
        velmora.read(path)
    assert str(refused.value) == expected
    with pytest.raises(ValueError) as refused:
        velmora.Network.from_node_link(data)
    assert f"{path}: {refused.value}" == expected


@pytest.mark.parametrize("text", [case[1] for case in BAD_TEXT], ids=[c[0] for c in BAD_TEXT])
def test_bad_files_are_refused_in_the_analysers_words(analyser, text):
    path = analyser.write(text)
    expected = analyser.refusal(path)
    for network in (path, str(path)):
        with pytest.raises(ValueError) as refused:
            velmora.analyse(network)
        assert str(refused.value) == expected


@pytest.mark.parametrize("name", ["no such file.json", "line\nbreak.json", b"\xff.json"],
                         ids=["missing", "control character", "not UTF-8"])
def test_files_that_cannot_be_opened_are_named_as_the_analyser_names_them(analyser, name):
    path = os.path.join(os.fsencode(analyser.folder), os.fsencode(name))
    expected = analyser.refusal(os.fsdecode(path))
    for given in (path, os.fsdecode(path)):
        with pytest.raises(ValueError) as refused:
            velmora.read(given)
        assert str(refused.value) == expected


NULL_PATH = f"{EXAMPLES / 'chain.json'}\0junk"


@pytest.mark.parametrize("path", [NULL_PATH, os.fsencode(NULL_PATH),
                                  EXAMPLES / "chain.json\0junk"], ids=["str", "bytes", "PathLike"])
@pytest.mark.parametrize("use", [velmora.read, velmora.analyse, velmora.detours,
                                 lambda path: velmora.route(path, 0, 2),
                                 lambda path: velmora.trace(path, 0, 2),
                                 lambda path: velmora.search(path, 0, 2)],
                         ids=["read", "analyse", "detours", "route", "trace", "search"])
def test_a_path_with_a_null_byte_is_refused_as_open_refuses_it(path, use):
    with pytest.raises(ValueError) as opened:
        open(path)
    with pytest.raises(ValueError) as refused:
        use(path)
    assert str(refused.value) == str(opened.value) == "embedded null byte"


@pytest.mark.parametrize("kind, nodes", [
    ("Graph", []),
    ("Graph", [("a", {"x": 1.25, "y": 0})]),
], ids=["no centres", "fractional centre"])
def test_networkx_graphs_are_refused_as_their_files_are(analyser, kind, nodes):
    nx = pytest.importorskip("networkx")
    graph = getattr(nx, kind)([(0, 1)] if not nodes else [])
    graph.add_nodes_from(nodes)
    path = analyser.write(nx.node_link_data(graph))
    expected = analyser.refusal(path)
    with pytest.raises(ValueError) as refused:
        velmora.analyse(graph)
    assert f"{path}: {refused.value}" == expected


@pytest.mark.parametrize("fit, layout, error, message", [
    ((496,), False, TypeError, "fit takes a tuple (width, height) of two ints"),
    ([496, 396], False, TypeError, "fit takes a tuple (width, height) of two ints"),
    ((496, True), False, TypeError, "fit takes a tuple (width, height) of two ints"),
    ((0, 396), False, ValueError, "fit takes a width and a height from 21 to 16777215"),
    ((496, 20), False, ValueError, "fit takes a width and a height from 21 to 16777215"),
    ((496, 2**24), False, ValueError, "fit takes a width and a height from 21 to 16777215"),
    (None, 1, TypeError, "layout takes True or False, not int"),
], ids=["one side", "list", "bool", "zero", "no room beside the margins", "too large",
        "int for layout"])
def test_bad_reading_options_are_refused(fit, layout, error, message):
    with pytest.raises(error) as refused:
        velmora.read(EXAMPLES / "chain.json", fit=fit, layout=layout)
    assert str(refused.value) == message


CHAIN = EXAMPLES / "chain.json"
LETTERS = {"directed": False, "multigraph": True, "graph": {},
           "nodes": [{"id": "a", "x": 0, "y": 0}, {"id": "b", "x": 10, "y": 0}],
           "links": [{"source": "a", "target": "b"}]}

BAD_NODES = [
    ("same node", CHAIN, 1, 1, ValueError, "the start and the target are the same node"),
    ("same node by id and by position", LETTERS, "a", 0, ValueError,
     "the start and the target are the same node"),
    ("no such position", CHAIN, 0, 3, ValueError,
     "the network has no node 3, by id or by position (0 to 2)"),
    ("negative", CHAIN, -1, 0, ValueError,
     "the network has no node -1, by id or by position (0 to 2)"),
    ("beyond 64 bits", CHAIN, 0, 2**70, ValueError,
     f"the network has no node {2**70}, by id or by position (0 to 2)"),
    ("no such id", LETTERS, "a", "c", ValueError, "the network has no node with the id 'c'"),
    ("digits for an integer id", CHAIN, "1", 0, ValueError,
     "the network has no node with the id '1'"),
    ("lone surrogate", LETTERS, "\udc80", "a", ValueError,
     "the network has no node with the id '\\udc80'"),
    ("bool", CHAIN, True, 0, TypeError,
     "a node is given by its id or its position, an int or a str, not bool"),
    ("float", CHAIN, 0, 1.0, TypeError,
     "a node is given by its id or its position, an int or a str, not float"),
    ("None", CHAIN, None, 1, TypeError,
     "a node is given by its id or its position, an int or a str, not NoneType"),
]


@pytest.mark.parametrize("network, start, target, error, message",
                         [case[1:] for case in BAD_NODES], ids=[case[0] for case in BAD_NODES])
@pytest.mark.parametrize("call", [velmora.route, velmora.trace, velmora.search],
                         ids=lambda f: f.__name__)
def test_bad_nodes_are_refused(call, network, start, target, error, message):
    if isinstance(network, dict):
        network = velmora.Network.from_node_link(network)
    with pytest.raises(error) as refused:
        call(network, start, target)
    assert str(refused.value) == message


@pytest.mark.parametrize("separator", ["", "ab", "5", "-", "\t", "\u2028"])
def test_separators_are_refused_as_the_analyser_refuses_them(analyser, separator):
    expected = analyser.refusal("--decimal-separator", separator, CHAIN)
    table = velmora.analyse(CHAIN)
    with pytest.raises(ValueError) as refused:
        table.text(separator)
    assert str(refused.value) == expected


@pytest.mark.parametrize("jobs", [0, -3, 257])
@pytest.mark.parametrize("call", [velmora.analyse, velmora.detours], ids=lambda f: f.__name__)
def test_jobs_are_refused_as_the_analyser_refuses_them(analyser, call, jobs):
    expected = analyser.refusal("--jobs", jobs, CHAIN)
    with pytest.raises(ValueError) as refused:
        call(CHAIN, jobs=jobs)
    assert str(refused.value) == expected


@pytest.mark.parametrize("call, argument", [
    (velmora.analyse, 42),
    (velmora.detours, [(0, 1)]),
    (velmora.Network.from_networkx, {"nodes": []}),
], ids=["number", "list", "dict for a graph"])
def test_what_is_no_network_is_a_type_error(call, argument):
    with pytest.raises(TypeError):
        call(argument)


def test_to_pandas_without_pandas_says_what_is_missing(monkeypatch):
    monkeypatch.setitem(sys.modules, "pandas", None)
    with pytest.raises(ImportError, match="to_pandas needs pandas"):
        velmora.analyse(CHAIN).to_pandas()
