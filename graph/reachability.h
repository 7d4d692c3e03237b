#pragma once

// The all-pairs reachability analysis: a route search for every ordered pair of distinct
// nodes, the hop-count matrix with row totals and averages, and a totals row.

#include "graph/Node.h"
#include "graph/hop_matrix.h"
#include "graph/result_table.h"

#include <span>
#include <string>
#include <vector>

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

// The pair the analysis searched last; it keeps them when it ends.
struct SearchPair
{
    TNode *SearchStart = nullptr;
    TNode *SearchTarget = nullptr;
};

struct AnalysisOptions
{
    std::string DecimalSeparator = ",";
    // Threads for the searches; they are independent, and all of them run before the first
    // row is made.
    int Jobs = 1;
};

// Runs the analysis over nodes. Leaves each node's ReachCounts set (the last slot holds its
// reach total) and the last pair searched, from node N - 1 to node N - 2, in pair.
ResultTable AnalyseReachability(NodeList &nodes, SearchPair &pair, AnalysisDisplay &display,
    const AnalysisOptions &options = {});

// The analysis's table from hop counts already found, row by row, with the display hooks
// called where the searches would have been: the links redrawn after every search, a node's
// total label and number after its row.
ResultTable TabulateReachability(NodeList &nodes, const HopMatrix &hops, SearchPair &pair,
    AnalysisDisplay &display, const std::string &decimalSeparator);

// The pieces of the table, for those that put it together from hop counts found elsewhere, such
// as the parts of an analysis run on several machines.

// The sums over the rows so far, for the totals row.
struct ReachabilityTotals
{
    int64_t Total = 0;
    int64_t Reach = 0;
};

// The column captions of the table of a network of count nodes.
std::vector<ResultColumn> ReachabilityColumns(int32_t count);

// The row of start s from its hop counts to every node (hops[s] is 0): the counts, their total
// (a 32-bit sum that wraps as the node's slot does) and the average over the targets reached.
// Adds the row to totals.
ResultRow ReachabilityRow(int32_t s, std::span<const int32_t> hops,
    const std::string &decimalSeparator, ReachabilityTotals &totals);

// The last row: "-" for every node, then the totals.
ResultRow ReachabilityTotalsRow(
    int32_t count, const ReachabilityTotals &totals, const std::string &decimalSeparator);

// The average total / reach (0 when reach is 0), rounded to two decimals against the double
// nearest 0.01, which lies just above it, so 11 / 8 gives 1,37. Written with at most 15
// significant digits and no trailing zeros.
std::string FormatAverage(int64_t total, int64_t reach, const std::string &decimalSeparator);

} // namespace graph
