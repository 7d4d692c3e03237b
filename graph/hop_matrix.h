#pragma once

// The hop counts of every ordered pair of nodes, as the route search finds them.

#include "graph/Node.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace graph {

struct HopMatrix
{
    int32_t Count = 0;
    // Row by row: the route from s to t has Hops[s * Count + t] hops, 0 when none was found
    // and on the diagonal.
    std::vector<int32_t> Hops;

    int32_t At(int32_t s, int32_t t) const { return Hops[static_cast<size_t>(s) * Count + t]; }
};

// Runs the search from every node to every other, target by target so that each node's
// estimate is worked out once per target, on the given number of threads (at least one); each
// thread keeps its own search. A failure in any thread (such as running out of memory) stops
// the others at their next target and is passed on to the caller.
HopMatrix BuildHopMatrix(const NodeList &nodes, int jobs = 1);

} // namespace graph
