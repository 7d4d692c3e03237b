#pragma once

// A node of the hand-drawn network: its square on the drawing panel, its links and the
// per-search fields of the route search. The window adds the on-screen control.

#include "graph/cost.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace graph {

constexpr int32_t kNodeSide = 20;
constexpr int32_t kHalfSide = kNodeSide / 2;

struct TNode
{
    // Bounds of the node's square in panel coordinates.
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = kNodeSide;
    int32_t Height = kNodeSide;

    // Search fields; only meaningful during and just after a route search.
    int32_t TotalCost = 0;
    int32_t PathCost = 0;
    int32_t Estimate = 0;

    std::vector<int32_t> Links;
    std::vector<int32_t> ReachCounts;

    bool Closed = false;
    TNode *Predecessor = nullptr;

    int32_t CentreX = 0;
    int32_t CentreY = 0;

    int32_t Number = 0;

    void UpdateCentre();
};

// Nodes in creation order; a node's Number is its position. The list owns the records;
// the window keeps its controls beside them.
using NodeList = std::vector<std::unique_ptr<TNode>>;

// Appends a node whose square is centred at (x, y) and returns it.
TNode &AddNode(NodeList &nodes, int32_t x, int32_t y);

// Moves the node so that its centre lies at (x, y).
void MoveNode(TNode &node, int32_t x, int32_t y);

// Joins two nodes both ways; joining a node to itself does nothing, and a pair joined twice
// is listed twice.
void Connect(NodeList &nodes, int32_t source, int32_t target);

void Clear(NodeList &nodes);

// The part of the network each node is in: nodes joined by some chain of links share a label,
// the lowest node of their part.
std::vector<int32_t> PartLabels(const NodeList &nodes);

} // namespace graph
