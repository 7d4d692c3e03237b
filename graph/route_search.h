#pragma once

// Best-first route search between two nodes, ordered by route length so far plus the
// straight-line distance left (TotalCost); ties keep the order the list's quicksort leaves them
// in, and the routes found depend on it. The search stops when the target is first put on the
// open list, not when it is expanded.
//
// The search works on a snapshot of the network in flat arrays, made once for many searches:
// only the nodes the last search reached are reset, one key per node says whether it is new,
// open (and at what route length) or closed, so that no scan of the open list is needed, and the
// open list holds (TotalCost, node) pairs sorted by SortOpenList. Each node's estimate, its
// distance to the target, is worked out once a target, for all searches to it.
//
// It can be run whole (FindRoute, HopCountsTo) or driven one pass of its main loop at a time
// (ResetSearch, Searching, ExpandNode), with a SearchObserver shown each pass. A whole run skips
// what cannot change its result: a search between separate parts of the network ends at once,
// and once the target is found the list is not sorted again. Driven step by step, every pass
// is made whole, as the step-by-step search makes it.

#include "graph/Node.h"
#include "graph/open_list_sort.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace graph {

// Hooks into a search as it runs; each does nothing unless overridden. They are given what they
// show: the search's own accessors catch up only when the pass ends.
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

    // A link from a node to Target, with its length.
    struct Link
    {
        int32_t Target;
        int32_t Length;
    };

    int32_t NodeCount() const { return static_cast<int32_t>(centreX_.size()); }
    // The snapshot's links of node n, in the order they were made.
    std::span<const Link> Links(int32_t n) const
    {
        return std::span(links_).subspan(linkBegin_[n], linkCount_[n]);
    }

    // The whole search from start to target (different positions in the list); returns the
    // hop count of the route found, 0 when there is none.
    int32_t FindRoute(int32_t start, int32_t target);

    // Looked at before each search of HopCountsTo, so that a cancel lands within one search's
    // time, not one target's (a target is a search from every start): Cancel, when set, stops
    // the searches; Before, when set, is called first, for a test to hold the searches.
    struct SearchGate
    {
        const std::atomic<bool> *Cancel = nullptr;
        std::function<void(int32_t start, int32_t target)> Before;
    };

    // Runs the searches to target from every start in [firstStart, endStart) (all nodes when
    // endStart is negative), start by start, and writes each hop count to
    // hops[(start - firstStart) * stride] (0 for target itself). Afterwards the state is that
    // of the search from the last start. False, with the rest of the counts unwritten, when the
    // gate's cancel stopped it.
    bool HopCountsTo(int32_t target, int32_t *hops, size_t stride, int32_t firstStart = 0,
        int32_t endStart = -1, const SearchGate *gate = nullptr);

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
    bool Reached(int32_t n) const { return keys_[n] != kUnseen; }
    bool Closed(int32_t n) const { return keys_[n] == kClosed; }
    int32_t PathCost(int32_t n) const { return pathCostIn(keyOf(n)); }
    // The start's estimate is 0: it is on the list with a TotalCost of 0.
    int32_t Estimate(int32_t n) const { return n == start_ ? 0 : estimates_[n]; }
    int32_t Predecessor(int32_t n) const
    {
        return n == start_ ? -1 : closed_[kLastStamp - (keyOf(n) & kLastStamp)];
    }

    // Shows every later pass to observer; null stops it. The observer must outlive its use.
    void SetObserver(SearchObserver *observer) { observer_ = observer; }

private:
    // A node's key says where it stands in the current search, in one 64-bit value:
    // - kUnseen until the search reaches it;
    // - while it is open, its route length so far (the 32-bit sum, wrapped, with its sign bit
    //   flipped so that the keys order as the lengths do) in bits 62 to 31, and in bits 30 to 0
    //   the stamp of the expansion that gave it that length: kLastStamp for the first expansion
    //   of the search, one less for each later one, so that the expanded node is
    //   closed_[kLastStamp - stamp], the node's predecessor;
    // - kClosed once it has been expanded.
    // A network has fewer than 2^31 nodes, so a stamp is never 0 and no offer is kClosed.
    // So the smaller of a node's key and the key a link offers it is the key afterwards, in every
    // case: a new node takes the offer, a closed one keeps its mark, an open one takes a shorter
    // way and, as the search wants, an equal way from a later expansion (a new predecessor, the
    // same length), but no longer way. An expansion needs no choice on what its links lead to.
    static constexpr uint64_t kUnseen = UINT64_MAX;
    static constexpr uint64_t kClosed = 0;
    static constexpr uint64_t kLastStamp = (uint64_t { 1 } << 31) - 1;
    static constexpr uint32_t kSignBit = uint32_t { 1 } << 31;

    static uint64_t keyFor(int32_t pathCost, uint64_t stamp)
    {
        return uint64_t { static_cast<uint32_t>(pathCost) ^ kSignBit } << 31 | stamp;
    }
    static int32_t pathCostIn(uint64_t key)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(key >> 31) ^ kSignBit);
    }
    // The key as the node had it while open, also once it is closed.
    uint64_t keyOf(int32_t n) const { return Closed(n) ? closedKey_[n] : keys_[n]; }

    // What the passes of a search change, in locals while they run: the compiler cannot tell
    // that a store through one of the arrays leaves the members alone, and would read them all
    // again after every store.
    struct Frame
    {
        uint64_t *Keys;
        uint64_t *ClosedKeys;
        int32_t *Closed;
        const int32_t *Estimates;
        const int32_t *LinkBegin;
        const Link *Links;
        OpenEntry *List;
        int32_t Count; // of the open list
        int32_t ClosedCount;
        // The open list before this expansion was sorted; entries from here on may not be.
        int32_t InOrderUpTo;
    };
    Frame frame();
    void keep(const Frame &f);

    void useEstimatesFor(int32_t target);
    void reset(int32_t start, int32_t target);
    int32_t search(int32_t start, int32_t target);
    template <bool Observed> bool searchOn(Frame &f);
    // One pass of the main loop; returns whether it found the target. With WholePass false, a
    // pass that finds the target ends there: nothing more of the list is read. Observed, it
    // shows the observer the list as it goes; the search's own accessors are brought up to date
    // only after the pass.
    template <bool WholePass, bool Observed> [[gnu::always_inline]] inline bool pass(Frame &f);
    // p's links, in the pass; inlined there to share its registers.
    [[gnu::always_inline]] static inline void expand(Frame &f, int32_t p);
    // A shorter way to open node n, on the list that ends at end; returns n's place, from which
    // on the list may be out of order now. Kept out of the expansion's loop, which it would
    // crowd.
    [[gnu::noinline]] static int32_t lowerCost(
        OpenEntry *list, const OpenEntry *end, int32_t n, int32_t totalCost);

    // Snapshot of the network, links in compressed rows with their lengths precomputed. Each
    // row is padded to whole blocks of kLinkBlock with links of length 0 to an extra node,
    // NodeCount(), that is closed for good: an expansion takes whole blocks, and a padding link
    // changes nothing.
    static constexpr int32_t kLinkBlock = 4;
    std::vector<int32_t> centreX_, centreY_;
    std::vector<int32_t> linkBegin_, linkCount_;
    std::vector<Link> links_;
    // Nodes joined by some chain of links share a label; a search between different labels
    // can only empty its open list without finding the target.
    std::vector<int32_t> component_;

    std::vector<uint64_t> keys_;
    std::vector<int32_t> estimates_; // each node's distance to estimatesTarget_
    std::vector<uint64_t> closedKey_; // a closed node's key from before it was closed
    int32_t estimatesTarget_ = -1;
    // The nodes the current search has closed, in the order it closed them, and the open list.
    // Each node enters each at most once a search, so both are as long as the network from the
    // start (the open list one entry longer: an expansion writes a link's entry there before it
    // knows whether it counts) and only their counts change; the nodes of both are all that a
    // reset has to clear.
    std::vector<int32_t> closed_;
    int32_t closedCount_ = 0;
    std::vector<OpenEntry> openList_;
    int32_t openCount_ = 0;
    int32_t start_ = -1, target_ = -1;
    bool targetFound_ = false;
    SearchObserver *observer_ = nullptr;
};

} // namespace graph
