#pragma once

// The route search of route_search.h, rebuilt for running many searches over one unchanging
// network: positions and links are copied once into flat arrays, a search generation replaces
// the per-node reset, and a mark replaces the scan of the open list. The open list is still
// sorted by the list container's quicksort, so ties come out in the same order and every
// route found is the same.

#include "graph/Node.h"

#include <cstdint>
#include <vector>

namespace graph {

class FastRouteSearch
{
public:
    // Takes a snapshot of the nodes' centres and links; later moves are not seen.
    explicit FastRouteSearch(const NodeList &nodes);

    // Searches from start to target (positions in the list, different from each other) and
    // returns the hop count of the route found, 0 when there is none.
    int32_t HopCount(int32_t start, int32_t target);

    // The route of the last search: target first, back to the node after the start.
    std::vector<int32_t> LastRoute() const;

private:
    void beginSearch();
    void expand(int32_t p);
    void sortOpenList();
    void removeFromOpenList(int32_t p);

    // Snapshot of the network, links in compressed rows with their lengths precomputed.
    std::vector<int32_t> centreX_, centreY_;
    std::vector<int32_t> linkBegin_, linkTarget_, linkLength_;

    // Per-node search state, valid where the node's generation is the current one.
    std::vector<uint32_t> seenGeneration_;
    std::vector<uint8_t> closed_, open_;
    std::vector<int32_t> pathCost_, estimate_, totalCost_, predecessor_;

    std::vector<int32_t> openList_;
    uint32_t generation_ = 0;
    int32_t start_ = -1, target_ = -1;
    bool targetFound_ = false;
};

} // namespace graph
