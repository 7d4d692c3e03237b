#include "graph/reachability.h"

#include "graph/fast_route_search.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

namespace graph {

namespace {

    const char *const kFirstCaption = "von - nach ->";
    const char *const kTotalCaption = "Summe";
    const char *const kAverageCaption = "dLänge";
    const char *const kNoTarget = "-";

    using HopCounter = std::function<int32_t(int32_t start, int32_t target)>;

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

    void AnalyseRow(NodeList &nodes, SearchState &state, AnalysisDisplay &display,
        const HopCounter &hopCount, const std::string &separator, int32_t s, ResultTable &table,
        Totals &grand)
    {
        const auto count = static_cast<int32_t>(nodes.size());
        TNode &start = *nodes[s];
        state.SearchStart = &start;
        table.Columns.push_back({ std::to_string(s), Alignment::Left });
        ResultRow &row = table.Rows.emplace_back(std::to_string(s));
        start.ReachCounts.assign(count + 1, 0);
        int32_t &rowTotal = start.ReachCounts.back();
        int32_t reach = 0;
        for (int32_t t = 0; t < count; ++t) {
            int32_t hops = 0;
            if (t != s) {
                state.SearchTarget = nodes[t].get();
                hops = hopCount(s, t);
                display.DrawEdges();
                if (hops > 0)
                    ++reach;
            }
            row.Append(std::to_string(hops));
            // The total is a 32-bit slot of the node; past 2^31 hops it wraps rather than being
            // undefined.
            rowTotal = static_cast<int32_t>(
                static_cast<uint32_t>(rowTotal) + static_cast<uint32_t>(hops));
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

    // Runs every search of the analysis up front, target by target so that each node's estimate
    // is worked out once per target, on the given number of threads; each thread keeps its own
    // search state. Returns the hop counts row by row. A failure in any thread (such as running
    // out of memory) stops the others at their next target and is passed on to the caller.
    std::vector<int32_t> precomputeHopCounts(const NodeList &nodes, int jobs)
    {
        const auto count = static_cast<int32_t>(nodes.size());
        std::vector<int32_t> hops(static_cast<size_t>(count) * count, 0);
        std::atomic<int32_t> nextTarget { 0 };
        std::mutex failureLock;
        std::exception_ptr failure;
        auto work = [&] {
            try {
                FastRouteSearch search(nodes);
                for (int32_t t = nextTarget++; t < count; t = nextTarget++)
                    search.HopCountsTo(t, hops.data() + t, static_cast<size_t>(count));
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                nextTarget = count;
            }
        };
        {
            std::vector<std::jthread> threads;
            for (int i = 1; i < jobs; ++i)
                threads.emplace_back(work);
            work();
        } // every thread has finished writing before the counts are handed on
        if (failure)
            std::rethrow_exception(failure);
        return hops;
    }

    void keepLastFastRoute(NodeList &nodes, SearchState &state, FastRouteSearch &search)
    {
        state.RouteList.clear();
        for (const int32_t n : search.LastRoute())
            state.RouteList.push_back(nodes[n].get());
        state.TargetFound = !state.RouteList.empty();
    }

} // namespace

ResultTable AnalyseReachability(
    NodeList &nodes, SearchState &state, AnalysisDisplay &display, const AnalysisOptions &options)
{
    ResultTable table;
    BeginTable(table);
    state.TargetFound = false;
    Totals grand;
    const auto count = static_cast<int32_t>(nodes.size());
    if (count >= 2) {
        HopCounter hopCount;
        std::vector<int32_t> precomputed;
        if (options.Method == SearchMethod::Literal) {
            // FindRoute takes the pair from the search state, where AnalyseRow has just put it.
            hopCount = [&](int32_t, int32_t) {
                FindRoute(state, nodes);
                return static_cast<int32_t>(state.RouteList.size());
            };
        } else {
            precomputed = precomputeHopCounts(nodes, std::max(options.Jobs, 1));
            hopCount = [&](int32_t s, int32_t t) {
                return precomputed[static_cast<size_t>(s) * count + t];
            };
        }
        for (int32_t s = 0; s < count; ++s)
            AnalyseRow(nodes, state, display, hopCount, options.DecimalSeparator, s, table, grand);
        table.Columns.push_back({ kTotalCaption, Alignment::Centre });
        table.Columns.push_back({ kAverageCaption, Alignment::Centre });
        // The search state ends as the last search, from node N - 1 to node N - 2, left it, so
        // whoever reads its route afterwards sees the same whichever search ran.
        if (options.Method != SearchMethod::Literal) {
            FastRouteSearch fast(nodes);
            fast.HopCount(count - 1, count - 2);
            keepLastFastRoute(nodes, state, fast);
        }
    }
    AppendTotalsRow(table, count, grand, options.DecimalSeparator);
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
