#pragma once

// Best-first route search between two nodes, ordered by route length so far plus the
// straight-line distance left. Each step is a function of its own so that it can be run and
// tested alone; FindRoute runs a whole search.

#include "graph/Node.h"

namespace graph {

struct SearchState
{
    std::vector<TNode *> OpenList;
    std::vector<TNode *> RouteList; // target first, back to the node after the start
    TNode *SearchStart = nullptr;
    TNode *SearchTarget = nullptr;
    bool TargetFound = false;
};

// Sorting ascending by this puts the larger TotalCost first, so the cheapest entry is last.
int32_t CompareByTotalCost(const TNode *a, const TNode *b);

void ResetSearch(SearchState &state, NodeList &nodes);
void ScoreNeighbour(SearchState &state, TNode &p, TNode &n);
void ExpandNode(SearchState &state, NodeList &nodes, TNode &p);

// Searches from SearchStart to SearchTarget, which must be different nodes of the list. The
// search stops when the target is first put on the open list, not when it is expanded.
void FindRoute(SearchState &state, NodeList &nodes);

} // namespace graph
