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
    state_.resize(count);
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
    state_[start].Mark = kOpen;
    state_[start].PathCost = 0;
    state_[start].Estimate = 0;
    state_[start].Predecessor = -1;
    reached_.push_back(start);
    openList_.push_back({ 0, start });
}

void RouteSearch::ExpandNode() { pass<false, true>(); }

void RouteSearch::reset(int32_t start, int32_t target)
{
    start_ = start;
    target_ = target;
    targetFound_ = false;
    openList_.clear();
    // Only the nodes the last search reached need their mark cleared.
    for (const int32_t n : reached_)
        state_[n].Mark = kUnseen;
    reached_.clear();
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
    const OpenEntry p = openList_.back();
    state_[p.Node].Mark = kClosed;
    if (observer_)
        observer_->ExpandingNode(p);
    inOrderUpTo_ = static_cast<int32_t>(openList_.size());
    expand<TabledEstimates>(p.Node);
    if (!WholePass && targetFound_)
        return;
    const auto count = static_cast<int32_t>(openList_.size());
    if (observer_)
        observer_->OpenListBeforeSort(openList_, inOrderUpTo_);
    // p is still on the list and takes part in the sort.
    SortOpenList(openList_.data(), count, inOrderUpTo_);
    if (observer_)
        observer_->OpenListSorted(openList_);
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
    const int32_t pathCostOfP = state_[p].PathCost;
    const int32_t end = linkBegin_[p + 1];
    for (int32_t i = linkBegin_[p]; i < end; ++i) {
        const int32_t n = linkTarget_[i];
        NodeState &s = state_[n];
        if (s.Mark == kClosed)
            continue;
        const int32_t pathCost = WrappingAdd(linkLength_[i], pathCostOfP);
        if (s.Mark == kUnseen) {
            s.Mark = kOpen;
            reached_.push_back(n);
            s.PathCost = pathCost;
            s.Estimate = TabledEstimates ? estimates_[n] : estimate(n);
            s.Predecessor = p;
            openList_.push_back({ WrappingAdd(pathCost, s.Estimate), n });
            if (n == target_)
                targetFound_ = true;
        } else if (pathCost <= s.PathCost) {
            // The estimate depends only on the node and the target, so it stays as it was; an
            // equal way changes only the predecessor.
            s.Predecessor = p;
            if (pathCost < s.PathCost) {
                s.PathCost = pathCost;
                lowerCost(n, WrappingAdd(pathCost, s.Estimate));
            }
        }
    }
}

int32_t RouteSearch::estimate(int32_t n) const
{
    return Distance(centreX_[target_], centreY_[target_], centreX_[n], centreY_[n]);
}

void RouteSearch::lowerCost(int32_t n, int32_t totalCost)
{
    for (int32_t i = 0;; ++i) {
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
    size_t i = openList_.size() - 1;
    for (; openList_[i].Node != p; --i) { }
    for (; i + 1 < openList_.size(); ++i)
        openList_[i] = openList_[i + 1];
    openList_.pop_back();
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
