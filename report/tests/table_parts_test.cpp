// The merge of parts in-process, where its copy of the rows can be reached.

#include "report/table_parts.h"

#include "graph/reachability.h"
#include "graph/route_search.h"
#include "network/network_digest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

graph::NodeList square()
{
    graph::NodeList nodes;
    graph::AddNode(nodes, 0, 0);
    graph::AddNode(nodes, 100, 0);
    graph::AddNode(nodes, 100, 100);
    graph::AddNode(nodes, 0, 100);
    for (int32_t i = 0; i < 4; ++i)
        graph::Connect(nodes, i, (i + 1) % 4);
    return nodes;
}

std::string part(const graph::NodeList &nodes, int32_t first, int32_t last)
{
    graph::HopMatrixOptions options;
    options.FirstRow = first;
    options.RowCount = last - first + 1;
    std::ostringstream text;
    EXPECT_TRUE(report::WritePart(graph::BuildHopMatrix(graph::RouteSearch(nodes), options),
        network::NetworkDigest(nodes), text));
    return text.str();
}

std::string table(graph::NodeList &nodes)
{
    graph::SearchPair pair;
    graph::AnalysisDisplay display;
    return graph::TableText(graph::AnalyseReachability(nodes, pair, display, { ".", 1 }));
}

// The copy of the rows is what the table is made from, so a change to it after the parts were
// checked is a failure, never a table of other counts.
TEST(PartMergeTest, ChangedCopyFailsTheMerge)
{
    graph::NodeList nodes = square();
    std::stringstream scratch;
    report::PartMerge merge(scratch);
    std::istringstream low(part(nodes, 0, 1)), high(part(nodes, 2, 3));
    ASSERT_TRUE(merge.Add("high", high));
    ASSERT_TRUE(merge.Add("low", low));
    ASSERT_EQ(merge.Check(), "");

    std::stringstream whole;
    std::istringstream again(part(nodes, 0, 3));
    report::PartMerge untouched(whole);
    ASSERT_TRUE(untouched.Add("whole", again));
    std::ostringstream merged;
    const report::MergeResult good = untouched.Write(".", merged);
    EXPECT_EQ(good.Error + good.Failure, "");
    EXPECT_EQ(merged.str(), table(nodes));

    // The high rows were copied first; a hop count of 1 there becomes 3.
    std::string copy = scratch.str();
    const size_t one = copy.find('\1');
    ASSERT_NE(one, std::string::npos);
    copy[one] = '\3';
    scratch.str(copy);
    std::ostringstream out;
    const report::MergeResult result = merge.Write(".", out);
    EXPECT_EQ(result.Error, "");
    EXPECT_EQ(result.Failure, "the copy of the parts' rows changed while they were merged");
}

} // namespace
