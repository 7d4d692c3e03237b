#pragma once

// The benchmark networks on disk, in NetworkX's node-link JSON of a multigraph, so that every
// implementation, velmora-analyze included, reads the same files.

#include "graph/Node.h"

#include <string>
#include <utility>
#include <vector>

namespace bench {

// A network as the peers see it: centres in creation order and links in the order they were
// made, so that replaying the links with graph::Connect gives the same link lists.
struct NetworkFile
{
    std::vector<int32_t> X, Y;
    std::vector<std::pair<int32_t, int32_t>> Links;
};

// Recovers an order of Connect calls that rebuilds every node's link list as it is.
NetworkFile ToNetworkFile(const graph::NodeList &nodes);
graph::NodeList ToNodeList(const NetworkFile &network);

void WriteNetworkFile(const std::string &path, const NetworkFile &network);
// Throws std::runtime_error with the file name when the file cannot be read.
NetworkFile ReadNetworkFile(const std::string &path);

} // namespace bench
