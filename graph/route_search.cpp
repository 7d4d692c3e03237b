#include "graph/route_search.h"

#include "graph/cost.h"

#include <algorithm>

namespace graph {

RouteSearch::RouteSearch(const NodeList &nodes)
{
    const size_t count = nodes.size();
    centreX_.reserve(count);
    centreY_.reserve(count);
    linkBegin_.reserve(count + 1);
    for (const auto &node : nodes) {
        centreX_.push_back(node->CentreX);
        centreY_.push_back(node->CentreY);
    }
    const auto padding = static_cast<int32_t>(count); // the node no search opens
    linkCount_.reserve(count);
    for (const auto &node : nodes) {
        linkBegin_.push_back(static_cast<int32_t>(links_.size()));
        linkCount_.push_back(static_cast<int32_t>(node->Links.size()));
        for (const int32_t link : node->Links)
            links_.push_back(
                { link, Distance(node->CentreX, node->CentreY, centreX_[link], centreY_[link]) });
        while (links_.size() % kLinkBlock != 0)
            links_.push_back({ padding, 0 });
    }
    linkBegin_.push_back(static_cast<int32_t>(links_.size()));
    // The padding node is closed for good: its key is never reset, and no link leads from it.
    keys_.assign(count + 1, kUnseen);
    keys_[padding] = kClosed;
    estimates_.resize(count + 1);
    closedKey_.resize(count);
    closed_.resize(count);
    openList_.resize(count + 1);
    component_ = PartLabels(nodes);
}

int32_t RouteSearch::FindRoute(int32_t start, int32_t target) { return search(start, target); }

bool RouteSearch::HopCountsTo(int32_t target, int32_t *hops, size_t stride, int32_t firstStart,
    int32_t endStart, const SearchGate *gate)
{
    if (endStart < 0)
        endStart = NodeCount();
    for (int32_t s = firstStart; s < endStart; ++s) {
        if (gate) {
            if (gate->Before)
                gate->Before(s, target);
            if (gate->Cancel && gate->Cancel->load(std::memory_order_relaxed))
                return false;
        }
        hops[(s - firstStart) * stride] = s == target ? 0 : search(s, target);
    }
    return true;
}

void RouteSearch::useEstimatesFor(int32_t target)
{
    if (target == estimatesTarget_)
        return;
    estimatesTarget_ = target;
    for (int32_t n = 0; n < NodeCount(); ++n)
        estimates_[n] = Distance(centreX_[target], centreY_[target], centreX_[n], centreY_[n]);
}

void RouteSearch::ResetSearch(int32_t start, int32_t target)
{
    useEstimatesFor(target);
    reset(start, target);
    // The start has no predecessor, and the stamp in its key is never read.
    keys_[start] = keyFor(0, kLastStamp);
    openList_[openCount_++] = { 0, start };
}

void RouteSearch::ExpandNode()
{
    Frame f = frame();
    targetFound_ = pass<true, true>(f);
    keep(f);
}

RouteSearch::Frame RouteSearch::frame()
{
    return { keys_.data(), closedKey_.data(), closed_.data(), estimates_.data(), linkBegin_.data(),
        links_.data(), openList_.data(), openCount_, closedCount_, 0 };
}

void RouteSearch::keep(const Frame &f)
{
    openCount_ = f.Count;
    closedCount_ = f.ClosedCount;
}

void RouteSearch::reset(int32_t start, int32_t target)
{
    start_ = start;
    target_ = target;
    targetFound_ = false;
    // Every node the last search reached is on its open list or among its closed nodes (the
    // node closed last may be on both).
    for (int32_t i = 0; i < openCount_; ++i)
        keys_[openList_[i].Node] = kUnseen;
    for (int32_t i = 0; i < closedCount_; ++i)
        keys_[closed_[i]] = kUnseen;
    openCount_ = 0;
    closedCount_ = 0;
}

int32_t RouteSearch::search(int32_t start, int32_t target)
{
    if (component_[start] != component_[target]) {
        reset(start, target);
        return 0;
    }
    ResetSearch(start, target);
    Frame f = frame();
    targetFound_ = observer_ ? searchOn<true>(f) : searchOn<false>(f);
    keep(f);
    return HopCount();
}

template <bool Observed> bool RouteSearch::searchOn(Frame &frame)
{
    // A copy whose address is never taken: the compiler keeps it in registers.
    Frame f = frame;
    bool found = false;
    while (f.Count > 0 && !found)
        found = pass<false, Observed>(f);
    frame = f;
    return found;
}

template <bool WholePass, bool Observed> bool RouteSearch::pass(Frame &f)
{
    const OpenEntry p = f.List[f.Count - 1];
    f.ClosedKeys[p.Node] = f.Keys[p.Node];
    f.Keys[p.Node] = kClosed;
    f.Closed[f.ClosedCount++] = p.Node;
    if (Observed && observer_)
        observer_->ExpandingNode(p);
    f.InOrderUpTo = f.Count;
    expand(f, p.Node);
    // The target is found when it is put on the open list; the start is never put there again.
    const bool found = f.Keys[target_] != kUnseen && target_ != start_;
    if (!WholePass && found)
        return true;
    if (Observed && observer_)
        observer_->OpenListBeforeSort(std::span(f.List, f.Count), f.InOrderUpTo);
    // p is still on the list and takes part in the sort.
    SortOpenList(f.List, f.Count, f.InOrderUpTo);
    if (Observed && observer_)
        observer_->OpenListSorted(std::span(f.List, f.Count));
    // After the sort p is at or near the end: it had the lowest cost before its links came in.
    int32_t i = f.Count - 1;
    for (; f.List[i].Node != p.Node; --i) { }
    for (; i + 1 < f.Count; ++i)
        f.List[i] = f.List[i + 1];
    --f.Count;
    return found;
}

int32_t RouteSearch::HopCount() const
{
    if (!targetFound_)
        return 0;
    int32_t hops = 0;
    for (int32_t n = target_; n != start_; n = Predecessor(n))
        ++hops;
    return hops;
}

void RouteSearch::expand(Frame &f, int32_t p)
{
    // Whether a neighbour is new, open or closed follows no pattern the processor could learn,
    // so the loop makes no choice on it: the smaller key is kept, every link writes an entry at
    // the end of the open list, and only a new node's entry is counted.
    uint64_t *const keys = f.Keys;
    const int32_t *const estimates = f.Estimates;
    const Link *const links = f.Links;
    OpenEntry *end = f.List + f.Count;

    // p was closed last; its stamp marks the ways through it.
    const uint64_t stamp = kLastStamp - static_cast<uint64_t>(f.ClosedCount - 1);
    const int32_t pathCostOfP = pathCostIn(f.ClosedKeys[p]);
    const int32_t last = f.LinkBegin[p + 1];
    // The rows are padded to whole blocks, so the loop runs once for most nodes instead of once
    // per link, which the processor could not foresee either.
    for (int32_t block = f.LinkBegin[p]; block < last; block += kLinkBlock) {
#pragma GCC unroll 4
        for (int32_t k = 0; k < kLinkBlock; ++k) {
            const Link &link = links[block + k];
            const int32_t n = link.Target;
            const int32_t pathCost = WrappingAdd(link.Length, pathCostOfP);
            const uint64_t offered = keyFor(pathCost, stamp);
            const uint64_t old = keys[n];
            keys[n] = std::min(offered, old);
            // The estimate depends only on the node and the target, so an open node keeps its own.
            const int32_t totalCost = WrappingAdd(pathCost, estimates[n]);
            *end = { totalCost, n };
            // Only kUnseen has the top bit set.
            const auto isNew = static_cast<int32_t>(old >> 63);
            end += isNew;
            // A shorter way to an open node is rare, and only then is the list searched. With the
            // stamp bits all set, the offer is below old only when its length is: below every open
            // key of a longer way, and below kUnseen, which the subtraction leaves out. One test of
            // one value: as two conditions, the first would be as hard to guess as the node's
            // state.
            const int32_t lowered = static_cast<int32_t>((offered | kLastStamp) < old) - isNew;
            if (lowered != 0)
                f.InOrderUpTo = std::min(f.InOrderUpTo, lowerCost(f.List, end, n, totalCost));
        }
    }
    f.Count = static_cast<int32_t>(end - f.List);
}

int32_t RouteSearch::lowerCost(OpenEntry *list, const OpenEntry *end, int32_t n, int32_t totalCost)
{
    // n is on the list once; a node reached again cheaper is mostly one of the cheap ones,
    // near the end.
    for (auto i = static_cast<int32_t>(end - list) - 1;; --i) {
        if (list[i].Node == n) {
            list[i].TotalCost = totalCost;
            return i;
        }
    }
}

std::vector<int32_t> RouteSearch::Route() const
{
    std::vector<int32_t> route = RouteList();
    if (!targetFound_)
        return route;
    route.push_back(start_);
    std::reverse(route.begin(), route.end());
    return route;
}

std::vector<int32_t> RouteSearch::RouteList() const
{
    std::vector<int32_t> route;
    if (!targetFound_)
        return route;
    for (int32_t n = target_; n != start_; n = Predecessor(n))
        route.push_back(n);
    return route;
}

} // namespace graph
