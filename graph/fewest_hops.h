#pragma once

// The route with the fewest hops between two nodes, breadth first, to set beside the route the
// best-first search takes.

#include "graph/route_search.h"

#include <cstdint>
#include <vector>

namespace graph {

// On the search's snapshot of the network: the start first and the target last, the links
// tried in stored order; empty when the target cannot be reached.
std::vector<int32_t> FewestHopsRoute(const RouteSearch &network, int32_t start, int32_t target);

} // namespace graph
