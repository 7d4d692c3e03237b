#pragma once

// The on-screen side of a node: a 20 x 20 window cut to a disc, drawing a red disc with a
// black outline, and the label with the node's reach total. The graph record stays in the
// form's node list; the control only reads it.

#include "graph/Node.h"
#include "ui/passive_label.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class QMouseEvent;

class QPainter;

namespace ui {

class NodeControl : public QWidget
{
public:
    using PointerHandler = std::function<void(NodeControl &, QMouseEvent *)>;

    NodeControl(graph::TNode &node, QWidget *panelClient);
    ~NodeControl() override;

    graph::TNode &Node() const { return node_; }

    // Moves the control to the record's Left and Top.
    void syncGeometry();

    // Redraws the disc over whatever the canvas held, the number included.
    void Paint();
    // Writes the node's number at the top-left; it stays over the disc until the next Paint.
    void DrawNumber();

    // The disc as it shows now, its number too once written, painted at the painter's origin
    // with shapes and text: for a picture of the panel.
    void paintPicture(QPainter &painter) const;

    // Puts the reach total above and to the left of the node, beneath every node. Does
    // nothing for a node that has not been analysed.
    void ShowTotalLabel(QWidget *panelClient);
    PassiveLabel *TotalLabel() const { return totalLabel_; }

    // Filled in by the form; a double click reaches OnMouseDown a second time.
    PointerHandler OnMouseDown;
    PointerHandler OnMouseMove;
    PointerHandler OnMouseUp;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The number in white on the background colour, as a small system font writes it.
    void drawNumber(QPainter &painter, const QColor &background) const;
    QColor ringColour() const; // the panel's colour, in the ring outside the outline
    // Hands the event to the handler the form filled in, if any.
    void forward(const PointerHandler &handler, QMouseEvent *event);

    graph::TNode &node_;
    QImage canvas_;
    // The canvas keeps its brush between calls, so a number written after Paint sits on red.
    QColor brushColour_ = Qt::white;
    bool painted_ = false;
    bool numberShown_ = false; // written since the disc was last painted
    // The label may also be deleted with the panel when the window closes first.
    QPointer<PassiveLabel> totalLabel_;
};

// The node beneath all others on the panel, the one created first and shown; null when there is
// none.
NodeControl *lowestNodeIn(QWidget *panelClient);

} // namespace ui
