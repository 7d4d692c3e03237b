#include "graph/fast_route_search.h"
#include "graph/list_sort.h"
#include "graph/open_list_sort.h"
#include "graph/reachability.h"
#include "graph/route_search.h"
#include "network/random_networks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <utility>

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

// The open list's sort against the quicksort it stands for, run with the search's own
// comparison on real nodes: the order of the nodes must be the same, equal costs included.

std::vector<int32_t> quicksortOrder(const std::vector<int32_t> &costs)
{
    std::vector<graph::TNode> nodes(costs.size());
    std::vector<graph::TNode *> list;
    for (size_t i = 0; i < costs.size(); ++i) {
        nodes[i].TotalCost = costs[i];
        nodes[i].Number = static_cast<int32_t>(i);
        list.push_back(&nodes[i]);
    }
    graph::ListSort(list, graph::CompareByTotalCost);
    std::vector<int32_t> order;
    for (const graph::TNode *n : list)
        order.push_back(n->Number);
    return order;
}

std::vector<int32_t> openListOrder(const std::vector<int32_t> &costs)
{
    std::vector<graph::OpenEntry> list;
    for (size_t i = 0; i < costs.size(); ++i)
        list.push_back({ costs[i], static_cast<int32_t>(i) });
    graph::SortOpenList(list.data(), static_cast<int32_t>(list.size()));
    std::vector<int32_t> order;
    for (const graph::OpenEntry &e : list)
        order.push_back(e.Node);
    return order;
}

// Lists in non-increasing order are not sorted but have their runs of equal costs permuted:
// every way of cutting up to 13 entries into runs.
TEST(OpenListSortTest, ListsAlreadyInOrderComeOutAsTheQuicksortLeavesThem)
{
    for (int32_t count = 1; count <= 13; ++count) {
        for (uint32_t cuts = 0; cuts < (1u << (count - 1)); ++cuts) {
            std::vector<int32_t> costs { 1000 };
            for (int32_t i = 1; i < count; ++i)
                costs.push_back(costs.back() - static_cast<int32_t>((cuts >> (i - 1)) & 1));
            ASSERT_EQ(openListOrder(costs), quicksortOrder(costs))
                << count << " entries, runs cut at " << cuts;
        }
    }
}

// Every way that up to six costs can compare with each other, in every arrangement: this covers
// the short ranges that are finished without partitioning, alone and inside longer ranges.
TEST(OpenListSortTest, EveryPatternOfUpToSixCostsComesOutAsFromTheQuicksort)
{
    for (int32_t count = 1; count <= 6; ++count) {
        int32_t lists = 1;
        for (int32_t i = 0; i < count; ++i)
            lists *= count;
        for (int32_t code = 0; code < lists; ++code) {
            std::vector<int32_t> costs;
            for (int32_t i = 0, rest = code; i < count; ++i, rest /= count)
                costs.push_back(rest % count);
            ASSERT_EQ(openListOrder(costs), quicksortOrder(costs)) << count << " costs, " << code;
        }
    }
}

struct SortShape
{
    const char *name;
    int32_t maxCount;
    int32_t distinctCosts;
    // Turns random costs into the kind of list the search sorts.
    std::function<void(std::vector<int32_t> &, std::mt19937 &)> arrange;
};

void PrintTo(const SortShape &s, std::ostream *os) { *os << s.name; }

void descending(std::vector<int32_t> &costs, size_t count)
{
    std::sort(costs.begin(), costs.begin() + std::min(count, costs.size()), std::greater<>());
}

std::vector<SortShape> sortShapes()
{
    auto leaveAsIs = [](std::vector<int32_t> &, std::mt19937 &) {};
    auto inOrder = [](std::vector<int32_t> &c, std::mt19937 &) { descending(c, c.size()); };
    // The last sort's order with a few new entries after it.
    auto withNewEntries = [](std::vector<int32_t> &c, std::mt19937 &random) {
        descending(c, c.size() - std::min<size_t>(c.size(), random() % 4));
    };
    // The last sort's order with one entry lowered where it stands.
    auto withLoweredEntry = [](std::vector<int32_t> &c, std::mt19937 &random) {
        descending(c, c.size());
        c[random() % c.size()] -= static_cast<int32_t>(random() % 3);
    };
    return {
        { "random_few_costs", 40, 4, leaveAsIs },
        { "random_many_costs", 40, 60, leaveAsIs },
        { "in_order_with_ties", 40, 8, inOrder },
        { "in_order_long_with_ties", 200, 30, inOrder },
        { "in_order_all_equal", 70, 1, inOrder },
        { "new_entries_after_order", 40, 10, withNewEntries },
        { "new_entries_after_long_order", 200, 40, withNewEntries },
        { "entry_lowered_in_order", 40, 10, withLoweredEntry },
    };
}

class OpenListSortShapeTest : public testing::TestWithParam<SortShape>
{ };

TEST_P(OpenListSortShapeTest, GivesTheQuicksortsOrderOfEqualCosts)
{
    const SortShape &shape = GetParam();
    std::mt19937 random(7);
    for (int trial = 0; trial < 3000; ++trial) {
        std::uniform_int_distribution<int32_t> count(1, shape.maxCount);
        std::uniform_int_distribution<int32_t> cost(
            -shape.distinctCosts / 2, shape.distinctCosts - 1 - shape.distinctCosts / 2);
        std::vector<int32_t> costs(count(random));
        for (int32_t &c : costs)
            c = cost(random);
        shape.arrange(costs, random);
        ASSERT_EQ(openListOrder(costs), quicksortOrder(costs)) << "trial " << trial;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OpenListSortShapeTest, testing::ValuesIn(sortShapes()),
    [](const auto &info) { return info.param.name; });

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

TEST(FastRouteSearchWatchTest, ShowsEachOpenListBeforeItIsSorted)
{
    // A and B lie symmetric to the line from S to T and both score 50 + 112; after the first
    // expansion the list is S, A, B, which the sort turns into B, A, S. Expanding A then puts T
    // on the list, and the search ends without another sort.
    NodeList nodes;
    const int32_t s = graph::AddNode(nodes, 100, 100).Number;
    const int32_t a = graph::AddNode(nodes, 100, 50).Number;
    const int32_t b = graph::AddNode(nodes, 100, 150).Number;
    const int32_t t = graph::AddNode(nodes, 200, 100).Number;
    for (const auto &[from, to] : { std::pair { s, a }, { s, b }, { a, t }, { b, t } })
        graph::Connect(nodes, from, to);
    graph::FastRouteSearch search(nodes);
    std::vector<std::vector<int32_t>> seen;
    search.WatchSorts([&](const graph::OpenEntry *list, int32_t count, int32_t inOrderUpTo) {
        std::vector<int32_t> &entry = seen.emplace_back(1, inOrderUpTo);
        for (int32_t i = 0; i < count; ++i)
            entry.insert(entry.end(), { list[i].Node, list[i].TotalCost });
    });
    EXPECT_EQ(search.HopCount(s, t), 2);
    EXPECT_EQ(seen, (std::vector<std::vector<int32_t>> { { 1, s, 0, a, 162, b, 162 } }));

    search.WatchSorts({});
    EXPECT_EQ(search.HopCount(t, s), 2);
    EXPECT_EQ(seen.size(), 1u);
}

class FastRouteSearchTest : public testing::TestWithParam<NetworkCase>
{ };

TEST_P(FastRouteSearchTest, FindsTheSameRouteAsTheStepByStepSearchForEveryPair)
{
    NodeList nodes = GetParam().make();
    graph::SearchState state;
    graph::FastRouteSearch fast(nodes);
    const auto count = static_cast<int32_t>(nodes.size());
    std::vector<std::vector<std::vector<int32_t>>> routes(count);
    for (int32_t s = 0; s < count; ++s) {
        routes[s].resize(count);
        for (int32_t t = 0; t < count; ++t) {
            if (s == t)
                continue;
            const std::vector<int32_t> &expected = routes[s][t] = literalRoute(nodes, state, s, t);
            ASSERT_EQ(fast.HopCount(s, t), static_cast<int32_t>(expected.size()))
                << s << " -> " << t;
            ASSERT_EQ(fast.LastRoute(), expected) << s << " -> " << t;
        }
    }
    // The same searches run target by target, with the estimates worked out once per target.
    for (int32_t t = 0; t < count; ++t) {
        std::vector<int32_t> column(static_cast<size_t>(count) * 2, -1);
        fast.HopCountsTo(t, column.data(), 2);
        for (int32_t s = 0; s < count; ++s)
            ASSERT_EQ(column[s * 2], static_cast<int32_t>(routes[s][t].size())) << s << " -> " << t;
        const int32_t lastStart = t == count - 1 ? count - 2 : count - 1;
        ASSERT_EQ(fast.LastRoute(), routes[lastStart][t]) << lastStart << " -> " << t;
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
