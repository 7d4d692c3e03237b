#pragma once

// Best-first route search between two nodes, ordered by route length so far plus the
// straight-line distance left (TotalCost); ties keep the order the list's quicksort leaves them
// in, and the routes found depend on it. The search stops when the target is first put on the
// open list, not when it is expanded.
//
// The search works on a snapshot of the network in flat arrays, made once for many searches:
// only the nodes the last search reached are reset, a mark replaces the scan of the open list,
// and the open list holds (TotalCost, node) pairs sorted by SortOpenList.
//
// It can be run whole (FindRoute, HopCountsTo) or driven one pass of its main loop at a time
// (ResetSearch, Searching, ExpandNode), with a SearchObserver shown each pass. A whole run skips
// what cannot change its result: a search between separate parts of the network ends at once,
// and once the target is found the list is not sorted again. Driven step by step, every pass
// is made whole, as the step-by-step search makes it.

#include "graph/Node.h"
#include "graph/open_list_sort.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace graph {

// Hooks into a search as it runs; each does nothing unless overridden.
class SearchObserver
{
public:
    virtual ~SearchObserver() = default;
    // p, the last entry of the open list, has been closed and its links are processed next.
    virtual void ExpandingNode(const OpenEntry & /*p*/) { }
    // The open list after p's links were processed, p still in it, just before the sort. Its
    // first inOrderUpTo entries are known to be in order already (as SortOpenList takes it).
    virtual void OpenListBeforeSort(std::span<const OpenEntry> /*list*/, int32_t /*inOrderUpTo*/) {
    }
    // The same list after the sort, p still in it; p is removed next.
    virtual void OpenListSorted(std::span<const OpenEntry> /*list*/) { }
};

class RouteSearch
{
public:
    // Takes a snapshot of the nodes' centres and links; later moves and joins are not seen.
    explicit RouteSearch(const NodeList &nodes);

    int32_t NodeCount() const { return static_cast<int32_t>(centreX_.size()); }
    // The snapshot's links of node n, in the order they were made.
    std::span<const int32_t> Links(int32_t n) const
    {
        return std::span(linkTarget_).subspan(linkBegin_[n], linkBegin_[n + 1] - linkBegin_[n]);
    }

    // The whole search from start to target (different positions in the list); returns the
    // hop count of the route found, 0 when there is none.
    int32_t FindRoute(int32_t start, int32_t target);

    // Runs the searches to target from every start in [firstStart, endStart) (all nodes when
    // endStart is negative), start by start, and writes each hop count to
    // hops[(start - firstStart) * stride] (0 for target itself). Each node's estimate, its
    // distance to the target, is worked out once for all of them. Afterwards the state is that
    // of the search from the last start.
    void HopCountsTo(int32_t target, int32_t *hops, size_t stride, int32_t firstStart = 0,
        int32_t endStart = -1);

    // Step by step: begins a search with the start alone on the open list.
    void ResetSearch(int32_t start, int32_t target);
    // The open list is not empty and the target has not been found.
    bool Searching() const { return openCount_ > 0 && !targetFound_; }
    // One pass of the main loop: the last entry of the open list is closed, its links are
    // processed, the list is sorted and the entry is removed. Only while Searching().
    void ExpandNode();

    // The state the last search left.
    int32_t SearchStart() const { return start_; }
    int32_t SearchTarget() const { return target_; }
    bool TargetFound() const { return targetFound_; }
    int32_t HopCount() const;
    // Target first, back to the node after the start; empty when the target was not found.
    std::vector<int32_t> RouteList() const;
    // The same route the other way round, from the start to the target, the start included;
    // empty when the target was not found.
    std::vector<int32_t> Route() const;
    std::span<const OpenEntry> OpenList() const { return std::span(openList_).first(openCount_); }
    // A node's fields as the current search has them; valid once it has been reached.
    bool Reached(int32_t n) const { return marks_[n] != kUnseen; }
    bool Closed(int32_t n) const { return marks_[n] == kClosed; }
    int32_t PathCost(int32_t n) const { return state_[n].PathCost; }
    int32_t Estimate(int32_t n) const { return state_[n].Estimate; }
    int32_t Predecessor(int32_t n) const { return state_[n].Predecessor; }

    // Shows every later pass to observer; null stops it. The observer must outlive its use.
    void SetObserver(SearchObserver *observer) { observer_ = observer; }

private:
    // Where a node stands in the current search, kept apart from its costs: most links lead to
    // closed nodes, and their marks alone are read.
    enum SearchMark : uint8_t { kUnseen, kOpen, kClosed };
    // A node's costs, valid once it has been reached.
    struct NodeState
    {
        int32_t PathCost = 0;
        int32_t Estimate = 0;
        int32_t Predecessor = -1;
    };

    void labelComponents();
    void reset(int32_t start, int32_t target);
    template <bool TabledEstimates> int32_t search(int32_t start, int32_t target);
    // With WholePass false, a pass that finds the target ends there: nothing more of the list
    // is read. With TabledEstimates, the estimates are read from estimates_, worked out for
    // target_.
    template <bool TabledEstimates, bool WholePass> void pass();
    template <bool TabledEstimates> void expand(int32_t p);
    int32_t estimate(int32_t n) const;
    void lowerCost(int32_t n, int32_t totalCost);
    void removeFromOpenList(int32_t p);

    // Snapshot of the network, links in compressed rows with their lengths precomputed.
    std::vector<int32_t> centreX_, centreY_;
    std::vector<int32_t> linkBegin_, linkTarget_, linkLength_;
    // Nodes joined by some chain of links share a label; a search between different labels
    // can only empty its open list without finding the target.
    std::vector<int32_t> component_;

    std::vector<SearchMark> marks_;
    std::vector<NodeState> state_;
    std::vector<int32_t> estimates_; // for HopCountsTo: each node's distance to its target
    // Every node the current search has put on the open list, and the list itself; each node
    // enters both at most once a search, so both are as long as the network from the start and
    // only their counts change.
    std::vector<int32_t> reached_;
    int32_t reachedCount_ = 0;
    std::vector<OpenEntry> openList_;
    int32_t openCount_ = 0;
    // The open list before this expansion was sorted; entries from here on may not be.
    int32_t inOrderUpTo_ = 0;
    int32_t start_ = -1, target_ = -1;
    bool targetFound_ = false;
    SearchObserver *observer_ = nullptr;
};

} // namespace graph
