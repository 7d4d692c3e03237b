/*
 * Keeps a network of nodes whose links are list positions stored at both ends. Placing a node sets
 * its square's corner first and derives the centre from it, so the two stay in step. Labelling
 * parts floods along the links from each node that has no label yet.
 */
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

// Swapping with an empty temporary frees the list's storage as well as its nodes.
void Clear(NodeList &nodes) { NodeList().swap(nodes); }

std::vector<int32_t> PartLabels(const NodeList &nodes)
{
    std::vector<int32_t> part(nodes.size(), -1);
    std::vector<int32_t> pending;
    for (int32_t first = 0; first < static_cast<int32_t>(nodes.size()); ++first) {
        if (part[first] >= 0)
            continue;
        // Labelled before it is pushed, so a cycle cannot queue it again. With 0 and 2 linked and
        // 1 alone, the labels are 0, 1, 0.
        part[first] = first;
        pending.push_back(first);
        while (!pending.empty()) {
            const int32_t n = pending.back();
            pending.pop_back();
            for (const int32_t link : nodes[n]->Links) {
                if (part[link] < 0) {
                    part[link] = first;
                    pending.push_back(link);
                }
            }
        }
    }
    return part;
}

} // namespace graph
