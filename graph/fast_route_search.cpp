#include "graph/fast_route_search.h"

#include "graph/list_sort.h"

#include <algorithm>

namespace graph {

namespace {

    int32_t wrappingAdd(int32_t a, int32_t b)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }

} // namespace

FastRouteSearch::FastRouteSearch(const NodeList &nodes)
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
    seenGeneration_.assign(count, 0);
    closed_.assign(count, 0);
    open_.assign(count, 0);
    pathCost_.assign(count, 0);
    estimate_.assign(count, 0);
    totalCost_.assign(count, 0);
    predecessor_.assign(count, -1);
}

void FastRouteSearch::beginSearch()
{
    if (++generation_ == 0) {
        std::fill(seenGeneration_.begin(), seenGeneration_.end(), 0);
        generation_ = 1;
    }
    openList_.clear();
    targetFound_ = false;
}

int32_t FastRouteSearch::HopCount(int32_t start, int32_t target)
{
    start_ = start;
    target_ = target;
    beginSearch();
    seenGeneration_[start] = generation_;
    closed_[start] = 0;
    open_[start] = 1;
    pathCost_[start] = 0;
    totalCost_[start] = 0;
    openList_.push_back(start);
    while (!openList_.empty()) {
        const int32_t p = openList_.back();
        closed_[p] = 1;
        expand(p);
        // Once the target is on the list nothing more of the list is read.
        if (targetFound_)
            break;
        sortOpenList();
        removeFromOpenList(p);
    }
    if (!targetFound_)
        return 0;
    int32_t hops = 0;
    for (int32_t n = target; n != start; n = predecessor_[n])
        ++hops;
    return hops;
}

void FastRouteSearch::expand(int32_t p)
{
    const int32_t end = linkBegin_[p + 1];
    for (int32_t i = linkBegin_[p]; i < end; ++i) {
        const int32_t n = linkTarget_[i];
        const int32_t pathCost = wrappingAdd(linkLength_[i], pathCost_[p]);
        if (seenGeneration_[n] != generation_) {
            seenGeneration_[n] = generation_;
            closed_[n] = 0;
            open_[n] = 0;
        }
        if (closed_[n])
            continue;
        if (!open_[n]) {
            open_[n] = 1;
            pathCost_[n] = pathCost;
            estimate_[n] = Distance(centreX_[target_], centreY_[target_], centreX_[n], centreY_[n]);
            totalCost_[n] = wrappingAdd(pathCost, estimate_[n]);
            predecessor_[n] = p;
            openList_.push_back(n);
            if (n == target_)
                targetFound_ = true;
        } else if (pathCost <= pathCost_[n]) {
            // The estimate depends only on the node and the target, so it stays as it was.
            pathCost_[n] = pathCost;
            totalCost_[n] = wrappingAdd(pathCost, estimate_[n]);
            predecessor_[n] = p;
        }
    }
}

void FastRouteSearch::sortOpenList()
{
    // A list already in strictly descending order is left as it is by the quicksort, so the
    // sort can be skipped; with any tie or inversion it must run to give the same tie order.
    const int32_t *cost = totalCost_.data();
    bool strictlyDescending = true;
    for (size_t i = 1; i < openList_.size(); ++i) {
        if (cost[openList_[i - 1]] <= cost[openList_[i]]) {
            strictlyDescending = false;
            break;
        }
    }
    if (strictlyDescending)
        return;
    ListSort(openList_, [cost](int32_t a, int32_t b) {
        return cost[a] < cost[b] ? 1 : (cost[a] > cost[b] ? -1 : 0);
    });
}

void FastRouteSearch::removeFromOpenList(int32_t p)
{
    openList_.erase(std::find(openList_.begin(), openList_.end(), p));
    open_[p] = 0;
}

std::vector<int32_t> FastRouteSearch::LastRoute() const
{
    std::vector<int32_t> route;
    if (!targetFound_)
        return route;
    for (int32_t n = target_; n != start_; n = predecessor_[n])
        route.push_back(n);
    return route;
}

} // namespace graph
