#include "graph/reference/step_by_step_search.h"

#include "graph/list_sort.h"
#include "graph/route_search.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using graph::NodeList;
using graph::TNode;
using graph::reference::SearchState;
namespace reference = graph::reference;

class StepByStepSearchTest : public testing::Test
{
protected:
    int32_t addNode(int32_t x, int32_t y) { return graph::AddNode(nodes, x, y).Number; }
    void connect(int32_t a, int32_t b) { graph::Connect(nodes, a, b); }
    TNode *node(int32_t i) { return nodes[i].get(); }

    // The first step of a search by hand: the start on the list, closed and expanded.
    void expandStart(int32_t start, int32_t target)
    {
        state.SearchStart = node(start);
        state.SearchTarget = node(target);
        reference::ResetSearch(state, nodes);
        state.OpenList.push_back(node(start));
        node(start)->Closed = true;
        reference::ExpandNode(state, nodes, *node(start));
    }

    std::vector<TNode *> search(int32_t start, int32_t target)
    {
        state.SearchStart = node(start);
        state.SearchTarget = node(target);
        reference::FindRoute(state, nodes);
        return state.RouteList;
    }

    NodeList nodes;
    SearchState state;
};

struct RouteCase
{
    const char *name;
    std::vector<std::pair<int32_t, int32_t>> centres;
    std::vector<std::pair<int32_t, int32_t>> links;
    int32_t start, target;
    std::vector<int32_t> route; // target first, back to the node after the start
};

void PrintTo(const RouteCase &c, std::ostream *os) { *os << c.name; }

class RouteCaseTest : public StepByStepSearchTest, public testing::WithParamInterface<RouteCase>
{ };

// Each case runs through the step-by-step search and the engine, which must agree.
TEST_P(RouteCaseTest, FindsTheRouteFromTheTargetBack)
{
    const RouteCase &c = GetParam();
    for (const auto &[x, y] : c.centres)
        addNode(x, y);
    for (const auto &[a, b] : c.links)
        connect(a, b);
    std::vector<TNode *> expected;
    for (const int32_t n : c.route)
        expected.push_back(node(n));
    EXPECT_EQ(search(c.start, c.target), expected);
    EXPECT_EQ(state.TargetFound, !c.route.empty());
    if (c.route.empty()) {
        EXPECT_TRUE(state.OpenList.empty());
    }

    graph::RouteSearch engine(nodes);
    EXPECT_EQ(engine.FindRoute(c.start, c.target), static_cast<int32_t>(c.route.size()));
    EXPECT_EQ(engine.RouteList(), c.route);
    EXPECT_EQ(engine.TargetFound(), !c.route.empty());
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteCaseTest,
    testing::Values(
        // The first expansion adds nothing and the list empties.
        RouteCase { "start_without_links", { { 100, 100 }, { 200, 100 } }, {}, 0, 1, {} },
        // Found during the first expansion.
        RouteCase { "direct_link", { { 100, 100 }, { 200, 100 } }, { { 0, 1 } }, 0, 1, { 1 } },
        RouteCase { "chain", { { 0, 0 }, { 100, 0 }, { 200, 0 }, { 300, 0 } },
            { { 0, 1 }, { 1, 2 }, { 2, 3 } }, 0, 3, { 3, 2, 1 } },
        RouteCase { "target_in_another_part", { { 0, 0 }, { 50, 0 }, { 300, 0 }, { 350, 0 } },
            { { 0, 1 }, { 2, 3 } }, 0, 3, {} }),
    [](const testing::TestParamInfo<RouteCase> &info) { return info.param.name; });

TEST_F(StepByStepSearchTest, UnsetStartReturnsAtOnce)
{
    addNode(0, 0);
    state.TargetFound = true;
    state.SearchTarget = node(0);
    reference::FindRoute(state, nodes);
    EXPECT_TRUE(state.TargetFound);
}

TEST_F(StepByStepSearchTest, StopsWhenTargetIsPutOnTheListButFinishesTheExpansion)
{
    // The start's links are the target, then another node: the target is found in the first
    // expansion, the other link is still scored, and the list is sorted once more.
    const int32_t s = addNode(100, 100), t = addNode(200, 100), a = addNode(100, 160);
    connect(s, t);
    connect(s, a);
    EXPECT_EQ(search(s, t), (std::vector<TNode *> { node(t) }));
    EXPECT_EQ(node(a)->PathCost, 60);
    EXPECT_EQ(node(a)->Estimate, 117); // sqrt(100^2 + 60^2) = 116.6
    EXPECT_EQ(node(a)->TotalCost, 177);
    EXPECT_EQ(node(a)->Predecessor, node(s));
    EXPECT_FALSE(node(t)->Closed);
    EXPECT_EQ(state.OpenList, (std::vector<TNode *> { node(a), node(t) }));
}

TEST_F(StepByStepSearchTest, EqualTotalCostsAreOrderedByTheListSort)
{
    // A and B lie symmetric to the line from S to T, so both score 50 + 112.
    const int32_t s = addNode(100, 100), a = addNode(100, 50), b = addNode(100, 150),
                  t = addNode(200, 100);
    connect(s, a);
    connect(s, b);
    connect(a, t);
    connect(b, t);
    expandStart(s, t);
    ASSERT_EQ(state.OpenList, (std::vector<TNode *> { node(s), node(a), node(b) }));
    EXPECT_EQ(node(a)->TotalCost, node(b)->TotalCost);
    graph::ListSort(state.OpenList, reference::CompareByTotalCost);
    EXPECT_EQ(state.OpenList, (std::vector<TNode *> { node(b), node(a), node(s) }));

    // So A, the last entry once S is gone, is expanded next and the route runs through it.
    EXPECT_EQ(search(s, t), (std::vector<TNode *> { node(t), node(a) }));
}

TEST_F(StepByStepSearchTest, SecondLinkToTheSameNeighbourOnlySetsPredecessorAgain)
{
    const int32_t s = addNode(0, 0), a = addNode(30, 40), t = addNode(300, 0);
    connect(s, a);
    connect(s, a);
    expandStart(s, t);
    EXPECT_EQ(state.OpenList, (std::vector<TNode *> { node(s), node(a) }));
    EXPECT_EQ(node(a)->PathCost, 50);
    EXPECT_EQ(node(a)->Predecessor, node(s));
}

TEST_F(StepByStepSearchTest, NeighbourOnTheListKeepsTheShorterOfTwoWays)
{
    // The target is off the network so that nothing stops early. N is reached from P (cost
    // 50) and from Q (cost 100 + 50): the longer way is put back, the equal one is taken.
    const int32_t p = addNode(0, 0), q = addNode(0, 100), n = addNode(0, 50),
                  t = addNode(1000, 1000);
    connect(p, n);
    connect(q, n);
    state.SearchTarget = node(t);
    reference::ResetSearch(state, nodes);
    node(q)->PathCost = 100;
    reference::ExpandNode(state, nodes, *node(p));
    const int32_t total = node(n)->TotalCost;
    reference::ExpandNode(state, nodes, *node(q));
    EXPECT_EQ(node(n)->PathCost, 50);
    EXPECT_EQ(node(n)->TotalCost, total);
    EXPECT_EQ(node(n)->Predecessor, node(p));

    node(q)->PathCost = 0;
    reference::ExpandNode(state, nodes, *node(q));
    EXPECT_EQ(node(n)->PathCost, 50);
    EXPECT_EQ(node(n)->Predecessor, node(q));

    // A strictly shorter way replaces all three costs and the predecessor.
    const int32_t estimate = node(n)->Estimate;
    node(p)->PathCost = -30;
    reference::ExpandNode(state, nodes, *node(p));
    EXPECT_EQ(node(n)->PathCost, 20);
    EXPECT_EQ(node(n)->Estimate, estimate);
    EXPECT_EQ(node(n)->TotalCost, 20 + estimate);
    EXPECT_EQ(node(n)->Predecessor, node(p));
}

TEST_F(StepByStepSearchTest, CostsFollowTheNodesWhereTheyAreNow)
{
    const int32_t s = addNode(0, 0), a = addNode(100, 0), b = addNode(0, 100),
                  t = addNode(100, 100);
    connect(s, a);
    connect(s, b);
    connect(a, t);
    connect(b, t);
    graph::MoveNode(*node(a), 100, -300); // the way through A is now much longer
    EXPECT_EQ(search(s, t), (std::vector<TNode *> { node(t), node(b) }));
    graph::MoveNode(*node(a), 60, 40);
    graph::MoveNode(*node(b), -300, 100);
    EXPECT_EQ(search(s, t), (std::vector<TNode *> { node(t), node(a) }));
}

TEST_F(StepByStepSearchTest, ResetClearsSearchFieldsButNotPredecessor)
{
    addNode(0, 0);
    TNode &n = *node(0);
    n.TotalCost = n.PathCost = n.Estimate = 5;
    n.Closed = true;
    n.Predecessor = &n;
    state.OpenList.push_back(&n);
    state.RouteList.push_back(&n);
    reference::ResetSearch(state, nodes);
    EXPECT_EQ(n.TotalCost, 0);
    EXPECT_EQ(n.PathCost, 0);
    EXPECT_EQ(n.Estimate, 0);
    EXPECT_FALSE(n.Closed);
    EXPECT_EQ(n.Predecessor, &n);
    EXPECT_TRUE(state.OpenList.empty());
    EXPECT_TRUE(state.RouteList.empty());
}

} // namespace
