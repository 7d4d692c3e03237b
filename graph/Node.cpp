#include "graph/Node.h"

namespace graph {

void TNode::UpdateCentre()
{
    CentreX = Left + kHalfSide;
    CentreY = Top + kHalfSide;
}

TNode &AddNode(NodeList &nodes, int32_t x, int32_t y)
{
    auto node = std::make_unique<TNode>();
    node->Top = y - kHalfSide;
    node->Left = x - kHalfSide;
    node->UpdateCentre();
    node->Number = static_cast<int32_t>(nodes.size());
    nodes.push_back(std::move(node));
    return *nodes.back();
}

void MoveNode(TNode &node, int32_t x, int32_t y)
{
    node.Top = y - kHalfSide;
    node.Left = x - kHalfSide;
    node.UpdateCentre();
}

void Connect(NodeList &nodes, int32_t source, int32_t target)
{
    if (source == target)
        return;
    nodes.at(source)->Links.push_back(target);
    nodes.at(target)->Links.push_back(source);
}

void Clear(NodeList &nodes) { NodeList().swap(nodes); }

} // namespace graph
