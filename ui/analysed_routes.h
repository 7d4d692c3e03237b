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
    // names has, for each node, the id its file gave it where that is not its number, and is
    // empty elsewhere (or altogether).
    explicit AnalysedRoutes(const graph::NodeList &nodes, std::vector<QString> names = {});

    int32_t NodeCount() const { return search_.NodeCount(); }

    // The route the analysis found from start to target, the start first and the target last;
    // empty when it found none.
    std::vector<int32_t> route(int32_t start, int32_t target) const;

    // "Route 3 → 7: 3 – 4 – 9 – 7 (3 Sprünge)", or "Keine Route von 3 nach 5"; a node of the
    // route with a name of its own is listed by that name ("Route 0 → 2: Berlin – Köln – Bonn").
    QString toolTip(int32_t start, int32_t target) const;

    const std::vector<QString> &names() const { return names_; }

    // A search of its own on the same network, to be driven step by step.
    graph::RouteSearch search() const { return search_; }

private:
    mutable graph::RouteSearch search_;
    std::vector<QString> names_;
};

} // namespace ui
