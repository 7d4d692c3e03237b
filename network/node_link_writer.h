#pragma once

// Writes a network as the node-link JSON that ReadNodeLink reads back to the same nodes and the
// same Links, each in its order:
//   {"directed": false, "multigraph": true, "graph": {},
//    "nodes": [{"id": 0, "x": 100, "y": 100}, ...], "links": [{"source": 0, "target": 1}, ...]}
// x and y are the centres; the links come in an order of joins found by ToNetworkData, which
// also refuses, with std::invalid_argument, link lists that no order of joins makes. Given the
// terrain's cells, "graph" holds them as {"cells": [value or null, ...]}. Given ids, one per
// node, the nodes carry them and the links name them (integers as JSON integers, strings as
// strings); without, the ids are the positions. Ids that are not one per node, that repeat or
// that are not UTF-8 are refused with std::invalid_argument.

#include "graph/Node.h"
#include "network/network_file.h"
#include "network/node_link_reader.h"

#include <ostream>
#include <string>
#include <vector>

namespace network {

void WriteNodeLink(std::ostream &out, const graph::NodeList &nodes,
    const CellValues *cells = nullptr, const std::vector<NodeId> *ids = nullptr);

// Nothing is written when the network is refused; std::runtime_error, naming the path, when the
// file cannot be written. The file is written by WriteWhole (file_beside.h): whole beside the
// old one and only then put in its place, its owner, group and permissions kept where they may
// be, so that a failed write leaves the old file as it was; a device, a pipe or a file of several
// names is written into; a link that someone else planted in a shared folder is not followed.
void WriteNodeLinkFile(const std::string &path, const graph::NodeList &nodes,
    const CellValues *cells = nullptr, const std::vector<NodeId> *ids = nullptr);

} // namespace network
