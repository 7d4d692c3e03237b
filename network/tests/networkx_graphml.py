"""NetworkX's side of the GraphML tests: files as NetworkX writes them, and what it reads.

networkx_graphml.py graph OUT        a Graph with string ids, x and y as integers and floats
networkx_graphml.py multigraph OUT   a MultiGraph that joins a pair twice
networkx_graphml.py rewrite IN OUT   read_graphml, then write_graphml
networkx_graphml.py describe IN      the nodes with x and y, the edges and the graph's data
"""

import sys

import networkx as nx


def graph(path):
    g = nx.Graph()
    g.add_node("Paris", x=100, y=200)
    g.add_node("Lyon", x=350.0, y=80.0)
    g.add_node("Saint-Étienne", x=-20, y=0.0)
    g.add_edge("Paris", "Lyon")
    g.add_edge("Paris", "Saint-Étienne")
    g.add_edge("Lyon", "Saint-Étienne")
    nx.write_graphml(g, path)


def multigraph(path):
    g = nx.MultiGraph()
    g.add_node("a", x=0, y=0)
    g.add_node("b", x=10, y=0)
    g.add_node("c", x=10, y=10)
    g.add_edge("a", "b")
    g.add_edge("a", "b")
    g.add_edge("b", "c")
    nx.write_graphml(g, path)


def rewrite(source, path):
    nx.write_graphml(nx.read_graphml(source), path)


def describe(path):
    g = nx.read_graphml(path)
    print("multigraph" if g.is_multigraph() else "graph")
    for node, data in g.nodes(data=True):
        print(f"node {node!r} x={data['x']!r} y={data['y']!r}")
    for source, target in g.edges():
        print(f"edge {source!r} {target!r}")
    for name, value in sorted(g.graph.items()):
        if name not in ("node_default", "edge_default"):
            print(f"graph {name}={value!r}")


if __name__ == "__main__":
    commands = {"graph": graph, "multigraph": multigraph, "rewrite": rewrite,
                "describe": describe}
    commands[sys.argv[1]](*sys.argv[2:])
