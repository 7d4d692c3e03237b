#include "graph/Node.h"

#include <cmath>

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

int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const double dx = static_cast<double>(x1) - static_cast<double>(x2);
    const double dy = static_cast<double>(y1) - static_cast<double>(y2);
    // The default rounding mode sends halves to the even neighbour. A distance beyond the
    // 32-bit range wraps, as an integer assignment of the rounded value would.
    const auto rounded = static_cast<int64_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
    return static_cast<int32_t>(static_cast<uint32_t>(rounded));
}

void Clear(NodeList &nodes) { NodeList().swap(nodes); }

} // namespace graph
