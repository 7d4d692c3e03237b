/*
 * Turns hop counts into the result table. AnalyseReachability has the counts found first and hands
 * them to TabulateReachability, which goes through the start rows in order; AnalyseRow adds each
 * one's column and row, makes its display calls and carries its sums on to the totals row.
 * ReachabilityColumns, ReachabilityRow and ReachabilityTotalsRow give the same pieces without
 * nodes or a display, so captions and column order must agree between the two ways.
 */
#include "graph/reachability.h"

#include "graph/cost.h"
#include "graph/extended_double.h"
#include "graph/float_chars.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace graph {

namespace {

    const char *const kFirstCaption = "von - nach ->";
    const char *const kTotalCaption = "Summe";
    const char *const kAverageCaption = "dLänge";
    const char *const kNoTarget = "-";

    void AnalyseRow(NodeList &nodes, const HopMatrix &hopCounts, SearchPair &pair,
        AnalysisDisplay &display, const std::string &separator, int32_t s, ResultTable &table,
        ReachabilityTotals &grand)
    {
        const auto count = static_cast<int32_t>(nodes.size());
        TNode &start = *nodes[s];
        pair.SearchStart = &start;
        // Rows and columns run over the same nodes, so node s gets its column along with its row.
        table.Columns.push_back({ std::to_string(s), Alignment::Left });
        // hopCounts must hold row s and have one target per node. With 5 nodes and FirstRow 2, row
        // 3 starts at offset 5.
        const std::span<const int32_t> hops(
            hopCounts.Hops.data() + static_cast<size_t>(s - hopCounts.FirstRow) * count, count);
        // The display sees the pairs in the order of the searches, a redraw after each, with
        // the node's total so far in its slot.
        start.ReachCounts.assign(count + 1, 0);
        // The reference dangles if anything resizes ReachCounts before the row is done.
        int32_t &rowTotal = start.ReachCounts.back();
        for (int32_t t = 0; t < count; ++t) {
            if (t != s) {
                pair.SearchTarget = nodes[t].get();
                display.DrawEdges();
            }
            // Added after the redraw, so DrawEdges sees the total of the targets before t. The
            // diagonal adds 0.
            rowTotal = WrappingAdd(rowTotal, hops[t]);
        }
        // Sums the row again with the same wrapping addition, so the printed total equals the
        // node's slot.
        table.Rows.push_back(ReachabilityRow(s, hops, separator, grand));
        display.ShowTotalLabel(start);
        display.DrawNumber(start);
    }

} // namespace

ResultTable AnalyseReachability(
    NodeList &nodes, SearchPair &pair, AnalysisDisplay &display, const AnalysisOptions &options)
{
    HopMatrix hops;
    // Fewer than two nodes make no pair; the matrix then stays empty and TabulateReachability does
    // not read it.
    if (nodes.size() >= 2)
        hops = BuildHopMatrix(nodes, options.Jobs);
    return TabulateReachability(nodes, hops, pair, display, options.DecimalSeparator);
}

ResultTable TabulateReachability(NodeList &nodes, const HopMatrix &hops, SearchPair &pair,
    AnalysisDisplay &display, const std::string &decimalSeparator)
{
    ResultTable table;
    table.Columns.push_back({ kFirstCaption, Alignment::Left });
    ReachabilityTotals grand;
    const auto count = static_cast<int32_t>(nodes.size());
    if (count >= 2) {
        for (int32_t s = 0; s < count; ++s)
            AnalyseRow(nodes, hops, pair, display, decimalSeparator, s, table, grand);
        table.Columns.push_back({ kTotalCaption, Alignment::Centre });
        table.Columns.push_back({ kAverageCaption, Alignment::Centre });
    }
    // With one node this row has three texts under a table of a single column.
    table.Rows.push_back(ReachabilityTotalsRow(count, grand, decimalSeparator));
    return table;
}

std::vector<ResultColumn> ReachabilityColumns(int32_t count)
{
    std::vector<ResultColumn> columns { { kFirstCaption, Alignment::Left } };
    if (count < 2)
        return columns;
    for (int32_t t = 0; t < count; ++t)
        columns.push_back({ std::to_string(t), Alignment::Left });
    columns.push_back({ kTotalCaption, Alignment::Centre });
    columns.push_back({ kAverageCaption, Alignment::Centre });
    return columns;
}

ResultRow ReachabilityRow(int32_t s, std::span<const int32_t> hops,
    const std::string &decimalSeparator, ReachabilityTotals &totals)
{
    ResultRow row(std::to_string(s));
    int32_t rowTotal = 0;
    int32_t reach = 0;
    for (size_t t = 0; t < hops.size(); ++t) {
        // A target without a route counts in neither sum, so it does not pull the average down:
        // for s = 0, counts 0, 2, 0, 4 give reach 2, total 6 and average 3.
        if (hops[t] > 0 && t != static_cast<size_t>(s))
            ++reach;
        row.Append(std::to_string(hops[t]));
        // The total is a 32-bit slot of the node; past 2^31 hops it wraps.
        rowTotal = WrappingAdd(rowTotal, hops[t]);
    }
    row.Append(std::to_string(rowTotal));
    row.Append(FormatAverage(rowTotal, reach, decimalSeparator));
    totals.Reach += reach;
    // Adds the row's total after any wrap, so the grand total matches the printed column.
    totals.Total += rowTotal;
    return row;
}

ResultRow ReachabilityTotalsRow(
    int32_t count, const ReachabilityTotals &totals, const std::string &decimalSeparator)
{
    ResultRow row;
    // The dashes fill the node columns, which puts the total and the average under their own
    // captions.
    for (int32_t i = 0; i < count; ++i)
        row.Append(kNoTarget);
    row.Append(std::to_string(totals.Total));
    row.Append(FormatAverage(totals.Total, totals.Reach, decimalSeparator));
    return row;
}

std::string FormatAverage(int64_t total, int64_t reach, const std::string &decimalSeparator)
{
    // Each step is formed in extended precision and then stored as a double. That double
    // rounding is why 11 / 8 is written 1,37 and not 1,38, so it needs the x87 format's 64-bit
    // significand: a long double where it is one (x86-64), worked out with integers elsewhere.
    double rounded = 0;
#if LDBL_MANT_DIG == 64
    double average = 0;
    if (reach >= 1)
        average = static_cast<double>(static_cast<long double>(total) / reach);
    const double factor = static_cast<double>(1.0L / (10.0L * 10.0L));
    // For 11 / 8 the quotient 1.375 / factor lies just under 137.5 and rounds to 137. A 53-bit
    // quotient would land on 137.5 itself, and the default rounding to even would give 138.
    const long double steps = std::nearbyintl(static_cast<long double>(average) / factor);
    rounded = static_cast<double>(steps * static_cast<long double>(factor));
#else
    if (reach >= 1)
        rounded = ExtendedRoundedAverage(total, reach);
#endif

    char buffer[64];
    // Fifteen digits hide the binary tail that steps times factor can leave.
    const auto result = ToCharsGeneral(buffer, buffer + sizeof buffer, rounded, 15);
    std::string text(buffer, result.ptr);
    // A whole average has no point and stays as it is.
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

} // namespace graph
