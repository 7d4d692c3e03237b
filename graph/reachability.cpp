#include "graph/reachability.h"

#include "graph/cost.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace graph {

namespace {

    const char *const kFirstCaption = "von - nach ->";
    const char *const kTotalCaption = "Summe";
    const char *const kAverageCaption = "dLänge";
    const char *const kNoTarget = "-";

    struct Totals
    {
        int64_t total = 0;
        int64_t reach = 0;
    };

    void BeginTable(ResultTable &table)
    {
        table.Columns.clear();
        table.Rows.clear();
        table.Columns.push_back({ kFirstCaption, Alignment::Left });
    }

    void AnalyseRow(NodeList &nodes, const HopMatrix &hopCounts, SearchPair &pair,
        AnalysisDisplay &display, const std::string &separator, int32_t s, ResultTable &table,
        Totals &grand)
    {
        const auto count = static_cast<int32_t>(nodes.size());
        TNode &start = *nodes[s];
        pair.SearchStart = &start;
        table.Columns.push_back({ std::to_string(s), Alignment::Left });
        ResultRow &row = table.Rows.emplace_back(std::to_string(s));
        start.ReachCounts.assign(count + 1, 0);
        int32_t &rowTotal = start.ReachCounts.back();
        int32_t reach = 0;
        for (int32_t t = 0; t < count; ++t) {
            int32_t hops = 0;
            if (t != s) {
                pair.SearchTarget = nodes[t].get();
                hops = hopCounts.At(s, t);
                display.DrawEdges();
                if (hops > 0)
                    ++reach;
            }
            row.Append(std::to_string(hops));
            // The total is a 32-bit slot of the node; past 2^31 hops it wraps.
            rowTotal = WrappingAdd(rowTotal, hops);
        }
        row.Append(std::to_string(rowTotal));
        row.Append(FormatAverage(rowTotal, reach, separator));
        display.ShowTotalLabel(start);
        display.DrawNumber(start);
        grand.reach += reach;
        grand.total += rowTotal;
    }

    void AppendTotalsRow(
        ResultTable &table, int32_t count, const Totals &grand, const std::string &separator)
    {
        ResultRow &row = table.Rows.emplace_back();
        for (int32_t i = 0; i < count; ++i)
            row.Append(kNoTarget);
        row.Append(std::to_string(grand.total));
        row.Append(FormatAverage(grand.total, grand.reach, separator));
    }

} // namespace

ResultTable AnalyseReachability(
    NodeList &nodes, SearchPair &pair, AnalysisDisplay &display, const AnalysisOptions &options)
{
    HopMatrix hops;
    if (nodes.size() >= 2)
        hops = BuildHopMatrix(nodes, options.Jobs);
    return TabulateReachability(nodes, hops, pair, display, options.DecimalSeparator);
}

ResultTable TabulateReachability(NodeList &nodes, const HopMatrix &hops, SearchPair &pair,
    AnalysisDisplay &display, const std::string &decimalSeparator)
{
    ResultTable table;
    BeginTable(table);
    Totals grand;
    const auto count = static_cast<int32_t>(nodes.size());
    if (count >= 2) {
        for (int32_t s = 0; s < count; ++s)
            AnalyseRow(nodes, hops, pair, display, decimalSeparator, s, table, grand);
        table.Columns.push_back({ kTotalCaption, Alignment::Centre });
        table.Columns.push_back({ kAverageCaption, Alignment::Centre });
    }
    AppendTotalsRow(table, count, grand, decimalSeparator);
    return table;
}

std::string FormatAverage(int64_t total, int64_t reach, const std::string &decimalSeparator)
{
    // Each step is formed in extended precision and then stored as a double. That double
    // rounding is why 11 / 8 is written 1,37 and not 1,38, so it needs a long double with a
    // 64-bit significand, as on x86-64.
    static_assert(std::numeric_limits<long double>::digits == 64,
        "the average's rounding needs an extended-precision long double");
    double average = 0;
    if (reach >= 1)
        average = static_cast<double>(static_cast<long double>(total) / reach);
    const double factor = static_cast<double>(1.0L / (10.0L * 10.0L));
    const long double steps = std::nearbyintl(static_cast<long double>(average) / factor);
    const double rounded = static_cast<double>(steps * static_cast<long double>(factor));

    char buffer[64];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

} // namespace graph
