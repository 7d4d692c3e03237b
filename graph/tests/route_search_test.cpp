#include "graph/route_search.h"

#include "graph/list_sort.h"
#include "graph/reachability.h"
#include "graph/reference/step_by_step_search.h"

#include "network/random_networks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <utility>

namespace {

using graph::NodeList;
using graph::OpenEntry;
namespace reference = graph::reference;

std::vector<int32_t> referenceRoute(
    NodeList &nodes, reference::SearchState &state, int32_t s, int32_t t)
{
    state.SearchStart = nodes[s].get();
    state.SearchTarget = nodes[t].get();
    reference::FindRoute(state, nodes);
    std::vector<int32_t> route;
    for (const graph::TNode *n : state.RouteList)
        route.push_back(n->Number);
    return route;
}

// Random links between random points, several per node, some repeated: long open lists and
// many neighbours reached twice. With a small span many nodes share a position, so links of
// length 0 and equal costs are everywhere.
NodeList randomLinkNetwork(int32_t count, uint32_t seed, int32_t linksPerNode = 2,
    int32_t span = 600, int32_t offset = -50)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> xs(offset, offset + span),
        ys(offset, offset + static_cast<int32_t>(int64_t { span } * 5 / 6)), pick(0, count - 1);
    NodeList nodes;
    for (int32_t i = 0; i < count; ++i)
        graph::AddNode(nodes, xs(random), ys(random));
    for (int32_t i = 0; i < count * linksPerNode; ++i)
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
            [=] { return network::RandomGeometricNetwork(count, 3, seed); } });
        cases.push_back({ "random_links" + std::to_string(seed),
            [=] { return randomLinkNetwork(count, seed); } });
        cases.push_back({ "lattice" + std::to_string(seed), [=] {
                             return network::LatticeNetwork(
                                 2 + seed % 7, 2 + seed % 5, 10 + 10 * (seed % 3), seed);
                         } });
    }
    // Coarse grids of points packed close: equal distances everywhere.
    cases.push_back(
        { "tight_geometric", [] { return network::RandomGeometricNetwork(80, 4, 99, 12, 12); } });
    // Each node joined to its one or two nearest: many separate parts, so most searches cannot
    // reach their target.
    for (const int32_t k : { 1, 2 })
        cases.push_back({ "scattered_parts_k" + std::to_string(k),
            [=] { return network::RandomGeometricNetwork(70, k, 11 + k); } });
    // Larger networks: longer open lists and more equal costs on them.
    cases.push_back(
        { "geometric_200", [] { return network::RandomGeometricNetwork(200, 3, 2024); } });
    cases.push_back({ "dense_links_120", [] { return randomLinkNetwork(120, 5, 6, 500, 0); } });
    cases.push_back(
        { "lattice_tight_16x10", [] { return network::LatticeNetwork(16, 10, 1, 3); } });
    // Nodes on a handful of points: links of length 0 and whole lists of equal costs.
    cases.push_back({ "shared_positions", [] { return randomLinkNetwork(60, 8, 3, 2, 100); } });
    // Far-flung nodes: route lengths pass the 32-bit range and wrap.
    cases.push_back({ "huge_coordinates",
        [] { return randomLinkNetwork(40, 9, 2, 2'000'000'000, -1'000'000'000); } });
    return cases;
}

// The network whose route depends on a tie: A and B lie symmetric to the line from S to T and
// both score 50 + 112. After the first expansion the list is S, A, B, which the sort turns into
// B, A, S; A, the last entry once S is gone, is expanded next and puts T on the list.
struct TieNetwork
{
    TieNetwork()
    {
        for (const auto &[x, y] :
            { std::pair { 100, 100 }, { 100, 50 }, { 100, 150 }, { 200, 100 } })
            graph::AddNode(nodes, x, y);
        for (const auto &[from, to] : { std::pair { s, a }, { s, b }, { a, t }, { b, t } })
            graph::Connect(nodes, from, to);
    }

    static constexpr int32_t s = 0, a = 1, b = 2, t = 3;
    NodeList nodes;
};

// Writes down every hook call as text: "x N:C" for an expansion, "b N:C ..." before a sort
// (with the known-in-order length first) and "a N:C ..." after it.
class RecordingObserver : public graph::SearchObserver
{
public:
    void ExpandingNode(const OpenEntry &p) override { calls.push_back("x " + entry(p)); }
    void OpenListBeforeSort(std::span<const OpenEntry> list, int32_t inOrderUpTo) override
    {
        calls.push_back("b" + std::to_string(inOrderUpTo) + entries(list));
    }
    void OpenListSorted(std::span<const OpenEntry> list) override
    {
        calls.push_back("a" + entries(list));
    }

    std::vector<std::string> calls;

private:
    static std::string entry(const OpenEntry &e)
    {
        return std::to_string(e.Node) + ":" + std::to_string(e.TotalCost);
    }
    static std::string entries(std::span<const OpenEntry> list)
    {
        std::string text;
        for (const OpenEntry &e : list)
            text += " " + entry(e);
        return text;
    }
};

using Calls = std::vector<std::string>;

TEST(RouteSearchObserverTest, AWholeSearchShowsTheSortsItMakes)
{
    TieNetwork network;
    graph::RouteSearch search(network.nodes);
    RecordingObserver observer;
    search.SetObserver(&observer);
    EXPECT_EQ(search.FindRoute(TieNetwork::s, TieNetwork::t), 2);
    // The search ends as soon as T is on the list: that pass is not sorted.
    EXPECT_EQ(
        observer.calls, (Calls { "x 0:0", "b1 0:0 1:162 2:162", "a 2:162 1:162 0:0", "x 1:162" }));

    search.SetObserver(nullptr);
    EXPECT_EQ(search.FindRoute(TieNetwork::t, TieNetwork::s), 2);
    EXPECT_EQ(observer.calls.size(), 4u);
}

TEST(RouteSearchObserverTest, StepByStepEveryPassIsWhole)
{
    TieNetwork network;
    graph::RouteSearch search(network.nodes);
    RecordingObserver observer;
    search.SetObserver(&observer);
    search.ResetSearch(TieNetwork::s, TieNetwork::t);
    ASSERT_TRUE(search.Searching());
    search.ExpandNode();
    EXPECT_EQ(search.OpenList().size(), 2u);
    ASSERT_TRUE(search.Searching());
    search.ExpandNode();
    EXPECT_FALSE(search.Searching());
    EXPECT_TRUE(search.TargetFound());
    EXPECT_EQ(search.HopCount(), 2);
    EXPECT_EQ(search.RouteList(), (std::vector<int32_t> { TieNetwork::t, TieNetwork::a }));
    EXPECT_EQ(observer.calls,
        (Calls { "x 0:0", "b1 0:0 1:162 2:162", "a 2:162 1:162 0:0", "x 1:162",
            "b2 2:162 1:162 3:162", "a 3:162 1:162 2:162" }));
    EXPECT_EQ(search.Predecessor(TieNetwork::t), TieNetwork::a);
    EXPECT_EQ(search.PathCost(TieNetwork::t), 162);
    EXPECT_EQ(search.Estimate(TieNetwork::t), 0);
    EXPECT_TRUE(search.Closed(TieNetwork::a));
    EXPECT_TRUE(search.Reached(TieNetwork::b));
    EXPECT_FALSE(search.Closed(TieNetwork::b));
}

class RouteSearchTest : public testing::TestWithParam<NetworkCase>
{ };

TEST_P(RouteSearchTest, FindsTheSameRouteAsTheStepByStepSearchForEveryPair)
{
    NodeList nodes = GetParam().make();
    reference::SearchState state;
    graph::RouteSearch search(nodes);
    const auto count = static_cast<int32_t>(nodes.size());
    std::vector<std::vector<std::vector<int32_t>>> routes(count);
    for (int32_t s = 0; s < count; ++s) {
        routes[s].resize(count);
        for (int32_t t = 0; t < count; ++t) {
            if (s == t)
                continue;
            const std::vector<int32_t> &expected = routes[s][t]
                = referenceRoute(nodes, state, s, t);
            ASSERT_EQ(search.FindRoute(s, t), static_cast<int32_t>(expected.size()))
                << s << " -> " << t;
            ASSERT_EQ(search.RouteList(), expected) << s << " -> " << t;
        }
    }
    // The same searches run target by target, with the estimates worked out once per target.
    for (int32_t t = 0; t < count; ++t) {
        std::vector<int32_t> column(static_cast<size_t>(count) * 2, -1);
        search.HopCountsTo(t, column.data(), 2);
        for (int32_t s = 0; s < count; ++s)
            ASSERT_EQ(column[s * 2], static_cast<int32_t>(routes[s][t].size())) << s << " -> " << t;
        const int32_t lastStart = t == count - 1 ? count - 2 : count - 1;
        ASSERT_EQ(search.RouteList(), routes[lastStart][t]) << lastStart << " -> " << t;
    }
}

// The open list as the step-by-step search holds it, as (node, TotalCost) pairs.
std::vector<std::pair<int32_t, int32_t>> referenceList(const reference::SearchState &state)
{
    std::vector<std::pair<int32_t, int32_t>> list;
    for (const graph::TNode *n : state.OpenList)
        list.emplace_back(n->Number, n->TotalCost);
    return list;
}

std::vector<std::pair<int32_t, int32_t>> engineList(std::span<const OpenEntry> open)
{
    std::vector<std::pair<int32_t, int32_t>> list;
    for (const OpenEntry &e : open)
        list.emplace_back(e.Node, e.TotalCost);
    return list;
}

// Driven pass by pass, the engine holds the same open list as the step-by-step search after
// every pass, with the same costs and predecessors on it, also for a target it cannot reach.
TEST_P(RouteSearchTest, StepByStepMatchesTheReferencePassForPass)
{
    NodeList nodes = GetParam().make();
    const auto count = static_cast<int32_t>(nodes.size());
    // In the larger networks every seventh start is enough.
    const int32_t startStep = count > 80 ? 7 : 1;
    graph::RouteSearch search(nodes);
    reference::SearchState state;
    for (int32_t s = 0; s < count; s += startStep)
        for (int32_t t = 0; t < count; ++t) {
            if (s == t)
                continue;
            state.SearchStart = nodes[s].get();
            state.SearchTarget = nodes[t].get();
            state.TargetFound = false;
            reference::ResetSearch(state, nodes);
            state.OpenList.push_back(state.SearchStart);
            search.ResetSearch(s, t);
            for (int32_t pass = 0; !state.OpenList.empty() && !state.TargetFound; ++pass) {
                ASSERT_TRUE(search.Searching()) << s << " -> " << t << " pass " << pass;
                graph::TNode *p = state.OpenList.back();
                p->Closed = true;
                reference::ExpandNode(state, nodes, *p);
                graph::ListSort(state.OpenList, reference::CompareByTotalCost);
                state.OpenList.erase(std::find(state.OpenList.begin(), state.OpenList.end(), p));
                search.ExpandNode();
                ASSERT_EQ(engineList(search.OpenList()), referenceList(state))
                    << s << " -> " << t << " pass " << pass;
                for (const graph::TNode *n : state.OpenList) {
                    ASSERT_EQ(search.PathCost(n->Number), n->PathCost);
                    ASSERT_EQ(search.Estimate(n->Number), n->Estimate);
                    ASSERT_EQ(search.Predecessor(n->Number), n->Predecessor->Number);
                }
            }
            ASSERT_FALSE(search.Searching()) << s << " -> " << t;
            ASSERT_EQ(search.TargetFound(), state.TargetFound);
        }
}

TEST_P(RouteSearchTest, AnalysisGivesTheTableAndStateOfTheStepByStepSearch)
{
    NodeList referenceNodes = GetParam().make();
    graph::SearchPair referencePair;
    graph::AnalysisDisplay display;
    const graph::ResultTable expected
        = reference::AnalyseStepByStep(referenceNodes, referencePair, display);
    for (const int jobs : { 1, 3 }) {
        NodeList nodes = GetParam().make();
        graph::SearchPair pair;
        EXPECT_EQ(graph::AnalyseReachability(nodes, pair, display, { ",", jobs }), expected)
            << "jobs " << jobs;
        for (size_t i = 0; i < nodes.size(); ++i)
            EXPECT_EQ(nodes[i]->ReachCounts.back(), referenceNodes[i]->ReachCounts.back());
        EXPECT_EQ(pair.SearchStart->Number, referencePair.SearchStart->Number);
        EXPECT_EQ(pair.SearchTarget->Number, referencePair.SearchTarget->Number);
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, RouteSearchTest, testing::ValuesIn(networkCases()),
    [](const auto &info) { return info.param.name; });

} // namespace
