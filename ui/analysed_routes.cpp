/*
 * Works out a route of the last analysis again each time one is asked for. toolTip() turns the
 * nodes that route() returns into text, and reports an empty result as no route.
 */
#include "ui/analysed_routes.h"

#include "ui/texts.h"

#include <QStringList>

#include <utility>

namespace ui {

AnalysedRoutes::AnalysedRoutes(const graph::NodeList &nodes, std::vector<QString> names)
    : search_(nodes)
    , names_(std::move(names))
{ }

std::vector<int32_t> AnalysedRoutes::route(int32_t start, int32_t target) const
{
    search_.FindRoute(start, target);
    return search_.Route();
}

QString AnalysedRoutes::toolTip(int32_t start, int32_t target) const
{
    const std::vector<int32_t> nodes = route(start, target);
    if (nodes.empty())
        return text(texts::kNoRoute).arg(start).arg(target);
    QStringList numbers;
    for (const int32_t n : nodes) {
        // The index is checked before names_ is read, since the list may be shorter than the
        // network or empty.
        const bool named = static_cast<size_t>(n) < names_.size() && !names_[n].isEmpty();
        numbers << (named ? names_[n] : QString::number(n));
    }
    // Both ends are in the list, so 3, 4, 9, 7 is 4 - 1 = 3 hops.
    const auto hops = static_cast<int>(nodes.size()) - 1;
    return text(texts::kRoute)
        .arg(start)
        .arg(target)
        .arg(numbers.join(QString::fromUtf8(texts::kRouteDash)))
        .arg(text(hops == 1 ? texts::kOneHop : texts::kHops).arg(hops));
}

} // namespace ui
