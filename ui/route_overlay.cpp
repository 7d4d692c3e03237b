#include "ui/route_overlay.h"

#include "ui/node_control.h"

#include <QPainter>
#include <QPen>

namespace ui {

namespace {

    const QColor kRouteOrange(255, 140, 0);
    constexpr int kRouteWidth = 4;

} // namespace

RouteOverlay::RouteOverlay(const QSize &panelSize, QWidget *panelClient)
    : QWidget(panelClient)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(QRect(QPoint(0, 0), panelSize));
    hide();
}

void RouteOverlay::showRoute(QVector<QPoint> centres)
{
    centres_ = std::move(centres);
    // Labels and nodes made since it was last shown lie above it; it belongs under the nodes
    // only.
    if (QWidget *lowest = lowestNodeIn(parentWidget()))
        stackUnder(lowest);
    else
        raise();
    show();
    update();
}

void RouteOverlay::clearRoute()
{
    centres_.clear();
    hide();
}

void RouteOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kRouteOrange, kRouteWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(centres_.data(), static_cast<int>(centres_.size()));
}

} // namespace ui
