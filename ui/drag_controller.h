#pragma once

// The pointer gestures on nodes: a press starts a drag, a move drags the node or, with Alt
// held, draws the rubber band from it, and a release over a node joins that node to the one
// last pressed. The node that receives an event need not be the one pressed last: a press of
// the right or middle button captures nothing, so a drag can pass to other nodes.

#include "graph/Node.h"
#include "graph/reachability.h"

#include <QPoint>

#include <cstdint>

class QMouseEvent;

namespace ui {

class EdgeImage;
class NodeControl;
class NodeLayer;

class DragController
{
public:
    // display is what draws the links and shows a node's total, as during an analysis.
    DragController(graph::NodeList &nodes, const NodeLayer &nodeLayer, EdgeImage &edgeLayer,
        graph::AnalysisDisplay &display);

    // True from a press on a node to the next release on a node.
    bool Dragging = false;
    // The position of the node last pressed. Never reset: after a clear it may name no node.
    int32_t DragSource = 0;

    // Any button, a double click twice.
    void press(const NodeControl &node);
    void move(NodeControl &node, QMouseEvent *event);
    // Any button, whether or not a drag is on.
    void release(const NodeControl &node, QMouseEvent *event);

private:
    void drawRubberBand(const graph::TNode &from, QPoint to);
    bool namesANode(int32_t position) const;

    graph::NodeList &nodes_;
    const NodeLayer &nodeLayer_;
    EdgeImage &edgeLayer_;
    graph::AnalysisDisplay &display_;
};

} // namespace ui
