#pragma once

// A layer of its own over the drawing panel for the route behind the hop count under the
// pointer: an orange line along the route's links, above the edge layer and the total labels
// and below the nodes. It takes no pointer input and draws from a copy of the points it was
// given, never on the edge layer.

#include <QPoint>
#include <QVector>
#include <QWidget>

namespace ui {

class RouteOverlay : public QWidget
{
    Q_OBJECT

public:
    // panelSize is the panel's outer size, as the edge layer's.
    RouteOverlay(const QSize &panelSize, QWidget *panelClient);

    // The route through these points (the nodes' centres, start first), shown at once beneath
    // every node.
    void showRoute(QVector<QPoint> centres);
    void clearRoute();

    const QVector<QPoint> &route() const { return centres_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVector<QPoint> centres_;
};

} // namespace ui
