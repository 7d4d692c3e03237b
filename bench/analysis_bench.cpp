// The whole reachability analysis on random geometric networks: N nodes uniform in the
// 500 x 400 panel, each joined to its 3 nearest neighbours, the fast search beside the
// step-by-step one.

#include "graph/reachability.h"
#include "graph/tests/random_networks.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int32_t kNearest = 3;
constexpr uint32_t kSeed = 2024;

void analyse(benchmark::State &state, graph::SearchMethod method, int jobs)
{
    const auto count = static_cast<int32_t>(state.range(0));
    graph::NodeList nodes = graph::testing::RandomGeometricNetwork(count, kNearest, kSeed);
    graph::SearchState search;
    graph::AnalysisDisplay display;
    const graph::AnalysisOptions options { ",", method, jobs };
    for (auto _ : state) {
        graph::ResultTable table = graph::AnalyseReachability(nodes, search, display, options);
        benchmark::DoNotOptimize(table);
    }
    const double searches = static_cast<double>(count) * (count - 1);
    state.counters["searches"] = benchmark::Counter(
        searches * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_AnalysisFast(benchmark::State &state) { analyse(state, graph::SearchMethod::Fast, 1); }
void BM_AnalysisFastTwoJobs(benchmark::State &state)
{
    analyse(state, graph::SearchMethod::Fast, 2);
}
void BM_AnalysisLiteral(benchmark::State &state)
{
    analyse(state, graph::SearchMethod::Literal, 1);
}

BENCHMARK(BM_AnalysisFast)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisFastTwoJobs)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_AnalysisLiteral)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
// The step-by-step search takes about a minute here: one run is enough.
BENCHMARK(BM_AnalysisLiteral)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
