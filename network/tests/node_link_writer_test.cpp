#include "network/node_link_reader.h"
#include "network/node_link_writer.h"
#include "network/random_networks.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Links = std::vector<int32_t>;
using Point = std::pair<int32_t, int32_t>;

// Nodes centred at the points, joined pair by pair in the order given.
graph::NodeList joined(const std::vector<Point> &centres, const std::vector<Point> &joins)
{
    graph::NodeList nodes;
    for (const auto &[x, y] : centres)
        graph::AddNode(nodes, x, y);
    for (const auto &[a, b] : joins)
        graph::Connect(nodes, a, b);
    return nodes;
}

std::string written(const graph::NodeList &nodes)
{
    std::ostringstream out;
    network::WriteNodeLink(out, nodes);
    return out.str();
}

TEST(NodeLinkWriterTest, WritesAnUndirectedMultigraphWithTheCentres)
{
    EXPECT_EQ(written(joined({ { 100, 50 }, { -5, 7 } }, { { 1, 0 } })),
        R"({"directed": false, "multigraph": true, "graph": {}, "nodes": [)"
        R"({"id": 0, "x": 100, "y": 50}, {"id": 1, "x": -5, "y": 7}], )"
        R"("links": [{"source": 1, "target": 0}]})"
        "\n");
}

TEST(NodeLinkWriterTest, WritesTheCellsUnderGraphAndReadsThemBack)
{
    const graph::NodeList nodes = joined({ { 1, 2 } }, {});
    const network::CellValues cells { 255, std::nullopt, 0, 17 };
    std::ostringstream out;
    network::WriteNodeLink(out, nodes, &cells);
    EXPECT_EQ(out.str(),
        R"({"directed": false, "multigraph": true, "graph": {"cells": [255, null, 0, 17]}, )"
        R"("nodes": [{"id": 0, "x": 1, "y": 2}], "links": []})"
        "\n");
    network::NodeLinkLimits limits;
    limits.ReadCells = true;
    const network::NodeLinkResult read = network::ReadNodeLink(out.str(), limits);
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.Cells, cells);
    EXPECT_EQ(read.Nodes.size(), 1u);
}

// Nodes centred at the points and joined in the order given, or a generated network.
struct RoundTripCase
{
    const char *name;
    std::vector<Point> centres;
    std::vector<Point> joins;
    std::function<graph::NodeList()> generate = {};
};

void PrintTo(const RoundTripCase &c, std::ostream *os) { *os << c.name; }

constexpr int32_t kMaxCentre = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinCentre = std::numeric_limits<int32_t>::min() + graph::kHalfSide;

const RoundTripCase kRoundTrips[] = {
    { "NoNodes", {}, {} },
    { "NodesWithoutLinks", { { 5, 5 }, { -3, 7 } }, {} },
    { "PairJoinedTwice", { { 0, 0 }, { 10, 0 }, { 20, 0 } }, { { 0, 1 }, { 1, 2 }, { 1, 0 } } },
    // Sorted by their ends, these joins would give node 0 the list 1, 2 instead of 2, 1.
    { "JoinsNoSortGivesBack", { { 0, 0 }, { 10, 0 }, { 20, 0 } },
        { { 1, 2 }, { 0, 2 }, { 0, 1 } } },
    { "JoinsInterleavedOverFourNodes", { { 0, 0 }, { 10, 0 }, { 0, 10 }, { 10, 10 } },
        { { 2, 3 }, { 0, 3 }, { 1, 2 }, { 0, 1 }, { 3, 1 }, { 0, 2 }, { 3, 2 } } },
    { "CentresAtThe32BitEdges", { { kMaxCentre, kMinCentre }, { kMinCentre, 0 } }, { { 0, 1 } } },
    { "LatticeWithPairsJoinedTwice", {}, {}, [] { return network::LatticeNetwork(8, 6, 20, 5); } },
    { "BenchmarkNetwork", {}, {}, [] { return network::BenchmarkNetwork(200); } },
};

class RoundTripTest : public testing::TestWithParam<RoundTripCase>
{ };

TEST_P(RoundTripTest, ReadsBackTheSameNodesAndLinkLists)
{
    const RoundTripCase &c = GetParam();
    const graph::NodeList nodes = c.generate ? c.generate() : joined(c.centres, c.joins);
    const network::NodeLinkResult read = network::ReadNodeLink(written(nodes));
    ASSERT_EQ(read.Error, "");
    ASSERT_EQ(read.Nodes.size(), nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE("node " + std::to_string(i));
        EXPECT_EQ(read.Nodes[i]->Number, nodes[i]->Number);
        EXPECT_EQ(read.Nodes[i]->Left, nodes[i]->Left);
        EXPECT_EQ(read.Nodes[i]->Top, nodes[i]->Top);
        EXPECT_EQ(read.Nodes[i]->CentreX, nodes[i]->CentreX);
        EXPECT_EQ(read.Nodes[i]->CentreY, nodes[i]->CentreY);
        EXPECT_EQ(read.Nodes[i]->Links, nodes[i]->Links);
    }
}

INSTANTIATE_TEST_SUITE_P(NodeLinkWriter, RoundTripTest, testing::ValuesIn(kRoundTrips),
    [](const auto &info) { return std::string(info.param.name); });

// Link lists set by hand, as no sequence of joins could leave them.
struct RefusedCase
{
    const char *name;
    std::vector<Links> lists;
    std::string message;
};

void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

graph::NodeList withLists(const std::vector<Links> &lists)
{
    graph::NodeList nodes;
    for (const Links &links : lists) {
        graph::AddNode(nodes, 10 * static_cast<int32_t>(nodes.size()), 0);
        nodes.back()->Links = links;
    }
    return nodes;
}

const std::string kNoOrder = "no order of joins gives these link lists: ";

const RefusedCase kRefused[] = {
    { "LinkToMissingNode", { { 1 }, { 0, 5 } }, "node 1 links to node 5, which does not exist" },
    { "NegativeLink", { { -1 } }, "node 0 links to node -1, which does not exist" },
    { "SelfLink", { { 1, 0 }, { 0 } }, "node 0 links to itself" },
    { "OneEndOnly", { { 1 }, {} },
        kNoOrder + "node 0 lists node 1 next, but node 1 lists no more links" },
    { "TwiceAtOneEndOnceAtTheOther", { { 1, 1 }, { 0 } },
        kNoOrder + "node 0 lists node 1 next, but node 1 lists no more links" },
    { "OrdersInACircle", { { 1, 2 }, { 2, 0 }, { 0, 1 } },
        kNoOrder + "node 0 lists node 1 next, but node 1 lists node 2 next" },
};

class RefusedTest : public testing::TestWithParam<RefusedCase>
{ };

TEST_P(RefusedTest, IsRefusedWithItsMessageAndNothingWritten)
{
    const RefusedCase &c = GetParam();
    std::ostringstream out;
    try {
        network::WriteNodeLink(out, withLists(c.lists));
        ADD_FAILURE() << "written: " << out.str();
    } catch (const std::invalid_argument &error) {
        EXPECT_EQ(error.what(), c.message);
    }
    EXPECT_EQ(out.str(), "");
}

INSTANTIATE_TEST_SUITE_P(NodeLinkWriter, RefusedTest, testing::ValuesIn(kRefused),
    [](const auto &info) { return std::string(info.param.name); });

std::string scratchPath(const char *name)
{
    return testing::TempDir() + "velmora_node_link_writer_" + name + "_" + std::to_string(getpid())
        + ".json";
}

TEST(NodeLinkWriterTest, WritesAFileThatReadsBack)
{
    const std::string path = scratchPath("written");
    network::WriteNodeLinkFile(path, joined({ { 1, 2 }, { 3, 4 } }, { { 0, 1 } }));
    const network::NodeLinkResult read = network::ReadNodeLinkPath(path);
    std::remove(path.c_str());
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.Nodes[1]->Links, Links { 0 });
}

TEST(NodeLinkWriterTest, LeavesNoFileForARefusedNetwork)
{
    const std::string path = scratchPath("refused");
    EXPECT_THROW(network::WriteNodeLinkFile(path, withLists({ { 1 }, {} })), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(NodeLinkWriterTest, NamesAFileThatCannotBeWritten)
{
    try {
        network::WriteNodeLinkFile("/nonexistent/network.json", joined({ { 1, 2 } }, {}));
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "/nonexistent/network.json: cannot be written");
    }
}

} // namespace
