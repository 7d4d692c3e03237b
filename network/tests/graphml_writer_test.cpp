// What the GraphML writer refuses, before it writes a byte: ids that GraphML would write alike,
// and characters that XML cannot carry at all. Either would give a file that Velmora refuses and
// that other tools read otherwise.

#include "graph/Node.h"
#include "network/graphml_writer.h"
#include "network/network_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Ids = std::vector<network::NodeId>;

graph::NodeList threeNodes()
{
    graph::NodeList nodes;
    graph::AddNode(nodes, 10, 10);
    graph::AddNode(nodes, 50, 10);
    graph::AddNode(nodes, 90, 10);
    graph::Connect(nodes, 0, 1);
    return nodes;
}

TEST(GraphMLWriterRefusalTest, RefusesIdsItCannotWriteApart)
{
    const struct
    {
        Ids ids;
        std::string message;
    } cases[] = {
        { { int64_t { 7 }, std::string("a"), std::string("7") },
            "nodes 0 and 2 have the ids 7 and \"7\", which GraphML writes alike; save them as "
            "node-link JSON (.json), which keeps them apart" },
        { { std::string("a\xEF\xBF\xBE"), int64_t { 1 }, int64_t { 2 } },
            "the id of node 0 holds U+FFFE, which GraphML cannot carry" },
        { { int64_t { 0 }, int64_t { 1 }, std::string("\xEF\xBF\xBFz") },
            "the id of node 2 holds U+FFFF, which GraphML cannot carry" },
    };
    for (const auto &c : cases) {
        std::ostringstream out;
        try {
            network::WriteGraphML(out, threeNodes(), nullptr, &c.ids);
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument &refused) {
            EXPECT_EQ(refused.what(), c.message);
        }
        EXPECT_EQ(out.str(), "");
    }
}

// Characters beside those, U+FFFD and U+FFEF among them, are written and read back.
TEST(GraphMLWriterRefusalTest, WritesTheCharactersNextToThoseAndReadsThemBack)
{
    const Ids ids { std::string("\xEF\xBF\xBD"), std::string("\xEF\xBF\xAF"), int64_t { 70 } };
    std::ostringstream out;
    network::WriteGraphML(out, threeNodes(), nullptr, &ids);
    const network::NetworkFileResult read = network::ReadNetwork(out.str());
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.Network.Ids,
        (Ids { std::string("\xEF\xBF\xBD"), std::string("\xEF\xBF\xAF"), std::string("70") }));
}

} // namespace
