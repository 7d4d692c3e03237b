/*
 * Checks the basic operations on a node list: rounded distance, adding, moving, linking and
 * clearing. Distances come from a table and are measured in both directions. The node tests each
 * start with an empty list and read the fields directly, since bounds, centre, number and links
 * must stay consistent with one another after every operation.
 */
#include "graph/Node.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using graph::NodeList;

struct DistanceCase
{
    const char *name;
    int32_t x1, y1, x2, y2;
    int32_t expected;
};

void PrintTo(const DistanceCase &c, std::ostream *os) { *os << c.name; }

class DistanceTest : public testing::TestWithParam<DistanceCase>
{ };

// Rounding goes to the nearest whole number: the root of 8, about 2.83, gives 3, and the root of
// 5, about 2.24, gives 2.
TEST_P(DistanceTest, RoundsEuclideanLengthAndIsSymmetric)
{
    const DistanceCase &c = GetParam();
    EXPECT_EQ(graph::Distance(c.x1, c.y1, c.x2, c.y2), c.expected);
    EXPECT_EQ(graph::Distance(c.x2, c.y2, c.x1, c.y1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DistanceTest,
    testing::Values(DistanceCase { "pythagorean", 0, 0, 3, 4, 5 },
        DistanceCase { "root2_rounds_down", 0, 0, 1, 1, 1 },
        DistanceCase { "root5_rounds_down", 0, 0, 1, 2, 2 },
        DistanceCase { "root8_rounds_up", 0, 0, 2, 2, 3 },
        DistanceCase { "same_point", 7, -3, 7, -3, 0 },
        DistanceCase { "negative", -5, -5, 5, 5, 14 },
        DistanceCase { "axis", 10, 10, 10, 110, 100 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DistanceTest, BeyondThirtyTwoBitsWrapsInsteadOfBeingUndefined)
{
    // 2^32 - 1 apart: the rounded length 4294967295 wraps to -1.
    EXPECT_EQ(graph::Distance(INT32_MIN, 0, INT32_MAX, 0), -1);
}

TEST(NodeTest, AddNodeCentresTheSquareAndNumbersInOrder)
{
    NodeList nodes;
    const graph::TNode &first = graph::AddNode(nodes, 100, 100);
    EXPECT_EQ(first.Left, 90);
    EXPECT_EQ(first.Top, 90);
    EXPECT_EQ(first.Width, 20);
    EXPECT_EQ(first.Height, 20);
    EXPECT_EQ(first.CentreX, 100);
    EXPECT_EQ(first.CentreY, 100);
    EXPECT_EQ(first.Number, 0);
    EXPECT_TRUE(first.Links.empty());
    EXPECT_TRUE(first.ReachCounts.empty());

    // The square reaches 10 to each side of its centre, so a centre at 5 puts the edges at -5:
    // they are not held at zero.
    const graph::TNode &second = graph::AddNode(nodes, 5, 5);
    EXPECT_EQ(second.Left, -5);
    EXPECT_EQ(second.Top, -5);
    EXPECT_EQ(second.CentreX, 5);
    EXPECT_EQ(second.CentreY, 5);
    EXPECT_EQ(second.Number, 1);
}

TEST(NodeTest, MoveNodeKeepsCentreOnBounds)
{
    NodeList nodes;
    graph::TNode &node = graph::AddNode(nodes, 100, 100);
    // The arguments are the new centre, neither a corner nor an offset: -30 gives Left = -30 - 10
    // = -40.
    graph::MoveNode(node, -30, 450);
    EXPECT_EQ(node.Left, -40);
    EXPECT_EQ(node.Top, 440);
    EXPECT_EQ(node.CentreX, -30);
    EXPECT_EQ(node.CentreY, 450);
}

TEST(NodeTest, ConnectJoinsBothWaysKeepsRepeatsAndIgnoresSelf)
{
    NodeList nodes;
    for (int i = 0; i < 3; ++i)
        graph::AddNode(nodes, 10 * i, 0);
    graph::Connect(nodes, 0, 2);
    graph::Connect(nodes, 1, 1);
    graph::Connect(nodes, 2, 0);
    graph::Connect(nodes, 1, 0);
    // Each call appends the other end to both lists. 0-2 and then 2-0 give node 0 the entries 2,
    // 2, and 1-0 adds the 1; the call 1-1 leaves no entry anywhere.
    EXPECT_EQ(nodes[0]->Links, (std::vector<int32_t> { 2, 2, 1 }));
    EXPECT_TRUE(nodes[1]->Links == (std::vector<int32_t> { 0 }));
    EXPECT_EQ(nodes[2]->Links, (std::vector<int32_t> { 0, 0 }));
}

TEST(NodeTest, ClearEmptiesAndNumberingStartsAgain)
{
    NodeList nodes;
    graph::AddNode(nodes, 1, 1);
    graph::AddNode(nodes, 2, 2);
    graph::Clear(nodes);
    EXPECT_TRUE(nodes.empty());
    // Links and searches use numbers as indexes into the list, so a cleared list has to begin at 0
    // again.
    EXPECT_EQ(graph::AddNode(nodes, 3, 3).Number, 0);
}

} // namespace
