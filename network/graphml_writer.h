#pragma once

// Writes a network as GraphML that NetworkX's read_graphml, and ReadGraphML, read back to the
// same nodes, ids and links:
//   <graphml xmlns="http://graphml.graphdrawing.org/xmlns">
//     <key id="x" for="node" attr.name="x" attr.type="int"/> ... <graph edgedefault="undirected">
//       <node id="0"><data key="x">100</data><data key="y">100</data></node> ...
//       <edge source="0" target="1"/> ...
// The links come in an order of joins found by ToNetworkData, which also refuses, with
// std::invalid_argument, link lists that no order of joins makes. GraphML's ids are strings: an
// integer id is written as its digits and read back as that string. Given the terrain's cells,
// the graph holds them in its <data> for the key named velmora_cells (see graphml_reader.h).
// Ids that are not one per node, that repeat, that are not UTF-8, that hold a control
// character, U+FFFE or U+FFFF (which XML cannot carry), or that GraphML would write alike (the
// integer 7 and the string "7") are refused with std::invalid_argument. The same network always
// gives the same bytes.

#include "graph/Node.h"
#include "network/network_file.h"

#include <ostream>
#include <vector>

namespace network {

void WriteGraphML(std::ostream &out, const graph::NodeList &nodes,
    const CellValues *cells = nullptr, const std::vector<NodeId> *ids = nullptr);

} // namespace network
