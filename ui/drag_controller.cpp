#include "ui/drag_controller.h"

#include "ui/edge_image.h"
#include "ui/node_control.h"
#include "ui/node_layer.h"

#include <QMouseEvent>

namespace ui {

namespace {

    // A node's parent is the panel's client, so its parent's coordinates are panel ones.
    QPoint toPanel(const NodeControl &node, const QMouseEvent *event)
    {
        return node.mapToParent(event->position().toPoint());
    }

} // namespace

DragController::DragController(graph::NodeList &nodes, const NodeLayer &nodeLayer,
    EdgeImage &edgeLayer, graph::AnalysisDisplay &display)
    : nodes_(nodes)
    , nodeLayer_(nodeLayer)
    , edgeLayer_(edgeLayer)
    , display_(display)
{ }

void DragController::press(const NodeControl &node)
{
    Dragging = true;
    DragSource = node.Node().Number;
}

void DragController::move(NodeControl &control, QMouseEvent *event)
{
    if (!Dragging)
        return;
    // Drawn with the node where it still is, so the lines trail the node by one move.
    display_.DrawEdges();
    const QPoint panel = toPanel(control, event);
    graph::TNode &node = control.Node();
    if (event->modifiers() & Qt::AltModifier) {
        drawRubberBand(node, panel);
    } else {
        graph::MoveNode(node, panel.x(), panel.y());
        control.syncGeometry();
    }
    if (!node.ReachCounts.empty())
        display_.ShowTotalLabel(node);
}

void DragController::release(const NodeControl &control, QMouseEvent *event)
{
    const QPoint panel = toPanel(control, event);
    Dragging = false;
    // Nodes are tried first, by their whole square; any other control under the pointer
    // ends the gesture without a redraw, leaving a rubber band where it is.
    const NodeControl *found = nodeLayer_.squareAt(panel);
    if (found == nullptr)
        return;
    const int32_t target = found->Node().Number;
    if (target != DragSource) {
        // After a clear the last pressed node may be gone; such a release joins nothing.
        if (!namesANode(DragSource))
            return;
        graph::Connect(nodes_, DragSource, target);
    }
    display_.DrawEdges();
}

void DragController::drawRubberBand(const graph::TNode &from, QPoint to)
{
    // The node stays where it is; the band runs from its centre as its bounds give it.
    edgeLayer_.FillWhite();
    display_.DrawEdges();
    edgeLayer_.DrawRubberBand(
        QPoint(from.Left + graph::kHalfSide, from.Top + graph::kHalfSide), to);
}

bool DragController::namesANode(int32_t position) const
{
    return position >= 0 && position < static_cast<int32_t>(nodes_.size());
}

} // namespace ui
