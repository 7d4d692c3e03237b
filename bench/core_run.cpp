// Our analysis, alone in its process so that its peak memory can be measured: the whole
// AnalyseReachability with a display that does nothing.
// Usage: velmora_bench_core literal|fast JOBS FILE; prints the seconds and the grand total.

#include "bench/timed_run.h"
#include "graph/reachability.h"
#include "graph/reference/step_by_step_search.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char **argv)
{
    const char *const program = "velmora_bench_core";
    const std::string_view method = argc == 4 ? argv[1] : "";
    const int jobs = argc == 4 ? std::atoi(argv[2]) : 0;
    if ((method != "literal" && method != "fast") || jobs < 1) {
        std::fprintf(stderr, "usage: %s literal|fast JOBS FILE\n", program);
        return 2;
    }
    graph::AnalysisOptions options;
    options.Jobs = jobs;
    return bench::TimedRun(program, argv[3], [&](const network::NetworkData &network) {
        graph::NodeList nodes = network::ToNodeList(network);
        graph::SearchPair pair;
        graph::AnalysisDisplay display;
        if (method == "literal")
            graph::reference::AnalyseStepByStep(nodes, pair, display, options.DecimalSeparator);
        else
            graph::AnalyseReachability(nodes, pair, display, options);
        int64_t total = 0;
        for (const auto &node : nodes)
            total += node->ReachCounts.empty() ? 0 : node->ReachCounts.back();
        return total;
    });
}
