#pragma once

// The routes behind the hop counts of the last analysis. Only the network as it was when the
// analysis ran is kept (a search's own snapshot of it); a route is worked out again, by the same
// search, when it is asked for, so that nodes moved or joined afterwards change nothing and a
// large analysis keeps no routes.

#include "graph/Node.h"
#include "graph/route_search.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace ui {

class AnalysedRoutes
{
public:
    explicit AnalysedRoutes(const graph::NodeList &nodes);

    int32_t NodeCount() const { return search_.NodeCount(); }

    // The route the analysis found from start to target, the start first and the target last;
    // empty when it found none.
    std::vector<int32_t> route(int32_t start, int32_t target) const;

    // "Route 3 → 7: 3 – 4 – 9 – 7 (3 Sprünge)", or "Keine Route von 3 nach 5".
    QString toolTip(int32_t start, int32_t target) const;

    // A search of its own on the same network, to be driven step by step.
    graph::RouteSearch search() const { return search_; }

private:
    mutable graph::RouteSearch search_;
};

} // namespace ui
