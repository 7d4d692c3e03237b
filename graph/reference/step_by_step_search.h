#pragma once

// The route search written out step by step on the nodes' own search fields, with a scan of the
// open list and a full reset per search. It is not what the program runs (that is RouteSearch in
// graph/route_search.h): it is the reference that the tests and the benchmarks hold the engine
// against, pass for pass and route for route.

#include "graph/Node.h"
#include "graph/hop_matrix.h"
#include "graph/reachability.h"

#include <string>
#include <vector>

namespace graph::reference {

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

// Every ordered pair searched with FindRoute, row by row.
HopMatrix StepByStepHopMatrix(NodeList &nodes);

// The whole analysis with the step-by-step search in place of the engine.
ResultTable AnalyseStepByStep(NodeList &nodes, SearchPair &pair, AnalysisDisplay &display,
    const std::string &decimalSeparator = ",");

} // namespace graph::reference
