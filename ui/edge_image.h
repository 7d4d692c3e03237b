#pragma once

// The edge layer: a see-through picture as large as the panel, above the cells and beneath
// the labels and nodes, on which the links and the rubber band are drawn. It takes no pointer
// input, so clicks reach the cells beneath it.

#include "graph/Node.h"

#include <QImage>
#include <QLine>
#include <QPoint>
#include <QVector>
#include <QWidget>

class QPainter;

namespace ui {

class EdgeImage : public QWidget
{
public:
    // panelSize is the panel's outer size; the panel's client clips the rest.
    EdgeImage(const QSize &panelSize, QWidget *panelClient);

    // Wipes every line.
    void FillWhite();
    // Wipes the layer and draws every link from each of its two ends.
    void DrawEdges(const graph::NodeList &nodes);
    // Draws over what is there; it stays until the next wipe.
    void DrawRubberBand(QPoint from, QPoint to);

    const QImage &bitmap() const { return bitmap_; }

    // The links and any rubber band on the layer now, painted as lines: for a picture of the
    // panel.
    void paintPicture(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void changed();
    void updateChangedArea();
    static QRect changedArea(const QImage &before, const QImage &after);
    void rebuildPicture();

    QImage bitmap_;
    // What the bitmap holds since it was last filled white, as lines.
    QVector<QLine> lines_;
    QVector<QLine> rubberBands_;
    // The bitmap with its see-through colour cut out, rebuilt only after a change.
    QImage picture_;
    bool pictureStale_ = true;
    // The bitmap as it was when a repaint was last asked for.
    QImage shown_;
    bool flushPending_ = false;
};

} // namespace ui
