// The real files whose nodes have no centres (igraph's, graph-tool's and d3's), or only some
// (the Topology Zoo's, whose Longitude and Latitude some nodes lack): with --layout each opens in
// the analyser, drawn the same on every run, with the hop counts of routes over the file's
// links; without it, each is refused on one line that names --layout. The other real files
// (yEd's have a test of their own) open as they are or fitted, with such hop counts too.

#include "graph/fewest_hops.h"
#include "graph/route_search.h"
#include "network/tests/real_network_links.h"
#include "tools/tests/hop_rows.h"
#include "tools/tests/process_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using process_run::ProcessRun;

const std::string kRealNetworks = VELMORA_REAL_NETWORKS;

struct LayoutFileCase
{
    const char *name;
    const char *file; // in kRealNetworks
    const char *options; // besides --layout
};

void PrintTo(const LayoutFileCase &c, std::ostream *os) { *os << c.name; }

const LayoutFileCase kLayoutFiles[] = {
    { "GraphToolFootball", "graphtool_football.graphml", "" },
    { "IgraphGot", "igraph_got.graphml", "" },
    { "GraphToolTwoCliques", "graphtool_two_cliques.graphml", "" },
    { "IgraphGnp", "igraph_gnp.graphml", "" },
    { "JavaGraphmlIgraphTest", "javagraphml_igraph_test.graphml", "" },
    { "D3Miserables", "d3_miserables.json", "" },
    { "NetworkxForce2011", "networkx_force_2011.json", "" },
    { "TopoZooGeant2012", "topozoo_geant2012.graphml", "--fit 496 396 " },
    { "TopoZooCogentco", "topozoo_cogentco.graphml", "--fit 496 396 " },
    { "IgraphGnpOnAPanel", "igraph_gnp.graphml", "--fit 900 700 " },
};

// The real files with centres of every node, with what each needs.
const LayoutFileCase kPlacedFiles[] = {
    { "GephiLesMiserables", "gephi_lesmis.graphml", "--fit 496 396 " },
    { "SigmaLesMiserables", "sigma_gephi_lesmis.json", "--fit 496 396 " },
    { "OsmnxParis", "osmnx_paris_small.gml", "--fit 496 396 " },
    { "TopoZooAbilene", "topozoo_abilene.graphml", "--fit 496 396 " },
    { "OgdfTree100", "ogdf_tree100.gml", "" },
    { "OgdfTree30", "ogdf_tree30.gml", "" },
};

ProcessRun analyze(const std::string &arguments)
{
    return process_run::runShell(
        std::string("LANG=C '") + VELMORA_ANALYZE + "' --jobs 2 " + arguments,
        process_run::scratchPath("velmora_layout"));
}

class LayoutFileTest : public testing::TestWithParam<LayoutFileCase>
{
protected:
    void SetUp() override
    {
        if (!std::filesystem::is_directory(kRealNetworks))
            GTEST_SKIP() << "the real networks are not in " << kRealNetworks;
        path_ = kRealNetworks + "/" + GetParam().file;
    }

    std::string path_;
};

// A pair has a route exactly where breadth-first search over the file's links reaches it, and
// none has fewer hops than the fewest; the same arguments give the same table every time.
void expectHopsOfRoutesOverTheLinks(const std::string &path, const std::string &options)
{
    const std::string arguments = options + "'" + path + "'";
    const ProcessRun table = analyze(arguments);
    ASSERT_EQ(table.Status, 0) << table.Err;
    EXPECT_EQ(analyze(arguments).Out, table.Out);

    const real_networks::NodesAndLinks file = real_networks::ReadNodesAndLinks(path);
    const auto count = static_cast<size_t>(file.Count);
    const auto hops = hopRows(table.Out, count);
    ASSERT_EQ(hops.size(), count);
    graph::NodeList nodes;
    for (size_t n = 0; n < count; ++n)
        graph::AddNode(nodes, 0, 0);
    for (const auto &[source, target] : file.Links) {
        if (source != target)
            graph::Connect(nodes, source, target);
    }
    const graph::RouteSearch links(nodes);
    for (int32_t s = 0; s < file.Count; ++s) {
        for (int32_t t = 0; t < file.Count; ++t) {
            const size_t route = graph::FewestHopsRoute(links, s, t).size();
            const bool reached = s != t && route > 0;
            EXPECT_EQ(hops[s][t] > 0, reached) << s << " to " << t;
            if (reached) {
                EXPECT_GE(hops[s][t], static_cast<int32_t>(route - 1)) << s << " to " << t;
            }
        }
    }
}

TEST_P(LayoutFileTest, OpensWithLayoutWithTheHopsOfRoutesOverItsLinks)
{
    expectHopsOfRoutesOverTheLinks(path_, std::string("--layout ") + GetParam().options);
}

// Without --layout the file is refused on one line that says what to do.
TEST_P(LayoutFileTest, IsRefusedWithoutLayout)
{
    const ProcessRun refused = analyze(std::string(GetParam().options) + "'" + path_ + "'");
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Out, "");
    EXPECT_TRUE(refused.Err.ends_with(" (velmora-analyze --layout lays such a network out)\n"))
        << refused.Err;
}

INSTANTIATE_TEST_SUITE_P(RealNetworks, LayoutFileTest, testing::ValuesIn(kLayoutFiles),
    [](const auto &info) { return std::string(info.param.name); });

class PlacedFileTest : public LayoutFileTest
{ };

TEST_P(PlacedFileTest, OpensWithTheHopsOfRoutesOverItsLinks)
{
    expectHopsOfRoutesOverTheLinks(path_, GetParam().options);
}

INSTANTIATE_TEST_SUITE_P(RealNetworks, PlacedFileTest, testing::ValuesIn(kPlacedFiles),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
