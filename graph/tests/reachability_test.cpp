/*
 * Checks the reachability analysis as a whole: the table of hop counts, the order of the display
 * hooks, and the counts and search pair it leaves in the caller's objects. Tabled networks run
 * through one body that analyses the same nodes with a comma, with a point and with the
 * step-by-step search, so results left by one run must not disturb the next. Separate tests cover
 * repeated runs, a larger tree and the formatting of averages.
 */
#include "graph/reachability.h"

#include "graph/reference/step_by_step_search.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using graph::NodeList;
using graph::ResultTable;

// Puts the caption in front of the texts so that one comparison covers a whole row.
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
        // Reads the last count as the node's total, so the analysis must have appended the total
        // before it calls this hook.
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
        return graph::AnalyseReachability(nodes, pair, display, { separator });
    }

    // googletest builds a new fixture for each test, so the nodes, the pair and the recorded calls
    // start out empty.
    NodeList nodes;
    graph::SearchPair pair;
    RecordingDisplay display;
};

using Texts = std::vector<std::string>;

struct AnalysisCase
{
    const char *name;
    std::vector<std::pair<int32_t, int32_t>> centres;
    std::vector<std::pair<int32_t, int32_t>> links;
    Texts captions;
    std::vector<Texts> rows; // caption first, then the texts, under a German separator
    // One E for each search from a start, then the label with its total and the number. Two
    // unlinked nodes give "EL0=0N0EL1=0N1": one search each, both totals 0.
    const char *displayCalls;
};

void PrintTo(const AnalysisCase &c, std::ostream *os) { *os << c.name; }

// Takes the fixture's helpers and adds the parameter, so the tabled cases and the plain tests
// share the same set-up.
class AnalysisCaseTest : public ReachabilityTest, public testing::WithParamInterface<AnalysisCase>
{ };

TEST_P(AnalysisCaseTest, GivesTheTableTheHooksAndTheStateLeftBehind)
{
    const AnalysisCase &c = GetParam();
    for (const auto &[x, y] : c.centres)
        addNode(x, y);
    for (const auto &[a, b] : c.links)
        connect(a, b);
    const auto count = static_cast<int32_t>(nodes.size());
    const ResultTable table = analyse();

    EXPECT_EQ(captions(table), c.captions);
    for (size_t i = 0; i < table.Columns.size(); ++i) {
        // The last two columns, sum and average, exist only from two nodes on; below that the
        // caption column stands alone and is left-aligned.
        const bool summary = count >= 2 && i + 2 >= table.Columns.size();
        EXPECT_EQ(
            table.Columns[i].Align, summary ? graph::Alignment::Centre : graph::Alignment::Left)
            << "column " << i;
    }
    // Has to stop the test on a mismatch, because the loops below index both lists by the same
    // row.
    ASSERT_EQ(table.Rows.size(), c.rows.size());
    for (size_t r = 0; r < c.rows.size(); ++r)
        EXPECT_EQ(texts(table.Rows[r]), c.rows[r]) << "row " << r;
    // Compared before the next analysis, which would append its own calls to the same string.
    EXPECT_EQ(display.calls, c.displayCalls);
    // One count for each target plus the total at the end; with fewer than two nodes nothing is
    // stored.
    for (const auto &node : nodes)
        EXPECT_EQ(node->ReachCounts.size(), count >= 2 ? size_t(count + 1) : 0u);
    if (count >= 2) {
        // The pair keeps the last search: the last start with the last target other than itself.
        // For three nodes that is 2 to 1.
        EXPECT_EQ(pair.SearchStart, nodes[count - 1].get());
        EXPECT_EQ(pair.SearchTarget, nodes[count - 2].get());
    }

    // A point separator changes the averages and nothing else.
    const ResultTable pointTable = analyse(".");
    for (size_t r = 0; r < c.rows.size(); ++r) {
        Texts expected = c.rows[r];
        for (std::string &text : expected)
            std::replace(text.begin(), text.end(), ',', '.');
        EXPECT_EQ(texts(pointTable.Rows[r]), expected) << "row " << r;
    }

    // The step-by-step search gives the same table.
    graph::SearchPair referencePair;
    graph::AnalysisDisplay quiet;
    // Compared with the comma table, since the step-by-step analysis is given no separator here.
    EXPECT_EQ(graph::reference::AnalyseStepByStep(nodes, referencePair, quiet), table);
}

// In "chain", node 0 reaches two nodes with 1 + 2 = 3 hops, an average of 1,5. The totals row
// divides all hops by all reached pairs, 8 / 6 = 1,33, and does not average the row averages. In
// "unlinked_node" only the pairs 0-1 and 1-0 count, so the total is 2 / 2 = 1.
INSTANTIATE_TEST_SUITE_P(Networks, AnalysisCaseTest,
    testing::Values(
        AnalysisCase { "chain", { { 100, 100 }, { 200, 100 }, { 300, 100 } },
            { { 0, 1 }, { 1, 2 } }, { "von - nach ->", "0", "1", "2", "Summe", "dLänge" },
            { { "0", "0", "1", "2", "3", "1,5" }, { "1", "1", "0", "1", "2", "1" },
                { "2", "2", "1", "0", "3", "1,5" }, { "", "-", "-", "-", "8", "1,33" } },
            "EEL0=3N0EEL1=2N1EEL2=3N2" },
        // Its zeros do not count as reach, in its own row or in the others.
        AnalysisCase { "unlinked_node", { { 100, 100 }, { 200, 100 }, { 300, 300 } }, { { 0, 1 } },
            { "von - nach ->", "0", "1", "2", "Summe", "dLänge" },
            { { "0", "0", "1", "0", "1", "1" }, { "1", "1", "0", "0", "1", "1" },
                { "2", "0", "0", "0", "0", "0" }, { "", "-", "-", "-", "2", "1" } },
            "EEL0=1N0EEL1=1N1EEL2=0N2" },
        AnalysisCase { "two_unlinked_nodes", { { 100, 100 }, { 200, 100 } }, {},
            { "von - nach ->", "0", "1", "Summe", "dLänge" },
            { { "0", "0", "0", "0", "0" }, { "1", "0", "0", "0", "0" },
                { "", "-", "-", "0", "0" } },
            "EL0=0N0EL1=0N1" },
        // Fewer than two nodes run no search: the totals row's texts have no columns.
        AnalysisCase { "no_nodes", {}, {}, { "von - nach ->" }, { { "", "0", "0" } }, "" },
        AnalysisCase {
            "one_node", { { 100, 100 } }, {}, { "von - nach ->" }, { { "", "-", "0", "0" } }, "" }),
    [](const testing::TestParamInfo<AnalysisCase> &info) { return info.param.name; });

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
    // The recorder only appends, so without this the second run's calls would follow the first's.
    display.calls.clear();
    EXPECT_EQ(analyse(), first);
    EXPECT_EQ(display.calls, firstCalls);
    // Row 3 is the totals row, after the three starts.
    EXPECT_EQ(texts(first.Rows[3]).back(), "1,33");
}

TEST_F(ReachabilityTest, EightTargetsAddingUpToElevenAverage137)
{
    // A tree: five neighbours one hop away, three more two hops away.
    addNode(250, 200);
    for (int i = 0; i < 5; ++i) {
        addNode(250 + 60 * (i - 2), 120);
        connect(0, i + 1);
    }
    // Hangs nodes 6, 7 and 8 on nodes 2, 3 and 4, which puts them two hops from node 0.
    for (int i = 0; i < 3; ++i) {
        addNode(250 + 60 * (i - 1), 40);
        connect(i + 2, i + 6);
    }
    const ResultTable table = analyse();
    // Texts 0 to 8 are the nine targets, so 9 is the sum, 5 * 1 + 3 * 2 = 11, and 10 the average,
    // 11 / 8 = 1.375.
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

// Exact halves go down here: 15 / 8 = 1.875 gives 1,87 and 3 / 200 = 0.015 gives 0,01, where
// rounding halves to even would give 1,88 and 0,02. Trailing zeros are dropped, and a reach of 0
// gives "0" instead of a division by zero. The last case shows that a separator may be several
// bytes long; its expected text is split into two literals because a hex escape would otherwise
// take the digits 33 as part of itself.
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
