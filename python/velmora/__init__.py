"""Velmora's best-first route search and reachability analysis, from Python.

The same code as velmora-analyze reads the networks, runs the searches and prints the table, so
every number, text and message here is the analyser's:

    >>> import velmora
    >>> table = velmora.analyse("examples/chain.json")
    >>> table.hops.tolist()
    [[0, 1, 2], [1, 0, 1], [2, 1, 0]]
    >>> velmora.route("examples/chain.json", 0, 2)
    [0, 1, 2]

Every function takes a Network, a NetworkX graph (read as Network.from_networkx reads it) or the
path of a node-link JSON or GraphML file. A node is named by its id where it is one (an int for
an integer id, a str for a string id: 7 and "7" are different ids), and otherwise, for an int,
by its position 0 to N - 1. The analyser, whose arguments are all text, takes a number as a
position first.

A GraphML file whose edges are directed, as yEd and Cytoscape mark every edge, or a directed
graph, is read with each directed edge as a link that joins both ways, as every link here does, and velmora says so with
a UserWarning, as velmora-analyze says it with a note.
"""

import json
import os
import sys
import warnings
from typing import NamedTuple

from . import _velmora
from ._velmora import Network, Table

__version__ = _velmora.__version__
__all__ = ["Network", "Table", "SearchPass", "read", "analyse", "route", "trace", "search",
           "detours"]


class SearchPass(NamedTuple):
    """One pass of a search's main loop, as velmora-analyze --trace shows it.

    expanded  (node, total_cost), the last entry of the open list, whose links were processed
    before    the open list after that, before the sort, the expanded node still in it
    after     the same list after the sort; the expanded node is removed next

    The entries are (node, total_cost) pairs in list order. Nodes are given by position, as in
    the trace (Network.ids has their ids), each with its TotalCost at that moment: the route
    length so far plus the straight-line distance left, 0 for the start.
    """

    expanded: tuple
    before: list
    after: list


def _json_value(value):
    # NumPy's numbers and arrays become JSON's; anything else JSON has no form for is written as
    # an empty object, which the reader refuses where it matters and passes over elsewhere.
    if callable(getattr(value, "tolist", None)):
        return value.tolist()
    return {}


def _noted(answer, stacklevel):
    # The reader's (network, note): what it read otherwise than the file has it is said once,
    # as a UserWarning at the caller's line, stacklevel frames up from here.
    network, note = answer
    if note:
        warnings.warn(note, UserWarning, stacklevel=stacklevel)
    return network


def _from_node_link(data):
    """The network in node-link data (a dict as networkx.node_link_data gives it).

    It is written as JSON and read by the analyser's reader, so it is read exactly as
    velmora-analyze reads that file, and refused with its message (ValueError).
    """
    return _noted(_velmora.read_text(json.dumps(data, default=_json_value, skipkeys=True)), 3)


def _from_networkx(graph):
    """The network of a NetworkX graph whose nodes carry x and y.

    The nodes come in the graph's order and the links in the order networkx.node_link_data lists
    them, so the network is the one velmora-analyze reads from that data written to a file; x
    and y must be integers. A directed graph's edges are each read as a link that joins both
    ways, with a UserWarning, as the analyser reads "directed": true with a note.
    """
    # A graph's module is loaded already; nothing else is a graph.
    networkx = sys.modules.get("networkx")
    if networkx is None or not isinstance(graph, networkx.Graph):
        raise TypeError(f"expected a NetworkX graph, not {type(graph).__name__}")
    try:
        # NetworkX 3.4 and later warn unless the links' key is named; the reader takes either.
        data = networkx.node_link_data(graph, edges="links")
    except TypeError:
        data = networkx.node_link_data(graph)
    return _from_node_link(data)


def _to_networkx(self):
    """The network as a networkx.MultiGraph: the ids as nodes, each with x and y, and the links.

    NetworkX lists a graph's edges node by node rather than in the order they were made, so
    Network.from_networkx of the graph is this network again only where the links were already in
    that order, as in every network made from a NetworkX graph; elsewhere ties in the search may
    go another way.
    """
    import networkx

    graph = networkx.MultiGraph()
    ids = self.ids
    for node, (x, y) in zip(ids, self.centres):
        graph.add_node(node, x=x, y=y)
    graph.add_edges_from((ids[source], ids[target]) for source, target in self.links)
    return graph


def _to_pandas(self):
    """The hops as a pandas.DataFrame, rows the starts and columns the targets, by id.

    Raises ImportError when pandas is not installed.
    """
    try:
        import pandas
    except ImportError as error:
        raise ImportError("velmora.Table.to_pandas needs pandas (on Debian: apt-get install "
                          "python3-pandas)") from error
    ids = self.nodes
    return pandas.DataFrame(self.hops, index=pandas.Index(ids, name="from"),
                            columns=pandas.Index(ids, name="to"), copy=True)


def _attach(cls, name, function, kind=None):
    function.__name__ = name
    function.__qualname__ = f"{cls.__name__}.{name}"
    setattr(cls, name, kind(function) if kind else function)


# The classes are velmora's, wherever they are made.
Network.__module__ = Table.__module__ = __name__
_attach(Network, "from_node_link", _from_node_link, staticmethod)
_attach(Network, "from_networkx", _from_networkx, staticmethod)
_attach(Network, "to_networkx", _to_networkx)
_attach(Table, "to_pandas", _to_pandas)


def _panel(fit):
    # fit=(width, height), as velmora-analyze --fit W H takes them.
    if fit is None:
        return 0, 0
    if (not isinstance(fit, tuple) or len(fit) != 2
            or not all(isinstance(side, int) and not isinstance(side, bool) for side in fit)):
        raise TypeError("fit takes a tuple (width, height) of two ints")
    # A panel of MIN_FIT_SIDE leaves the centres one pixel beside the margins of 10 on each side;
    # on a smaller one they would all land on one spot or come out mirrored.
    if not all(_velmora.MIN_FIT_SIDE <= side <= _velmora.MAX_FIT_SIDE for side in fit):
        raise ValueError(f"fit takes a width and a height from {_velmora.MIN_FIT_SIDE} to "
                         f"{_velmora.MAX_FIT_SIDE}")
    return fit


def _path(path):
    # The bytes of a path (str, bytes or os.PathLike) for the reader, which opens it by a C
    # string: a null byte would end the name there and another file would be read, so it is
    # refused as Python's open refuses it.
    encoded = os.fsencode(path)
    if b"\0" in encoded:
        raise ValueError("embedded null byte")
    return encoded


def read(path, *, fit=None, layout=False):
    """The network in the file at path (str, bytes or os.PathLike), node-link JSON or GraphML.

    GraphML is told by its first character other than white space being "<". Raises ValueError
    with velmora-analyze's one-line message (naming the file) when the file cannot be read or
    holds no network it takes. Warns with a UserWarning, such as "FILE: 18 directed edges read
    as links", when the file's directed edges were read as links, which join both ways.

    fit=(width, height) brings centres that are not whole numbers (a layout's fractions, yEd's
    boxes, longitudes and latitudes) onto a panel of that size, as velmora-analyze --fit W H
    does. layout=True lays out a network in which some or all nodes have no centre (igraph's,
    graph-tool's and d3's files), as --layout does, onto fit's panel or else the window's,
    496 by 396: the same file gives the same centres as in the window, the analyser and the web
    page. Both are options of reading, as they are of the analyser, because a Network, once
    read, never changes.
    """
    if not isinstance(layout, bool):
        raise TypeError(f"layout takes True or False, not {type(layout).__name__}")
    width, height = _panel(fit)
    return _noted(_velmora.read_path(_path(path), width, height, layout), 3)


def _network(network):
    if isinstance(network, Network):
        return network
    if isinstance(network, (str, bytes, os.PathLike)):
        # The warning points at the line that called analyse, route, ...
        return _noted(_velmora.read_path(_path(network)), 4)
    networkx = sys.modules.get("networkx")
    if networkx is not None and isinstance(network, networkx.Graph):
        return Network.from_networkx(network)
    raise TypeError("expected a velmora.Network, a NetworkX graph or a path, not "
                    f"{type(network).__name__}")


def analyse(network, jobs=None):
    """The reachability analysis: a route search for every ordered pair of nodes.

    network is a Network, a NetworkX graph or a path. The searches run on jobs threads (1 to
    256; the processor's cores by default) with the GIL released, and give the same table for
    any number of them. Ctrl+C stops the analysis within a moment with KeyboardInterrupt.
    """
    return _velmora.analyse(_network(network), jobs)


def route(network, start, target):
    """The route the search finds from start to target, as a list of ids, start first.

    None when there is none. Its length less one is the hops the table gives the pair. Raises
    ValueError for an unknown node and when start and target are the same node.
    """
    return _velmora.route(_network(network), start, target)


def trace(network, start, target):
    """The passes of the search from start to target, as velmora-analyze --trace prints them.

    The text names nodes by position, after a first line such as 'from 3 (id "Berlin") to 5
    (id 7)' where the start's or the target's id is not its position; velmora-analyze --trace
    given the same two nodes prints the same bytes.
    """
    return _velmora.trace(_network(network), start, target)


def search(network, start, target):
    """The passes of the search from start to target, each a SearchPass, made as they are asked.

    They hold the numbers of trace's text: node positions and their TotalCosts. The search ends
    when the target is first put on the open list or the list runs empty; route gives the route.
    Unknown nodes are refused at once.
    """
    return (SearchPass(*step) for step in _velmora.search(_network(network), start, target))


def detours(network, jobs=None):
    """How many hops longer each route found is than the fewest, a NumPy int32 array of N x N.

    For every ordered pair by position, as velmora-analyze --detours gives them: 0 on the
    diagonal and where there is no route. The searches run as in analyse.
    """
    return _velmora.detours(_network(network), jobs)
