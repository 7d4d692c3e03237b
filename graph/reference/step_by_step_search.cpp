/*
 * Finds routes one pair at a time, with costs, predecessors and closed marks kept on the nodes
 * themselves, so two searches must not run on the same nodes at once. FindRoute resets the nodes,
 * then closes the last open entry, has ExpandNode score its neighbours, sorts and removes that
 * entry, until the target is listed or the list is empty. The Predecessor links then give the
 * route, whose length StepByStepHopMatrix stores for AnalyseStepByStep to tabulate.
 */
#include "graph/reference/step_by_step_search.h"

#include "graph/cost.h"
#include "graph/list_sort.h"

#include <algorithm>

namespace graph::reference {

int32_t CompareByTotalCost(const TNode *a, const TNode *b)
{
    return CompareCosts(a->TotalCost, b->TotalCost);
}

void ResetSearch(SearchState &state, NodeList &nodes)
{
    state.OpenList = {};
    state.RouteList = {};
    // Predecessor is left alone: it is only read for nodes reached in the current search.
    for (auto &node : nodes) {
        node->TotalCost = 0;
        node->PathCost = 0;
        node->Estimate = 0;
        node->Closed = false;
    }
}

// Overwrites all three costs of n; ExpandNode saves the old ones first when n is already open.
void ScoreNeighbour(SearchState &state, TNode &p, TNode &n)
{
    const TNode &target = *state.SearchTarget;
    n.PathCost = WrappingAdd(Distance(p.CentreX, p.CentreY, n.CentreX, n.CentreY), p.PathCost);
    n.Estimate = Distance(target.CentreX, target.CentreY, n.CentreX, n.CentreY);
    n.TotalCost = WrappingAdd(n.PathCost, n.Estimate);
}

void ExpandNode(SearchState &state, NodeList &nodes, TNode &p)
{
    for (const int32_t link : p.Links) {
        TNode &n = *nodes[link];
        // p is closed before it is expanded, so a link to itself or back to the start is skipped
        // here.
        if (n.Closed)
            continue;
        const auto &open = state.OpenList;
        if (std::find(open.begin(), open.end(), &n) == open.end()) {
            ScoreNeighbour(state, p, n);
            n.Predecessor = &p;
            state.OpenList.push_back(&n);
            if (&n == state.SearchTarget)
                state.TargetFound = true;
            continue;
        }
        const int32_t keptPathCost = n.PathCost;
        const int32_t keptEstimate = n.Estimate;
        const int32_t keptTotalCost = n.TotalCost;
        ScoreNeighbour(state, p, n);
        // Only a strictly shorter old way is kept. At equal length, say 50 against 50, p becomes
        // the predecessor, which can change the route.
        if (keptPathCost < n.PathCost) {
            n.PathCost = keptPathCost;
            n.Estimate = keptEstimate;
            n.TotalCost = keptTotalCost;
        } else {
            n.Predecessor = &p;
        }
    }
}

void FindRoute(SearchState &state, NodeList &nodes)
{
    if (state.SearchStart == nullptr)
        return;
    state.TargetFound = false;
    ResetSearch(state, nodes);
    state.OpenList.push_back(state.SearchStart);
    while (!state.OpenList.empty() && !state.TargetFound) {
        TNode *p = state.OpenList.back();
        p->Closed = true;
        ExpandNode(state, nodes, *p);
        // p is still on the list and takes part in the sort; ties keep the order the list's
        // quicksort leaves them in, and the routes found depend on it.
        ListSort(state.OpenList, CompareByTotalCost);
        // The sort may have moved p away from the end, so it is looked up again.
        state.OpenList.erase(std::find(state.OpenList.begin(), state.OpenList.end(), p));
    }
    if (!state.TargetFound)
        return;
    TNode *n = state.SearchTarget;
    // Takes in the target and leaves out the start, so the list's size is the hop count: a route
    // s, a, t gives t, a and 2 hops. With start and target the same, the test would come too late.
    do {
        state.RouteList.push_back(n);
        n = n->Predecessor;
    } while (n != state.SearchStart);
}

HopMatrix StepByStepHopMatrix(NodeList &nodes)
{
    HopMatrix matrix;
    matrix.Count = static_cast<int32_t>(nodes.size());
    matrix.Hops.assign(static_cast<size_t>(matrix.Count) * matrix.Count, 0);
    SearchState state;
    for (int32_t s = 0; s < matrix.Count; ++s) {
        state.SearchStart = nodes[s].get();
        for (int32_t t = 0; t < matrix.Count; ++t) {
            if (t == s)
                continue;
            state.SearchTarget = nodes[t].get();
            FindRoute(state, nodes);
            // Without a route the list is still empty from the reset, which gives 0.
            matrix.Hops[static_cast<size_t>(s) * matrix.Count + t]
                = static_cast<int32_t>(state.RouteList.size());
        }
    }
    return matrix;
}

ResultTable AnalyseStepByStep(NodeList &nodes, SearchPair &pair, AnalysisDisplay &display,
    const std::string &decimalSeparator)
{
    return TabulateReachability(nodes, StepByStepHopMatrix(nodes), pair, display, decimalSeparator);
}

} // namespace graph::reference
