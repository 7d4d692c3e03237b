#pragma once

// A network as plain arrays, for programs that keep a graph of their own: the centres in creation
// order and the links in an order of joins that gives every node its Links back as they are.

#include "graph/Node.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace network {

struct NetworkData
{
    std::vector<int32_t> X, Y; // the centres, in creation order
    std::vector<std::pair<int32_t, int32_t>> Links; // source and target, in the order of joining
};

// Recovers an order of joins that rebuilds every node's Links in its order, a pair joined twice
// included. Throws std::invalid_argument, naming a node, when a link leads to no node or back to
// its own, or when no order of joins gives the lists (one end does not list a link, or the two
// ends list their links in orders that contradict each other).
NetworkData ToNetworkData(const graph::NodeList &nodes);

// Adds the nodes centred at their points and joins the links in their order; each link must join
// two nodes of network.
graph::NodeList ToNodeList(const NetworkData &network);

} // namespace network
