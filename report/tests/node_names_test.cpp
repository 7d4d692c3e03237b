// Nodes found by their numbers and ids, as the analyser's --trace, the window's --route and
// Python name them.

#include "report/node_names.h"

#include "network/network_file.h"
#include "network/node_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// 7 and "7" are two ids; "2" is a string id that is also a node's number.
const std::vector<network::NodeId> kMixedIds { int64_t { 7 }, std::string("7"), std::string("a"),
    int64_t { -4 }, std::string("2") };
const std::vector<network::NodeId> kPositionIds { int64_t { 0 }, int64_t { 1 }, int64_t { 2 } };

struct NameCase
{
    const char *name;
    const std::vector<network::NodeId> *ids;
    std::string text;
    int32_t node, other;
};

void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }

class NamedNodeTest : public testing::TestWithParam<NameCase>
{ };

TEST_P(NamedNodeTest, FindsByIdFirstThenByNumber)
{
    const NameCase &c = GetParam();
    const network::NodeIndex index(*c.ids);
    const report::NamedNodes found = report::FindNamedNode(c.text, index);
    EXPECT_EQ(found.Node, c.node);
    EXPECT_EQ(found.Other, c.other);
}

INSTANTIATE_TEST_SUITE_P(Names, NamedNodeTest,
    testing::Values(NameCase { "Number", &kMixedIds, "1", 1, -1 },
        // Ids come before numbers: "2" is node 4's id.
        NameCase { "StringIdBeforeNumber", &kMixedIds, "2", 4, -1 },
        NameCase { "StringId", &kMixedIds, "a", 2, -1 },
        NameCase { "NegativeIntegerId", &kMixedIds, "-4", 3, -1 },
        NameCase { "IntegerAndStringId", &kMixedIds, "7", 0, 1 },
        NameCase { "NoDigitsBeyondTheId", &kMixedIds, "07", -1, -1 },
        NameCase { "NumberBeyondTheNodes", &kMixedIds, "5", -1, -1 },
        NameCase { "Nothing", &kMixedIds, "", -1, -1 },
        NameCase { "Position", &kPositionIds, "2", 2, -1 },
        NameCase { "LeadingZeroIsANumber", &kPositionIds, "02", 2, -1 },
        NameCase { "BeyondThePositions", &kPositionIds, "3", -1, -1 }),
    [](const testing::TestParamInfo<NameCase> &info) { return info.param.name; });

TEST(NodeTest, FindsAnIdThenAPosition)
{
    const network::NodeIndex index(kMixedIds);
    EXPECT_EQ(report::FindNode(int64_t { 7 }, index), 0);
    EXPECT_EQ(report::FindNode(std::string("7"), index), 1);
    EXPECT_EQ(report::FindNode(int64_t { 4 }, index), 4);
    EXPECT_EQ(report::FindNode(int64_t { 5 }, index), -1);
    EXPECT_EQ(report::FindNode(int64_t { -1 }, index), -1);
    // A string is an id alone, never a position.
    EXPECT_EQ(report::FindNode(std::string("1"), index), -1);
}

struct TraceCase
{
    const char *name;
    const std::vector<network::NodeId> *ids; // null: count nodes whose ids are their numbers
    int32_t count;
    std::string start, target;
    int32_t foundStart, foundTarget;
    std::string error;
};

void PrintTo(const TraceCase &c, std::ostream *os) { *os << c.name; }

class TracePairTest : public testing::TestWithParam<TraceCase>
{ };

TEST_P(TracePairTest, FindsBothOrSaysWhy)
{
    const TraceCase &c = GetParam();
    const report::TracePair pair = c.ids
        ? report::FindTracePair(c.start, c.target, network::NodeIndex(*c.ids))
        : report::FindTracePair(c.start, c.target, c.count);
    EXPECT_EQ(pair.Error, c.error);
    EXPECT_EQ(pair.Start, c.foundStart);
    EXPECT_EQ(pair.Target, c.foundTarget);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TracePairTest,
    testing::Values(TraceCase { "ByIds", &kMixedIds, 0, "a", "-4", 2, 3, "" },
        TraceCase { "ByNumbers", nullptr, 5, "0", "4", 0, 4, "" },
        // "2" is node 4's id, and 4 is its number.
        TraceCase { "SameNode", &kMixedIds, 0, "2", "4", 2, 4,
            "--trace: the start and the target are the same node" },
        TraceCase { "TwoNodes", &kMixedIds, 0, "0", "7", 0, 7,
            "--trace: 7 could be node 0 (id 7) or node 1 (id \"7\"); give its number" },
        TraceCase { "NoSuchId", &kMixedIds, 0, "b", "0", -1, 0,
            "--trace: the network has no node b, by number (0 to 4) or by id" },
        TraceCase { "NoSuchPosition", &kPositionIds, 0, "0", "9", 0, 9,
            "--trace: the network has no node 9 (its nodes are 0 to 2)" },
        TraceCase { "NoNodes", nullptr, 0, "0", "1", 0, 1,
            "--trace: the network has no node 0 (its nodes are none)" }),
    [](const testing::TestParamInfo<TraceCase> &info) { return info.param.name; });

// A trace counts in numbers: its first line says which nodes they are, where an id is not the
// number, and is left out where both are, as in every file the window writes.
TEST(TraceHeadingTest, NamesBothNodesWhereAnIdIsNotItsNumber)
{
    EXPECT_EQ(report::TraceHeading(kMixedIds, 2, 3), "from 2 (id \"a\") to 3 (id -4)\n");
    EXPECT_EQ(report::TraceHeading({ int64_t { 0 }, std::string("1") }, 0, 1),
        "from 0 (id 0) to 1 (id \"1\")\n");
    EXPECT_EQ(report::TraceHeading(kPositionIds, 2, 0), "");
    EXPECT_EQ(report::TraceHeading({ int64_t { 5 }, int64_t { 1 }, int64_t { 2 } }, 1, 2), "");
}

} // namespace
