#pragma once

// The all-pairs reachability analysis: a route search for every ordered pair of distinct
// nodes, the hop-count matrix with row totals and averages, and a totals row.

#include "graph/Node.h"
#include "graph/result_table.h"
#include "graph/route_search.h"

#include <string>

namespace graph {

// What the window shows while an analysis runs; by default nothing.
class AnalysisDisplay
{
public:
    virtual ~AnalysisDisplay() = default;
    virtual void DrawEdges() { }
    virtual void ShowTotalLabel(TNode &) { }
    virtual void DrawNumber(TNode &) { }
};

enum class SearchMethod {
    Fast, // FastRouteSearch: the same routes, far less work
    Literal, // FindRoute step by step, as the reference
};

struct AnalysisOptions
{
    std::string DecimalSeparator = ",";
    SearchMethod Method = SearchMethod::Fast;
    // Threads for the searches; they are independent. The fast method runs them all before the
    // first row is made, and the display hooks are still called in order on the calling thread.
    // Only the fast method runs on more than one.
    int Jobs = 1;
};

// Runs the analysis over nodes. Leaves each node's ReachCounts set (the last slot holds its
// reach total) and SearchStart, SearchTarget, TargetFound and RouteList as the last search
// left them.
ResultTable AnalyseReachability(NodeList &nodes, SearchState &state, AnalysisDisplay &display,
    const AnalysisOptions &options = {});

// The average total / reach (0 when reach is 0), rounded to two decimals the way the result
// table always has: against the double nearest 0.01, which lies just above it, so 11 / 8 gives
// 1,37. Written with at most 15 significant digits and no trailing zeros.
std::string FormatAverage(int64_t total, int64_t reach, const std::string &decimalSeparator);

} // namespace graph
