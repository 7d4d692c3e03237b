// Fuzzes the node-link reader and, on the networks it accepts, the analysis: the fast search
// and the step-by-step one must give the same table, whatever the input.

#include "graph/reachability.h"
#include "graph/reference/step_by_step_search.h"
#include "network/node_link_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Small enough that the step-by-step analysis of an accepted network stays quick.
constexpr size_t kMaxAnalysedNodes = 40;
constexpr size_t kMaxErrorLength = 300;

graph::ResultTable analyse(graph::NodeList &nodes, int jobs)
{
    graph::SearchPair pair;
    graph::AnalysisDisplay display;
    return graph::AnalyseReachability(nodes, pair, display, { ",", jobs });
}

graph::ResultTable analyseStepByStep(graph::NodeList &nodes)
{
    graph::SearchPair pair;
    graph::AnalysisDisplay display;
    return graph::reference::AnalyseStepByStep(nodes, pair, display);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    network::NodeLinkLimits limits;
    limits.MaxNodes = 2000;
    limits.MaxLinks = 20000;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    network::NodeLinkResult result = network::ReadNodeLink(text, limits);
    // An error is one short line, whatever the input held.
    if (result.Error.find('\n') != std::string::npos || result.Error.size() > kMaxErrorLength) {
        std::fprintf(
            stderr, "error message of %zu characters or on several lines\n", result.Error.size());
        std::abort();
    }
    if (!result.Error.empty() || result.Nodes.size() > kMaxAnalysedNodes)
        return 0;
    network::NodeLinkResult again = network::ReadNodeLink(text, limits);
    const graph::ResultTable literal = analyseStepByStep(result.Nodes);
    if (analyse(again.Nodes, 1) != literal || analyse(again.Nodes, 2) != literal) {
        std::fprintf(stderr, "fast and step-by-step analysis differ\n");
        std::abort();
    }
    return 0;
}
