// Fuzzes the node-link reader and, on the networks it accepts, the writer and the analysis: a
// network written and read again must be the same network, and the fast search and the
// step-by-step one must give the same table, whatever the input.

#include "graph/reachability.h"
#include "graph/reference/step_by_step_search.h"
#include "network/node_link_reader.h"
#include "network/node_link_writer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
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

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Written and read again, the network is the same: the same centres, every node's links in the
// same order, and the same cells.
void checkRoundTrip(const network::NodeLinkResult &result, const network::NodeLinkLimits &limits)
{
    std::ostringstream out;
    network::WriteNodeLink(out, result.Nodes, result.Cells ? &*result.Cells : nullptr);
    const network::NodeLinkResult back = network::ReadNodeLink(out.str(), limits);
    if (!back.Error.empty())
        fail("a written network is refused when read again");
    if (back.Nodes.size() != result.Nodes.size() || back.Cells != result.Cells)
        fail("a written network reads back with other nodes or cells");
    for (size_t i = 0; i < back.Nodes.size(); ++i) {
        const graph::TNode &a = *result.Nodes[i], &b = *back.Nodes[i];
        if (a.CentreX != b.CentreX || a.CentreY != b.CentreY || a.Links != b.Links)
            fail("a written network reads back with other centres or links");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    network::NodeLinkLimits limits;
    limits.MaxNodes = 2000;
    limits.MaxLinks = 20000;
    limits.ReadCells = true;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    network::NodeLinkResult result = network::ReadNodeLink(text, limits);
    // An error is one short line, whatever the input held.
    if (result.Error.find('\n') != std::string::npos || result.Error.size() > kMaxErrorLength) {
        std::fprintf(
            stderr, "error message of %zu characters or on several lines\n", result.Error.size());
        std::abort();
    }
    if (!result.Error.empty())
        return 0;
    checkRoundTrip(result, limits);
    if (result.Nodes.size() > kMaxAnalysedNodes)
        return 0;
    network::NodeLinkResult again = network::ReadNodeLink(text, limits);
    const graph::ResultTable literal = analyseStepByStep(result.Nodes);
    if (analyse(again.Nodes, 1) != literal || analyse(again.Nodes, 2) != literal)
        fail("fast and step-by-step analysis differ");
    return 0;
}
