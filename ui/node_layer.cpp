/*
 * Keeps one on-screen control per node record in a vector parallel to the node list, so that a
 * node's Number finds its control. Controls refer to their records, so controls go before records
 * wherever both are destroyed. A whole set can also be hidden and moved into a Detached, which
 * owns it until it is attached again or destroyed.
 */
#include "ui/node_layer.h"

#include "ui/passive_label.h"

#include <QRect>
#include <QWidget>

#include <utility>

namespace ui {

NodeLayer::NodeLayer(graph::NodeList &nodes, QWidget *panelClient, Handlers handlers)
    : nodes_(nodes)
    , panelClient_(panelClient)
    , handlers_(std::move(handlers))
{ }

NodeControl &NodeLayer::create(int32_t x, int32_t y) { return show(graph::AddNode(nodes_, x, y)); }

void NodeLayer::adopt(graph::NodeList nodes)
{
    // The old controls must go while the records they refer to still exist.
    clear();
    nodes_ = std::move(nodes);
    for (const auto &node : nodes_)
        show(*node);
}

NodeControl &NodeLayer::show(graph::TNode &node)
{
    auto *control = new NodeControl(node, panelClient_);
    control->OnMouseMove = handlers_.OnMouseMove;
    control->OnMouseUp = handlers_.OnMouseUp;
    control->OnMouseDown = handlers_.OnMouseDown;
    controls_.push_back(control);
    control->show();
    return *control;
}

void NodeLayer::clear()
{
    // Each control takes its total label with it.
    for (NodeControl *control : controls_)
        delete control;
    controls_.clear();
    graph::Clear(nodes_);
}

NodeLayer::Detached &NodeLayer::Detached::operator=(Detached &&other) noexcept
{
    // Dropping the pointers alone would leave the old controls as hidden children of the panel.
    destroy();
    nodes_ = std::move(other.nodes_);
    controls_ = std::move(other.controls_);
    labelled_ = std::move(other.labelled_);
    return *this;
}

NodeLayer::Detached::~Detached() { destroy(); }

void NodeLayer::Detached::destroy()
{
    // A control already deleted with the panel reads as null here, and deleting null does nothing.
    for (const QPointer<NodeControl> &control : controls_)
        delete control.data();
    controls_.clear();
}

NodeLayer::Detached NodeLayer::detach()
{
    Detached taken;
    for (NodeControl *control : controls_) {
        const PassiveLabel *label = control->TotalLabel();
        // One entry per control keeps the indexes matched; isHidden() ignores whether the panel
        // itself is showing.
        taken.labelled_.push_back(label && label->parentWidget() && !label->isHidden());
        if (label)
            control->TotalLabel()->hide();
        control->hide();
    }
    taken.controls_.assign(controls_.begin(), controls_.end());
    controls_.clear();
    taken.nodes_ = std::exchange(nodes_, {});
    return taken;
}

void NodeLayer::attach(Detached nodes)
{
    clear();
    nodes_ = std::move(nodes.nodes_);
    controls_.assign(nodes.controls_.begin(), nodes.controls_.end());
    // Otherwise the parameter's destructor would delete the controls just put back.
    nodes.controls_.clear();
    for (size_t n = 0; n < controls_.size(); ++n) {
        controls_[n]->show();
        if (nodes.labelled_[n])
            controls_[n]->TotalLabel()->show();
    }
}

void NodeLayer::removeLast()
{
    // The layer must hold at least one node.
    delete controls_.back();
    controls_.pop_back();
    nodes_.pop_back();
}

NodeControl *NodeLayer::squareAt(QPoint panelPoint) const
{
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        const graph::TNode &node = (*it)->Node();
        // With a side of 20 and Left 100, x from 100 to 119 hits and 120 misses.
        const QRect square(node.Left, node.Top, graph::kNodeSide, graph::kNodeSide);
        if ((*it)->isVisible() && (*it)->isEnabled() && square.contains(panelPoint))
            return *it;
    }
    return nullptr;
}

void NodeLayer::showNames(const std::vector<QString> &names) const
{
    for (size_t n = 0; n < controls_.size(); ++n) {
        const bool named = n < names.size() && !names[n].isEmpty();
        // The name goes in last, so a "%1" within it stays literal; an empty string removes an
        // earlier tooltip.
        controls_[n]->setToolTip(named ? QStringLiteral("%1: %2").arg(n).arg(names[n]) : QString());
    }
}

void NodeLayer::ShowTotalLabel(const graph::TNode &node) const
{
    control(node).ShowTotalLabel(panelClient_);
}

// A Number beyond the last control throws std::out_of_range from the lookup.
void NodeLayer::DrawNumber(const graph::TNode &node) const { control(node).DrawNumber(); }

} // namespace ui
