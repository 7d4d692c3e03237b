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
    for (const auto &node : nodes) {
        linkBegin_.push_back(static_cast<int32_t>(linkTarget_.size()));
        for (const int32_t link : node->Links) {
            linkTarget_.push_back(link);
            linkLength_.push_back(
                Distance(node->CentreX, node->CentreY, centreX_[link], centreY_[link]));
        }
    }
    linkBegin_.push_back(static_cast<int32_t>(linkTarget_.size()));
    marks_.assign(count, kUnseen);
    state_.resize(count);
    reached_.resize(count);
    openList_.resize(count);
    labelComponents();
}

void RouteSearch::labelComponents()
{
    const auto count = static_cast<int32_t>(centreX_.size());
    component_.assign(count, -1);
    std::vector<int32_t> pending;
    for (int32_t first = 0; first < count; ++first) {
        if (component_[first] >= 0)
            continue;
        component_[first] = first;
        pending.push_back(first);
        while (!pending.empty()) {
            const int32_t n = pending.back();
            pending.pop_back();
            for (int32_t i = linkBegin_[n]; i < linkBegin_[n + 1]; ++i) {
                if (component_[linkTarget_[i]] < 0) {
                    component_[linkTarget_[i]] = first;
                    pending.push_back(linkTarget_[i]);
                }
            }
        }
    }
}

int32_t RouteSearch::FindRoute(int32_t start, int32_t target)
{
    return search<false>(start, target);
}

void RouteSearch::HopCountsTo(
    int32_t target, int32_t *hops, size_t stride, int32_t firstStart, int32_t endStart)
{
    const int32_t count = NodeCount();
    if (endStart < 0)
        endStart = count;
    estimates_.resize(count);
    for (int32_t n = 0; n < count; ++n)
        estimates_[n] = Distance(centreX_[target], centreY_[target], centreX_[n], centreY_[n]);
    for (int32_t s = firstStart; s < endStart; ++s)
        hops[(s - firstStart) * stride] = s == target ? 0 : search<true>(s, target);
}

void RouteSearch::ResetSearch(int32_t start, int32_t target)
{
    reset(start, target);
    marks_[start] = kOpen;
    state_[start].PathCost = 0;
    state_[start].Estimate = 0;
    state_[start].Predecessor = -1;
    reached_[reachedCount_++] = start;
    openList_[openCount_++] = { 0, start };
}

void RouteSearch::ExpandNode() { pass<false, true>(); }

void RouteSearch::reset(int32_t start, int32_t target)
{
    start_ = start;
    target_ = target;
    targetFound_ = false;
    openCount_ = 0;
    // Only the nodes the last search reached need their mark cleared.
    for (int32_t i = 0; i < reachedCount_; ++i)
        marks_[reached_[i]] = kUnseen;
    reachedCount_ = 0;
}

template <bool TabledEstimates> int32_t RouteSearch::search(int32_t start, int32_t target)
{
    if (component_[start] != component_[target]) {
        reset(start, target);
        return 0;
    }
    ResetSearch(start, target);
    while (Searching())
        pass<TabledEstimates, false>();
    return HopCount();
}

template <bool TabledEstimates, bool WholePass> void RouteSearch::pass()
{
    const OpenEntry p = openList_[openCount_ - 1];
    marks_[p.Node] = kClosed;
    if (observer_)
        observer_->ExpandingNode(p);
    inOrderUpTo_ = openCount_;
    expand<TabledEstimates>(p.Node);
    if (!WholePass && targetFound_)
        return;
    if (observer_)
        observer_->OpenListBeforeSort(OpenList(), inOrderUpTo_);
    // p is still on the list and takes part in the sort.
    SortOpenList(openList_.data(), openCount_, inOrderUpTo_);
    if (observer_)
        observer_->OpenListSorted(OpenList());
    removeFromOpenList(p.Node);
}

int32_t RouteSearch::HopCount() const
{
    if (!targetFound_)
        return 0;
    int32_t hops = 0;
    for (int32_t n = target_; n != start_; n = state_[n].Predecessor)
        ++hops;
    return hops;
}

template <bool TabledEstimates> void RouteSearch::expand(int32_t p)
{
    // The arrays and counts in locals: the compiler cannot tell that a store through one of
    // the arrays leaves the counts alone, and would read them all again after every store.
    SearchMark *const marks = marks_.data();
    NodeState *const state = state_.data();
    const int32_t *const linkTarget = linkTarget_.data();
    const int32_t *const linkLength = linkLength_.data();
    int32_t *const reached = reached_.data();
    OpenEntry *const openList = openList_.data();
    int32_t reachedCount = reachedCount_;
    int32_t openCount = openCount_;
    const int32_t target = target_;
    bool targetFound = targetFound_;

    const int32_t pathCostOfP = state[p].PathCost;
    const int32_t end = linkBegin_[p + 1];
    for (int32_t i = linkBegin_[p]; i < end; ++i) {
        const int32_t n = linkTarget[i];
        const SearchMark mark = marks[n];
        if (mark == kClosed)
            continue;
        NodeState &s = state[n];
        const int32_t pathCost = WrappingAdd(linkLength[i], pathCostOfP);
        if (mark == kUnseen) {
            marks[n] = kOpen;
            reached[reachedCount++] = n;
            s.PathCost = pathCost;
            s.Estimate = TabledEstimates ? estimates_[n] : estimate(n);
            s.Predecessor = p;
            openList[openCount++] = { WrappingAdd(pathCost, s.Estimate), n };
            targetFound |= n == target;
        } else if (pathCost <= s.PathCost) {
            // The estimate depends only on the node and the target, so it stays as it was; an
            // equal way changes only the predecessor.
            s.Predecessor = p;
            if (pathCost < s.PathCost) {
                s.PathCost = pathCost;
                openCount_ = openCount;
                lowerCost(n, WrappingAdd(pathCost, s.Estimate));
            }
        }
    }
    reachedCount_ = reachedCount;
    openCount_ = openCount;
    targetFound_ = targetFound;
}

int32_t RouteSearch::estimate(int32_t n) const
{
    return Distance(centreX_[target_], centreY_[target_], centreX_[n], centreY_[n]);
}

void RouteSearch::lowerCost(int32_t n, int32_t totalCost)
{
    // n is on the list once; a node reached again cheaper is mostly one of the cheap ones,
    // near the end.
    for (int32_t i = openCount_ - 1;; --i) {
        if (openList_[i].Node == n) {
            openList_[i].TotalCost = totalCost;
            // The entries from here on may be out of order now.
            inOrderUpTo_ = std::min(inOrderUpTo_, i);
            return;
        }
    }
}

void RouteSearch::removeFromOpenList(int32_t p)
{
    // After the sort p is at or near the end: it had the lowest cost before its links came in.
    int32_t i = openCount_ - 1;
    for (; openList_[i].Node != p; --i) { }
    for (; i + 1 < openCount_; ++i)
        openList_[i] = openList_[i + 1];
    --openCount_;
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
    for (int32_t n = target_; n != start_; n = state_[n].Predecessor)
        route.push_back(n);
    return route;
}

} // namespace graph
