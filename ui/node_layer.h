#pragma once

// The nodes on the drawing panel: one control for each record of the node list, created and
// destroyed together with it, so that a node's control is always at the node's position.
// It also holds the rule by which a release finds a node, and shows a node's total and
// number when the analysis asks.

#include "graph/Node.h"
#include "ui/node_control.h"

#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <vector>

class QWidget;

namespace ui {

class NodeLayer
{
public:
    // Nodes with their controls, taken off the panel whole and kept hidden, to be put back as
    // they were, labels and all: the cross that undo takes back keeps them so, since making
    // thousands of controls again takes far longer than showing them.
    class Detached
    {
    public:
        Detached() = default;
        Detached(Detached &&) noexcept = default;
        Detached &operator=(Detached &&) noexcept;
        ~Detached();

    private:
        friend class NodeLayer;
        void destroy();

        graph::NodeList nodes_;
        // Still the panel's children: they go with it when the window closes first.
        std::vector<QPointer<NodeControl>> controls_;
        std::vector<bool> labelled_; // per node: its total label was shown
    };

    // The pointer handlers every node control is given when it is created.
    struct Handlers
    {
        NodeControl::PointerHandler OnMouseDown;
        NodeControl::PointerHandler OnMouseMove;
        NodeControl::PointerHandler OnMouseUp;
    };

    // nodes is the node list the layer keeps its controls in step with; nothing else may add
    // to it or empty it.
    NodeLayer(graph::NodeList &nodes, QWidget *panelClient, Handlers handlers);
    NodeLayer(const NodeLayer &) = delete;
    NodeLayer &operator=(const NodeLayer &) = delete;

    // Appends a node centred at (x, y) in panel coordinates and shows its control above
    // every other node.
    NodeControl &create(int32_t x, int32_t y);
    // Makes nodes, made elsewhere with their links (a file's), the node list in place of the
    // one there, each shown as create() shows a node.
    void adopt(graph::NodeList nodes);
    // Destroys every control, each with its total label, and empties the node list.
    void clear();
    // Destroys the last node's control and the node, whose placement is taken back: no other
    // node links to it.
    void removeLast();
    // Every node and control, off the panel, leaving the node list empty; and put back in place
    // of the (empty) list.
    Detached detach();
    void attach(Detached nodes);

    // The node a release at a panel point finds: the most recently created first, each by
    // its whole square, not only its disc; hidden and disabled ones are passed over. Null
    // when the point lies in no node's square.
    NodeControl *squareAt(QPoint panelPoint) const;

    // The controls, at their nodes' positions.
    const std::vector<NodeControl *> &controls() const { return controls_; }
    NodeControl &control(const graph::TNode &node) const { return *controls_.at(node.Number); }

    // Each node with a name of its own (DrawingDocument::nodeNames) says it in its tooltip, after
    // its number ("3: Berlin"); the others say nothing.
    void showNames(const std::vector<QString> &names) const;

    // The node's reach total on its label above and to the left of it.
    void ShowTotalLabel(const graph::TNode &node) const;
    // The node's number on its disc, until the disc is next painted.
    void DrawNumber(const graph::TNode &node) const;

private:
    NodeControl &show(graph::TNode &node);

    graph::NodeList &nodes_;
    QWidget *panelClient_;
    Handlers handlers_;
    std::vector<NodeControl *> controls_;
};

} // namespace ui
