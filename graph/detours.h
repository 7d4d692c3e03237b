#pragma once

// How much longer the routes the best-first search finds are than they need be: for each pair,
// the hops found less the fewest hops possible, breadth first over the same links.

#include "graph/hop_matrix.h"
#include "graph/route_search.h"

namespace graph {

// The fewest hops from each of found's start rows to every node, in found's shape: 0 on the
// diagonal and where a node cannot be reached.
HopMatrix FewestHopsMatrix(const RouteSearch &network, const HopMatrix &found);

// found less the fewest hops, pair by pair: 0 on the diagonal and where there is no route.
HopMatrix DetourMatrix(const RouteSearch &network, const HopMatrix &found);

} // namespace graph
