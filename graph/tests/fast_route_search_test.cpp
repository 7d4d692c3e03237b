#include "graph/fast_route_search.h"
#include "graph/reachability.h"
#include "graph/route_search.h"

#include "random_networks.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using graph::NodeList;

std::vector<int32_t> literalRoute(NodeList &nodes, graph::SearchState &state, int32_t s, int32_t t)
{
    state.SearchStart = nodes[s].get();
    state.SearchTarget = nodes[t].get();
    graph::FindRoute(state, nodes);
    std::vector<int32_t> route;
    for (const graph::TNode *n : state.RouteList)
        route.push_back(n->Number);
    return route;
}

// Random links between random points, several per node, some repeated: long open lists and
// many neighbours reached twice.
NodeList randomLinkNetwork(int32_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> xs(-50, 550), ys(-50, 450), pick(0, count - 1);
    NodeList nodes;
    for (int32_t i = 0; i < count; ++i)
        graph::AddNode(nodes, xs(random), ys(random));
    for (int32_t i = 0; i < count * 2; ++i)
        graph::Connect(nodes, pick(random), pick(random));
    return nodes;
}

struct NetworkCase
{
    std::string name;
    std::function<NodeList()> make;
};

void PrintTo(const NetworkCase &c, std::ostream *os) { *os << c.name; }

std::vector<NetworkCase> networkCases()
{
    std::vector<NetworkCase> cases;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const int32_t count = 2 + static_cast<int32_t>(seed * 7 % 60);
        cases.push_back({ "geometric" + std::to_string(seed),
            [=] { return graph::testing::RandomGeometricNetwork(count, 3, seed); } });
        cases.push_back({ "random_links" + std::to_string(seed),
            [=] { return randomLinkNetwork(count, seed); } });
        cases.push_back({ "lattice" + std::to_string(seed), [=] {
                             return graph::testing::LatticeNetwork(
                                 2 + seed % 7, 2 + seed % 5, 10 + 10 * (seed % 3), seed);
                         } });
    }
    // Coarse grids of points packed close: equal distances everywhere.
    cases.push_back({ "tight_geometric",
        [] { return graph::testing::RandomGeometricNetwork(80, 4, 99, 12, 12); } });
    return cases;
}

class FastRouteSearchTest : public testing::TestWithParam<NetworkCase>
{ };

TEST_P(FastRouteSearchTest, FindsTheSameRouteAsTheStepByStepSearchForEveryPair)
{
    NodeList nodes = GetParam().make();
    graph::SearchState state;
    graph::FastRouteSearch fast(nodes);
    const auto count = static_cast<int32_t>(nodes.size());
    for (int32_t s = 0; s < count; ++s)
        for (int32_t t = 0; t < count; ++t) {
            if (s == t)
                continue;
            const std::vector<int32_t> expected = literalRoute(nodes, state, s, t);
            ASSERT_EQ(fast.HopCount(s, t), static_cast<int32_t>(expected.size()))
                << s << " -> " << t;
            ASSERT_EQ(fast.LastRoute(), expected) << s << " -> " << t;
        }
}

TEST_P(FastRouteSearchTest, AnalysisGivesTheSameTableAndStateWithEveryMethod)
{
    NodeList literalNodes = GetParam().make();
    graph::SearchState literalState;
    graph::AnalysisDisplay display;
    const graph::ResultTable expected = graph::AnalyseReachability(
        literalNodes, literalState, display, { ",", graph::SearchMethod::Literal, 1 });
    for (const int jobs : { 1, 3 }) {
        NodeList nodes = GetParam().make();
        graph::SearchState state;
        EXPECT_EQ(graph::AnalyseReachability(
                      nodes, state, display, { ",", graph::SearchMethod::Fast, jobs }),
            expected)
            << "jobs " << jobs;
        for (size_t i = 0; i < nodes.size(); ++i)
            EXPECT_EQ(nodes[i]->ReachCounts.back(), literalNodes[i]->ReachCounts.back());
        EXPECT_EQ(state.TargetFound, literalState.TargetFound);
        ASSERT_EQ(state.RouteList.size(), literalState.RouteList.size());
        for (size_t i = 0; i < state.RouteList.size(); ++i)
            EXPECT_EQ(state.RouteList[i]->Number, literalState.RouteList[i]->Number);
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, FastRouteSearchTest, testing::ValuesIn(networkCases()),
    [](const auto &info) { return info.param.name; });

} // namespace
