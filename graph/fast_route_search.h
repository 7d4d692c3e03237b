#pragma once

// The route search of route_search.h, rebuilt for running many searches over one unchanging
// network: positions and links are copied once into flat arrays, only the nodes the last search
// reached are reset, a mark replaces the scan of the open list, and a search between separate
// parts of the network is answered at once. The open list holds (cost, node) pairs and is
// sorted by a shortcut of the list container's quicksort that leaves equal costs in the same
// order (open_list_sort.h), so every route found is the same.

#include "graph/Node.h"
#include "graph/open_list_sort.h"

#include <cstdint>
#include <functional>
#include <utility>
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

    // Runs the searches from every node to target, start by start, and writes each hop count
    // to hops[start * stride] (0 for target itself). Each node's estimate, its distance to the
    // target, is worked out once for all of them. Afterwards LastRoute is the route from the
    // last start.
    void HopCountsTo(int32_t target, int32_t *hops, size_t stride);

    // The route of the last search: target first, back to the node after the start.
    std::vector<int32_t> LastRoute() const;

    // Shows each open list to watcher just before it is sorted, with the length up to which it
    // is known to be in order (as SortOpenList takes it), so that the sort can be measured on
    // the inputs of real searches. An empty watcher stops it.
    using SortWatcher
        = std::function<void(const OpenEntry *list, int32_t count, int32_t inOrderUpTo)>;
    void WatchSorts(SortWatcher watcher) { sortWatcher_ = std::move(watcher); }

private:
    // Where a node stands in the current search; the costs are valid once it has been reached.
    enum SearchMark : uint8_t { kUnseen, kOpen, kClosed };
    struct NodeState
    {
        SearchMark Mark = kUnseen;
        int32_t PathCost = 0;
        int32_t Estimate = 0;
        int32_t Predecessor = -1;
    };

    void labelComponents();
    // With TabledEstimates, the estimates are read from estimates_, worked out for target_.
    template <bool TabledEstimates> int32_t search(int32_t start, int32_t target);
    template <bool TabledEstimates> void expand(int32_t p);
    void lowerCost(int32_t n, int32_t totalCost);
    void removeFromOpenList(int32_t p);

    // Snapshot of the network, links in compressed rows with their lengths precomputed.
    std::vector<int32_t> centreX_, centreY_;
    std::vector<int32_t> linkBegin_, linkTarget_, linkLength_;
    // Nodes joined by some chain of links share a label; a search between different labels
    // can only empty its open list without finding the target.
    std::vector<int32_t> component_;

    std::vector<NodeState> state_;
    std::vector<int32_t> estimates_; // for HopCountsTo: each node's distance to its target
    std::vector<int32_t> reached_; // every node the current search has put on the open list
    std::vector<OpenEntry> openList_;
    // The open list before this expansion was sorted; entries from here on may not be.
    int32_t inOrderUpTo_ = 0;
    int32_t start_ = -1, target_ = -1;
    bool targetFound_ = false;
    SortWatcher sortWatcher_;
};

} // namespace graph
