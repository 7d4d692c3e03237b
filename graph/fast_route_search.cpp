#include "graph/fast_route_search.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// The rounding below needs every double operation rounded to double, which x87 arithmetic
// (FLT_EVAL_METHOD 2) and -ffast-math's reassociation do not give.
static_assert(FLT_EVAL_METHOD == 0, "the distance rounding needs double arithmetic in doubles");
#ifdef __FAST_MATH__
#error "the distance rounding breaks under -ffast-math"
#endif

namespace graph {

namespace {

    int32_t wrappingAdd(int32_t a, int32_t b)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }

    // The same value as Distance, without a call into the maths library for the rounding: adding
    // and taking away 2^52 rounds a non-negative double below 2^52 to an integer in the current
    // rounding mode, halves to even, as std::nearbyint does. The root of any sum of two squared
    // 32-bit differences is below 2^33.
    int32_t straightLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        const double dx = static_cast<double>(x1) - static_cast<double>(x2);
        const double dy = static_cast<double>(y1) - static_cast<double>(y2);
        constexpr double kTwoToThe52 = 4503599627370496.0;
        const double rounded = (std::sqrt(dx * dx + dy * dy) + kTwoToThe52) - kTwoToThe52;
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(rounded)));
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
    state_.resize(count);
    labelComponents();
}

void FastRouteSearch::labelComponents()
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

int32_t FastRouteSearch::HopCount(int32_t start, int32_t target)
{
    return search<false>(start, target);
}

void FastRouteSearch::HopCountsTo(int32_t target, int32_t *hops, size_t stride)
{
    const auto count = static_cast<int32_t>(centreX_.size());
    estimates_.resize(count);
    for (int32_t n = 0; n < count; ++n)
        estimates_[n] = straightLine(centreX_[target], centreY_[target], centreX_[n], centreY_[n]);
    for (int32_t s = 0; s < count; ++s)
        hops[s * stride] = s == target ? 0 : search<true>(s, target);
}

template <bool TabledEstimates> int32_t FastRouteSearch::search(int32_t start, int32_t target)
{
    start_ = start;
    target_ = target;
    targetFound_ = false;
    openList_.clear();
    // Only the nodes the last search reached need their mark cleared.
    for (const int32_t n : reached_)
        state_[n].Mark = kUnseen;
    reached_.clear();
    if (component_[start] != component_[target])
        return 0;
    state_[start].Mark = kOpen;
    state_[start].PathCost = 0;
    reached_.push_back(start);
    openList_.push_back({ 0, start });
    while (!openList_.empty()) {
        const int32_t p = openList_.back().Node;
        state_[p].Mark = kClosed;
        inOrderUpTo_ = static_cast<int32_t>(openList_.size());
        expand<TabledEstimates>(p);
        // Once the target is on the list nothing more of the list is read.
        if (targetFound_)
            break;
        const auto count = static_cast<int32_t>(openList_.size());
        if (sortWatcher_)
            sortWatcher_(openList_.data(), count, inOrderUpTo_);
        SortOpenList(openList_.data(), count, inOrderUpTo_);
        removeFromOpenList(p);
    }
    if (!targetFound_)
        return 0;
    int32_t hops = 0;
    for (int32_t n = target; n != start; n = state_[n].Predecessor)
        ++hops;
    return hops;
}

template <bool TabledEstimates> void FastRouteSearch::expand(int32_t p)
{
    const int32_t pathCostOfP = state_[p].PathCost;
    const int32_t end = linkBegin_[p + 1];
    for (int32_t i = linkBegin_[p]; i < end; ++i) {
        const int32_t n = linkTarget_[i];
        NodeState &s = state_[n];
        if (s.Mark == kClosed)
            continue;
        const int32_t pathCost = wrappingAdd(linkLength_[i], pathCostOfP);
        if (s.Mark == kUnseen) {
            s.Mark = kOpen;
            reached_.push_back(n);
            s.PathCost = pathCost;
            s.Estimate = TabledEstimates
                ? estimates_[n]
                : straightLine(centreX_[target_], centreY_[target_], centreX_[n], centreY_[n]);
            s.Predecessor = p;
            openList_.push_back({ wrappingAdd(pathCost, s.Estimate), n });
            if (n == target_)
                targetFound_ = true;
        } else if (pathCost <= s.PathCost) {
            // The estimate depends only on the node and the target, so it stays as it was; an
            // equal way changes only the predecessor.
            s.Predecessor = p;
            if (pathCost < s.PathCost) {
                s.PathCost = pathCost;
                lowerCost(n, wrappingAdd(pathCost, s.Estimate));
            }
        }
    }
}

void FastRouteSearch::lowerCost(int32_t n, int32_t totalCost)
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

void FastRouteSearch::removeFromOpenList(int32_t p)
{
    // After the sort p is at or near the end: it had the lowest cost before its links came in.
    size_t i = openList_.size() - 1;
    for (; openList_[i].Node != p; --i) { }
    for (; i + 1 < openList_.size(); ++i)
        openList_[i] = openList_[i + 1];
    openList_.pop_back();
}

std::vector<int32_t> FastRouteSearch::LastRoute() const
{
    std::vector<int32_t> route;
    if (!targetFound_)
        return route;
    for (int32_t n = target_; n != start_; n = state_[n].Predecessor)
        route.push_back(n);
    return route;
}

} // namespace graph
