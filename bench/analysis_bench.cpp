// The whole reachability analysis on random geometric networks: N nodes uniform in the
// 500 x 400 panel, each joined to its 3 nearest neighbours, the fast search beside the
// step-by-step one; and the time per search alone, up to N = 2000.

#include "graph/reachability.h"
#include "graph/reference/step_by_step_search.h"
#include "graph/route_search.h"
#include "network/random_networks.h"

#include <benchmark/benchmark.h>

namespace {

enum class Method { Engine, StepByStep };

void analyse(benchmark::State &state, Method method, int jobs)
{
    const auto count = static_cast<int32_t>(state.range(0));
    graph::NodeList nodes = network::BenchmarkNetwork(count);
    graph::SearchPair pair;
    graph::AnalysisDisplay display;
    const graph::AnalysisOptions options { ",", jobs };
    for (auto _ : state) {
        graph::ResultTable table = method == Method::Engine
            ? graph::AnalyseReachability(nodes, pair, display, options)
            : graph::reference::AnalyseStepByStep(nodes, pair, display);
        benchmark::DoNotOptimize(table);
    }
    const double searches = static_cast<double>(count) * (count - 1);
    state.counters["searches"] = benchmark::Counter(
        searches * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_AnalysisFast(benchmark::State &state) { analyse(state, Method::Engine, 1); }
void BM_AnalysisFastTwoJobs(benchmark::State &state) { analyse(state, Method::Engine, 2); }
void BM_AnalysisLiteral(benchmark::State &state) { analyse(state, Method::StepByStep, 1); }

BENCHMARK(BM_AnalysisFast)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisFastTwoJobs)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_AnalysisLiteral)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
// The step-by-step search of 1000 nodes is slow (RESULTS.md): one run is enough.
BENCHMARK(BM_AnalysisLiteral)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The time per search on its own, from every target for a few start nodes spread over the
// network: enough to see how it grows up to sizes whose whole analysis takes many minutes.
constexpr int32_t kSampleStarts = 10;

template <typename HopCount> void searchFromSampleStarts(benchmark::State &state, HopCount hopCount)
{
    const auto count = static_cast<int32_t>(state.range(0));
    int64_t searches = 0;
    for (auto _ : state) {
        for (int32_t k = 0; k < kSampleStarts; ++k) {
            const int32_t s = k * count / kSampleStarts;
            for (int32_t t = 0; t < count; ++t)
                if (t != s)
                    benchmark::DoNotOptimize(hopCount(s, t));
        }
        searches += int64_t { kSampleStarts } * (count - 1);
    }
    state.counters["per_search"] = benchmark::Counter(
        static_cast<double>(searches), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SearchFast(benchmark::State &state)
{
    const graph::NodeList nodes = network::BenchmarkNetwork(static_cast<int32_t>(state.range(0)));
    graph::RouteSearch search(nodes);
    searchFromSampleStarts(state, [&](int32_t s, int32_t t) { return search.FindRoute(s, t); });
}

void BM_SearchLiteral(benchmark::State &state)
{
    graph::NodeList nodes = network::BenchmarkNetwork(static_cast<int32_t>(state.range(0)));
    graph::reference::SearchState search;
    searchFromSampleStarts(state, [&](int32_t s, int32_t t) {
        search.SearchStart = nodes[s].get();
        search.SearchTarget = nodes[t].get();
        graph::reference::FindRoute(search, nodes);
        return search.RouteList.size();
    });
}

BENCHMARK(BM_SearchFast)->Arg(100)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLiteral)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
