#pragma once

// Reads a network from GraphML as NetworkX, Gephi and yEd write it:
//   <graphml xmlns="http://graphml.graphdrawing.org/xmlns">
//     <key id="d0" for="node" attr.name="x"/> <key id="d1" for="node" attr.name="y"/>
//     <graph edgedefault="undirected">
//       <node id="Paris"><data key="d0">100</data><data key="d1">100.0</data></node> ...
//       <edge source="Paris" target="Lyon"/> ...
// The nodes in document order are the network's nodes, with their ids (strings, as GraphML's
// ids are), the edges in document order its links; edges may come before the nodes they join.
// A node's centre is the <data> of the keys for "node" or "all" named x and y (or those keys'
// <default>), or else yEd's y:Geometry, x + width / 2 and y + height / 2, or yEd Live's y:RectD,
// X + Width / 2 and Y + Height / 2. Directed edges (edgedefault="directed" on the graph, which
// yEd and Cytoscape write whatever the arrows, or directed="true" on an edge; a missing
// edgedefault is taken as undirected, as NetworkX takes it) are read as links like any other,
// and counted in DirectedEdges. yEd Live's <port> elements and the edges' sourceport and
// targetport are passed over: an edge joins its nodes. Refused, with the line of what is
// refused: hyperedges, graphs nested in nodes or edges, a node without a centre, ids given
// twice, edges to no node, and input that is not UTF-8. Elements are matched by the names the
// files use: GraphML's unprefixed, yEd's with the prefix that <graphml> binds to yEd's namespace
// (y when none), yEd Live's with the one it binds to yFiles' (y when none).
// The window keeps its terrain in the graph's <data> for the key named velmora_cells (for
// "graph", attr.type "string"): the colour values in cell order, comma-separated, "null" for a
// cell never painted, as in "0,null,255"; read only when Limits.ReadCells is set.

#include "network/network_file.h"

#include <string_view>

namespace network {

inline constexpr char kCellsKeyName[] = "velmora_cells";

NetworkFileResult ReadGraphML(std::string_view text, const NetworkReadOptions &options = {});

} // namespace network
