/*
 * Paints two independent things on one see-through child widget: the hovered route in centres_ and
 * a watched search's marks_. Showing either puts the layer back in its place in the stack and
 * makes it visible; clearing one hides the layer only if the other is empty too. paintEvent() goes
 * through paintPicture(), so the screen and any other painter get the same picture.
 */
#include "ui/route_overlay.h"

#include "ui/node_control.h"

#include <QPainter>
#include <QPen>

namespace ui {

namespace {

    const QColor kRouteOrange(255, 140, 0);
    constexpr int kRouteWidth = 4;
    constexpr int kRingRadius = 13; // just outside the node's disc
    constexpr int kRingWidth = 3;
    const QColor kPredecessorLine(60, 60, 60);

} // namespace

RouteOverlay::RouteOverlay(const QSize &panelSize, QWidget *panelClient)
    : QWidget(panelClient)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(QRect(QPoint(0, 0), panelSize));
    // A child that is not hidden explicitly appears together with its parent, here before there is
    // anything to draw.
    hide();
}

void RouteOverlay::showRoute(QVector<QPoint> centres)
{
    centres_ = std::move(centres);
    showAboveLabels();
}

void RouteOverlay::clearRoute()
{
    centres_.clear();
    hideWhenEmpty();
}

void RouteOverlay::showMarks(SearchMarks marks)
{
    marks_ = std::move(marks);
    showAboveLabels();
}

void RouteOverlay::clearMarks()
{
    marks_ = {};
    hideWhenEmpty();
}

void RouteOverlay::showAboveLabels()
{
    // Labels and nodes made since it was last shown lie above it; it belongs under the nodes
    // only.
    if (QWidget *lowest = lowestNodeIn(parentWidget()))
        stackUnder(lowest);
    else
        raise();
    show();
    update();
}

void RouteOverlay::hideWhenEmpty()
{
    update();
    if (centres_.empty() && marks_.empty())
        hide();
}

void RouteOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPicture(painter);
}

void RouteOverlay::paintPicture(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kPredecessorLine, 1));
    painter.drawLines(marks_.Predecessors);
    // A caller's painter may bring a brush of its own, which would fill the rings.
    painter.setBrush(Qt::NoBrush);
    // Rings are drawn in list order, so where a node has two, the later one covers the earlier.
    for (const SearchMarks::Ring &ring : marks_.Rings) {
        painter.setPen(QPen(ring.Colour, kRingWidth));
        painter.drawEllipse(ring.Centre, kRingRadius, kRingRadius);
    }
    QPen route(kRouteOrange, kRouteWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(route);
    painter.drawPolyline(marks_.Route.data(), static_cast<int>(marks_.Route.size()));
    route.setStyle(Qt::DashLine);
    // Round caps would lengthen a dash by 2 pixels at both ends, half the pen's width of 4, and
    // narrow the gaps.
    route.setCapStyle(Qt::FlatCap);
    painter.setPen(route);
    painter.drawLines(marks_.FewestHops);
    route.setStyle(Qt::SolidLine);
    route.setCapStyle(Qt::RoundCap);
    painter.setPen(route);
    painter.drawPolyline(centres_.data(), static_cast<int>(centres_.size()));
}

} // namespace ui
