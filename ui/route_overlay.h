#pragma once

// A layer of its own over the drawing panel for the route behind the hop count under the
// pointer: an orange line along the route's links, above the edge layer and the total labels
// and below the nodes. It takes no pointer input and draws from a copy of the points it was
// given, never on the edge layer.

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QVector>
#include <QWidget>

class QPainter;

namespace ui {

// What a watched search shows on the drawing, all in panel coordinates.
struct SearchMarks
{
    struct Ring
    {
        QPoint Centre;
        QColor Colour;
    };
    QVector<QLine> Predecessors; // thin lines from each reached node to its predecessor
    QVector<Ring> Rings;
    QVector<QPoint> Route; // the route found, once the search has ended
    QVector<QLine> FewestHops; // dashed: the links of the fewest-hops route that the route lacks

    bool empty() const
    {
        return Predecessors.empty() && Rings.empty() && Route.empty() && FewestHops.empty();
    }
};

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

    // A watched search's marks, beneath the hovered route.
    void showMarks(SearchMarks marks);
    void clearMarks();
    const SearchMarks &marks() const { return marks_; }

    // What the layer shows, painted on any painter: its own painting, and a picture's.
    void paintPicture(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showAboveLabels();
    void hideWhenEmpty();

    QVector<QPoint> centres_;
    SearchMarks marks_;
};

} // namespace ui
