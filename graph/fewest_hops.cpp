/*
 * Searches outward from the start, noting for each node the one it was first reached from, then
 * follows those notes back from the target and reverses the result.
 */
#include "graph/fewest_hops.h"

#include <algorithm>

namespace graph {

std::vector<int32_t> FewestHopsRoute(const RouteSearch &network, int32_t start, int32_t target)
{
    std::vector<int32_t> predecessor(network.NodeCount(), -1);
    std::vector<int32_t> queue { start };
    // Being its own predecessor marks the start as seen; when start equals target, the route is
    // that single node.
    predecessor[start] = start;
    for (size_t next = 0; next < queue.size() && predecessor[target] < 0; ++next) {
        for (const RouteSearch::Link &link : network.Links(queue[next])) {
            if (predecessor[link.Target] < 0) {
                predecessor[link.Target] = queue[next];
                queue.push_back(link.Target);
            }
        }
    }
    if (predecessor[target] < 0)
        return {};
    std::vector<int32_t> route { target };
    while (route.back() != start)
        route.push_back(predecessor[route.back()]);
    std::reverse(route.begin(), route.end());
    return route;
}

} // namespace graph
