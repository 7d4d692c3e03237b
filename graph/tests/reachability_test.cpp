#include "graph/reachability.h"

#include <gtest/gtest.h>

namespace {

using graph::NodeList;
using graph::ResultTable;

std::vector<std::string> texts(const graph::ResultRow &row)
{
    std::vector<std::string> all { row.Caption };
    for (int32_t i = 0; i < row.TextCount(); ++i)
        all.emplace_back(row.Text(i));
    return all;
}

std::vector<std::string> captions(const ResultTable &table)
{
    std::vector<std::string> all;
    for (const auto &column : table.Columns)
        all.push_back(column.Caption);
    return all;
}

// Records the display hooks in the order the analysis calls them.
class RecordingDisplay : public graph::AnalysisDisplay
{
public:
    void DrawEdges() override { calls += "E"; }
    void ShowTotalLabel(graph::TNode &node) override
    {
        calls += "L" + std::to_string(node.Number) + "=" + std::to_string(node.ReachCounts.back());
    }
    void DrawNumber(graph::TNode &node) override { calls += "N" + std::to_string(node.Number); }

    std::string calls;
};

class ReachabilityTest : public testing::Test
{
protected:
    void addNode(int32_t x, int32_t y) { graph::AddNode(nodes, x, y); }
    void connect(int32_t a, int32_t b) { graph::Connect(nodes, a, b); }
    ResultTable analyse(const std::string &separator = ",")
    {
        return graph::AnalyseReachability(nodes, state, display, { separator });
    }

    NodeList nodes;
    graph::SearchState state;
    RecordingDisplay display;
};

TEST_F(ReachabilityTest, ChainGivesMatrixTotalsAveragesAndLabels)
{
    addNode(100, 100);
    addNode(200, 100);
    addNode(300, 100);
    connect(0, 1);
    connect(1, 2);
    const ResultTable table = analyse();
    using V = std::vector<std::string>;
    EXPECT_EQ(captions(table), (V { "von - nach ->", "0", "1", "2", "Summe", "dLänge" }));
    using A = graph::Alignment;
    std::vector<A> alignments;
    for (const auto &column : table.Columns)
        alignments.push_back(column.Align);
    EXPECT_EQ(
        alignments, (std::vector<A> { A::Left, A::Left, A::Left, A::Left, A::Centre, A::Centre }));
    ASSERT_EQ(table.Rows.size(), 4u);
    EXPECT_EQ(texts(table.Rows[0]), (V { "0", "0", "1", "2", "3", "1,5" }));
    EXPECT_EQ(texts(table.Rows[1]), (V { "1", "1", "0", "1", "2", "1" }));
    EXPECT_EQ(texts(table.Rows[2]), (V { "2", "2", "1", "0", "3", "1,5" }));
    EXPECT_EQ(texts(table.Rows[3]), (V { "", "-", "-", "-", "8", "1,33" }));
    EXPECT_EQ(display.calls, "EEL0=3N0EEL1=2N1EEL2=3N2");
    for (const auto &node : nodes)
        EXPECT_EQ(node->ReachCounts.size(), 4u);
    EXPECT_EQ(state.SearchStart, nodes[2].get());
    EXPECT_EQ(state.SearchTarget, nodes[1].get());
    EXPECT_TRUE(state.TargetFound);
    EXPECT_EQ(state.RouteList, (std::vector<graph::TNode *> { nodes[1].get() }));

    EXPECT_EQ(texts(analyse(".").Rows[3]), (V { "", "-", "-", "-", "8", "1.33" }));
}

TEST_F(ReachabilityTest, RunningTwiceGivesTheSameTableAndTotals)
{
    addNode(100, 100);
    addNode(200, 100);
    addNode(300, 150);
    connect(0, 1);
    connect(1, 2);
    connect(1, 2); // joined twice: no hop count changes
    const ResultTable first = analyse();
    const std::string firstCalls = display.calls;
    display.calls.clear();
    EXPECT_EQ(analyse(), first);
    EXPECT_EQ(display.calls, firstCalls);
    EXPECT_EQ(texts(first.Rows[3]).back(), "1,33");
}

TEST_F(ReachabilityTest, UnlinkedNodeHasZerosThatDoNotCountAsReach)
{
    addNode(100, 100);
    addNode(200, 100);
    addNode(300, 300);
    connect(0, 1);
    const ResultTable table = analyse();
    using V = std::vector<std::string>;
    EXPECT_EQ(texts(table.Rows[0]), (V { "0", "0", "1", "0", "1", "1" }));
    EXPECT_EQ(texts(table.Rows[2]), (V { "2", "0", "0", "0", "0", "0" }));
    EXPECT_EQ(texts(table.Rows[3]), (V { "", "-", "-", "-", "2", "1" }));
}

TEST_F(ReachabilityTest, TwoUnlinkedNodes)
{
    addNode(100, 100);
    addNode(200, 100);
    const ResultTable table = analyse();
    using V = std::vector<std::string>;
    EXPECT_EQ(texts(table.Rows[0]), (V { "0", "0", "0", "0", "0" }));
    EXPECT_EQ(texts(table.Rows[1]), (V { "1", "0", "0", "0", "0" }));
    EXPECT_EQ(texts(table.Rows[2]), (V { "", "-", "-", "0", "0" }));
    EXPECT_FALSE(state.TargetFound);
}

TEST_F(ReachabilityTest, FewerThanTwoNodesRunNoSearchAndLeaveTheTotalsRowOnly)
{
    using V = std::vector<std::string>;
    ResultTable table = analyse();
    EXPECT_EQ(captions(table), (V { "von - nach ->" }));
    ASSERT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(texts(table.Rows[0]), (V { "", "0", "0" }));

    addNode(100, 100);
    table = analyse();
    EXPECT_EQ(captions(table), (V { "von - nach ->" }));
    EXPECT_EQ(texts(table.Rows[0]), (V { "", "-", "0", "0" }));
    EXPECT_TRUE(nodes[0]->ReachCounts.empty());
    EXPECT_EQ(display.calls, "");
}

TEST_F(ReachabilityTest, EightTargetsAddingUpToElevenAverage137)
{
    // A tree: five neighbours one hop away, three more two hops away.
    addNode(250, 200);
    for (int i = 0; i < 5; ++i) {
        addNode(250 + 60 * (i - 2), 120);
        connect(0, i + 1);
    }
    for (int i = 0; i < 3; ++i) {
        addNode(250 + 60 * (i - 1), 40);
        connect(i + 2, i + 6);
    }
    const ResultTable table = analyse();
    EXPECT_EQ(table.Rows[0].Text(9), "11");
    EXPECT_EQ(table.Rows[0].Text(10), "1,37");
}

struct AverageCase
{
    int64_t total, reach;
    const char *separator;
    const char *expected;
};

void PrintTo(const AverageCase &c, std::ostream *os) { *os << c.total << "/" << c.reach; }

class FormatAverageTest : public testing::TestWithParam<AverageCase>
{ };

TEST_P(FormatAverageTest, RoundsAgainstTheDoubleNearestAHundredth)
{
    const AverageCase &c = GetParam();
    EXPECT_EQ(graph::FormatAverage(c.total, c.reach, c.separator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatAverageTest,
    testing::Values(AverageCase { 11, 8, ",", "1,37" }, // 1.375 is not treated as a half
        AverageCase { 15, 8, ",", "1,87" }, AverageCase { 3, 2, ",", "1,5" },
        AverageCase { 4, 3, ",", "1,33" }, AverageCase { 8, 6, ",", "1,33" },
        AverageCase { 2, 3, ",", "0,67" }, AverageCase { 1, 1, ",", "1" },
        AverageCase { 0, 0, ",", "0" }, AverageCase { 7, 0, ",", "0" },
        AverageCase { 0, 5, ",", "0" }, AverageCase { 1, 8, ",", "0,12" },
        AverageCase { 1, 200, ",", "0" }, AverageCase { 3, 200, ",", "0,01" },
        AverageCase { 1, 201, ",", "0" }, AverageCase { 1234567, 10, ",", "123456,7" },
        AverageCase { 4, 3, ".", "1.33" },
        // The rounded doubles need 15 significant digits, not the shortest form that reads
        // back exactly: 7/5 rounds to 1.4000000000000001 and 5/6 to 0.83000000000000007.
        AverageCase { 7, 5, ",", "1,4" }, AverageCase { 5, 6, ",", "0,83" },
        AverageCase { 4, 3, "\xe2\x80\x9a",
            "1\xe2\x80\x9a"
            "33" }));

} // namespace
