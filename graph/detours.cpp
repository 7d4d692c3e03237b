/*
 * Runs one breadth-first search per start row and subtracts its hop counts from those found. Both
 * matrices hold rows of found.Count entries from the same first row, so one index means the same
 * pair in each.
 */
#include "graph/detours.h"

#include <algorithm>
#include <vector>

namespace graph {

HopMatrix FewestHopsMatrix(const RouteSearch &network, const HopMatrix &found)
{
    HopMatrix fewest { found.Count, found.FirstRow, found.RowCount, {} };
    fewest.Hops.assign(found.Hops.size(), 0);
    std::vector<int32_t> distance(network.NodeCount());
    std::vector<int32_t> queue;
    queue.reserve(network.NodeCount());
    for (int32_t row = 0; row < found.RowCount; ++row) {
        const int32_t start = found.FirstRow + row;
        std::fill(distance.begin(), distance.end(), -1);
        distance[start] = 0;
        queue.assign(1, start);
        // The queue is read by index and not popped; a node enters once, when its distance stops
        // being -1, so the reserved size is enough.
        for (size_t next = 0; next < queue.size(); ++next) {
            for (const RouteSearch::Link &link : network.Links(queue[next])) {
                if (distance[link.Target] < 0) {
                    distance[link.Target] = distance[queue[next]] + 1;
                    queue.push_back(link.Target);
                }
            }
        }
        int32_t *hops = fewest.Hops.data() + static_cast<size_t>(row) * found.Count;
        for (int32_t target = 0; target < found.Count; ++target)
            hops[target] = std::max(distance[target], 0);
    }
    return fewest;
}

HopMatrix DetourMatrix(const RouteSearch &network, const HopMatrix &found)
{
    HopMatrix detours = FewestHopsMatrix(network, found);
    // A found 0 stays 0, and 5 hops found against a fewest of 3 gives 2.
    for (size_t pair = 0; pair < found.Hops.size(); ++pair)
        detours.Hops[pair] = found.Hops[pair] == 0 ? 0 : found.Hops[pair] - detours.Hops[pair];
    return detours;
}

} // namespace graph
