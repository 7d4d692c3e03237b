/*
 * Checks which node-link JSON the reader accepts, what nodes, links and cells it makes of it, and
 * the exact message it gives when it refuses. Small helpers wrap a fragment in an otherwise
 * well-formed document, so that only the fragment can be at fault. The refusal tables are joined
 * by badInputs() into one parameterised suite, which expects the whole message and an empty
 * result. Accepted input goes through ReadNodeLink, often by way of read(), or through
 * ReadNetwork, and the d3 cases take both routes and compare them. The last tests read from an
 * open file, a path and a pipe, and check the size limit on a file and a pipe.
 */
#include "network/node_link_reader.h"

#include "network/network_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Links = std::vector<int32_t>;

// Takes a depth of at least 2: at 1 the member "deep" would have no value, and at 0 the string
// length would wrap round. nested(64) is one object around 63 arrays.
std::string nested(int depth)
{
    // The top-level object is one level; the rest are arrays inside an ignored member.
    return R"({"nodes": [], "links": [], "deep": )" + std::string(depth - 1, '[')
        + std::string(depth - 1, ']') + "}";
}

// Limits low enough for a short input to go one beyond. The inputs with too many nodes or links
// must themselves stay within 200 bytes, or the size message would come in place of theirs.
network::NodeLinkLimits smallLimits()
{
    network::NodeLinkLimits limits;
    limits.MaxBytes = 200;
    limits.MaxNodes = 2;
    limits.MaxLinks = 1;
    return limits;
}

// One refused input. Rows that leave out the last member are read with the default limits.
struct BadInputCase
{
    // Becomes the end of the test's name, so it must be letters, digits or underscores, and unique
    // among all the tables that badInputs() joins.
    const char *name;
    std::string input;
    // The whole of the error, compared for equality: a reworded message in the reader needs the
    // same change here.
    std::string message;
    network::NodeLinkLimits limits = {};
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const BadInputCase &c, std::ostream *os) { *os << c.name; }

// A member without the braces around it, so that a test can put the links before or after the
// nodes.
const char *const kTwoNodes = R"("nodes": [{"id": 0, "x": 1, "y": 1}, {"id": 1, "x": 2, "y": 2}])";

std::string withLinks(const std::string &links)
{
    // The first operand must be a std::string, since two character pointers cannot be added.
    return std::string("{") + kTwoNodes + R"(, "links": [)" + links + "]}";
}

std::string withNode(const std::string &node)
{
    // The fragment follows a valid node 0, so what is wrong with it is reported at nodes[1]. It
    // may hold several nodes, separated by commas.
    return R"({"nodes": [{"id": 0, "x": 1, "y": 1}, )" + node + R"(], "links": []})";
}

// As d3's force layout takes them: nodes without ids, links by position.
std::string withIndexLinks(const std::string &links)
{
    // The nodes have centres so that a missing x or y is not the error found, and names so that a
    // link by name can be shown to find nothing.
    return R"({"nodes": [{"name": "a", "x": 1, "y": 1}, {"name": "b", "x": 2, "y": 2}], )"
           R"("links": [)"
        + links + "]}";
}

// Byte positions in the messages count from 1: in {"nodes": [} the stray brace is the 12th byte.
// For a number beyond a double the position is that of its last digit, as in byte 27 for 1e400.
// Where several things are wrong the message pins which one is reported: with the ids "a", 7, 7,
// "a" it is the second 7, at nodes[2], and not the later "a".
const BadInputCase kBadInputs[] = {
    { "Empty", "",
        "not JSON at the end of the input: syntax error while parsing value - unexpected end of "
        "input; expected '[', '{', or a literal" },
    { "SyntaxError", R"({"nodes": [})",
        "not JSON at byte 12: syntax error while parsing value - unexpected '}'; expected '[', "
        "'{', or a literal" },
    { "Truncated", R"({"nodes": [{"id": 0)",
        "not JSON at the end of the input: syntax error while parsing object - unexpected end of "
        "input; expected '}'" },
    { "BrokenUtf8", "{\"graph\": \"\xff\"}",
        "not JSON at byte 12: syntax error while parsing value - invalid string: ill-formed UTF-8 "
        "byte" },
    { "TrailingText", R"({"nodes": [], "links": []} x)",
        "text after the end of the top-level object at byte 28" },
    { "TrailingObject", R"({"nodes": [], "links": []}{})",
        "text after the end of the top-level object at byte 27" },
    { "NumberBeyondDouble", R"({"nodes":[{"id":0,"x":1e400}]})",
        "at byte 27: the number 1e400 is beyond the range of a double, which this reader cannot "
        "take" },
    { "NumberBeyondDoubleInIgnoredKey", R"({"graph": {"w": -1e400}, "nodes": [], "links": []})",
        "at byte 22: the number -1e400 is beyond the range of a double, which this reader cannot "
        "take" },
    { "TopLevelArray", "[]", "the top level must be an object, found an array" },
    { "TopLevelNumber", "5", "the top level must be an object, found a number" },
    { "NodesMissing", R"({"links": []})", "nodes: missing" },
    { "LinksMissing", R"({"nodes": []})", "links: missing (edges is accepted in its place)" },
    { "NodesNotArray", R"({"nodes": {}, "links": []})",
        "nodes: expected an array, found an object" },
    { "LinksNotArray", R"({"nodes": [], "edges": null})", "edges: expected an array, found null" },
    { "NodeNotObject", R"({"nodes": [[0, 1, 1]], "links": []})",
        "nodes[0]: expected an object, found an array" },
    { "LinkToMissingNode", withLinks(R"({"source": 0, "target": 1}, {"source": 1, "target": 2})"),
        "links[1].target: there is no node 2" },
    { "LinkBeforeMissingNode",
        std::string(R"({"links": [{"source": 5, "target": 0}], )") + kTwoNodes + "}",
        "links[0].source: there is no node 5" },
    { "NegativeLinkEnd", withLinks(R"({"source": -1, "target": 0})"),
        "links[0].source: there is no node -1" },
    { "LinkEndMissing", withLinks(R"({"source": 0})"), "links[0].target: missing" },
    // Ids are strings or integers, and an integer is not the string of its digits.
    { "LinkEndAsString", withLinks(R"({"source": "0", "target": 1})"),
        "links[0].source: there is no node \"0\"" },
    { "LinkToMissingName",
        withLinks(R"({"source": 0, "target": 1}, {"source": 1, "target": "Paris"})"),
        "links[1].target: there is no node \"Paris\"" },
    { "LinkEndFractional", withLinks(R"({"source": 0.5, "target": 1})"),
        "links[0].source: expected a string or an integer, found 0.5" },
    { "LinkEndAsArray", withLinks(R"({"source": 0, "target": [1]})"),
        "links[0].target: expected a string or an integer, found an array" },
    // d3 replaces a link's ends by the node objects; those name a node by id or index only.
    { "LinkEndAsObjectWithoutIdOrIndex", withLinks(R"({"source": 0, "target": {"name": "b"}})"),
        "links[0].target.index: missing" },
    { "LinkEndObjectIdUnknown", withLinks(R"({"source": {"id": "b", "index": 1}, "target": 0})"),
        "links[0].source.id: there is no node \"b\"" },
    { "LinkEndObjectIndexOutOfRange",
        withLinks(R"({"source": {"index": 0}, "target": {"name": "c", "index": 2}})"),
        "links[0].target.index: there is no node 2" },
    { "LinkEndObjectIndexFractional", withLinks(R"({"source": {"index": 0.5}, "target": 1})"),
        "links[0].source.index: expected an integer, found 0.5" },
    { "LinkEndObjectIndexAsString", withLinks(R"({"source": {"index": "0"}, "target": 1})"),
        "links[0].source.index: expected an integer, found a string" },
    { "LinkEndObjectIdAsArray", withLinks(R"({"source": {"id": [0]}, "target": 1})"),
        "links[0].source.id: expected a string or an integer, found an array" },
    { "LinkEndObjectIndexTwice", withLinks(R"({"source": {"index": 0, "index": 1}, "target": 1})"),
        "links[0].source.index: given twice" },
    // Without ids a node is its position, not its name.
    { "IndexOutOfRange",
        withIndexLinks(R"({"source": 0, "target": 1}, {"source": 1, "target": 2})"),
        "links[1].target: there is no node 2" },
    { "LinkByNameWithoutIds", withIndexLinks(R"({"source": "a", "target": 1})"),
        "links[0].source: there is no node \"a\"" },
    { "IdAfterNodesWithout",
        R"({"nodes": [{"x": 1, "y": 1}, {"x": 1, "y": 1}, {"id": 2, "x": 1, "y": 1}], "links": []})",
        "nodes[0].id: missing" },
    { "NoCentreWithoutIds", R"({"nodes": [{"name": "Myriel"}], "links": []})",
        "nodes[0]: no x and y (velmora-analyze --layout lays such a network out)" },
    { "RepeatedId",
        R"({"nodes": [{"id": "a", "x": 1, "y": 1}, {"id": 7, "x": 1, "y": 1}, )"
        R"({"id": 7, "x": 1, "y": 1}, {"id": "a", "x": 1, "y": 1}], "links": []})",
        "nodes[2].id: 7 is also the id of nodes[1]" },
    { "RepeatedIdAfterItsLinks",
        R"({"links": [{"source": "b", "target": "a"}], "nodes": [{"id": "a", "x": 1, "y": 1}, )"
        R"({"id": "b", "x": 1, "y": 1}, {"id": "a", "x": 2, "y": 2}]})",
        "nodes[2].id: \"a\" is also the id of nodes[0]" },
    { "DirectedNotBoolean", R"({"directed": 0, "nodes": [], "links": []})",
        "directed: expected true or false, found a number" },
    { "NodesTwice", R"({"nodes": [], "links": [], "nodes": []})", "nodes: given twice" },
    { "LinksAndEdges", R"({"nodes": [], "links": [], "edges": []})",
        "links and edges: only one of them may be given" },
    { "TooDeep", nested(65),
        "the input nests arrays and objects deeper than the limit of 64 levels" },
    { "TooLarge", std::string(201, ' '), "the input is larger than the limit of 200 bytes",
        smallLimits() },
    { "TooManyNodes", withNode(R"({"id": 1, "x": 1, "y": 1}, {"id": 2, "x": 1, "y": 1})"),
        "nodes: more than the limit of 2 nodes", smallLimits() },
    { "TooManyLinks", withLinks(R"({"source": 0, "target": 1}, {"source": 1, "target": 0})"),
        "links: more than the limit of 1 links", smallLimits() },
};

// The second of two nodes, and what the message says of it after "nodes[1].".
struct BadNodeCase
{
    // Shares one suite with the names in the other tables, so it must differ from all of them.
    const char *name;
    // Goes through withNode(), so its id must not be 0 unless a repeated id is what the row is
    // about.
    const char *node;
    // Given without the "nodes[1]." that badInputs() puts before it.
    const char *message;
};

// The range cases lie one step outside: 2147483648 is one above the largest 32-bit integer and
// 9223372036854775808 one above the largest 64-bit one. A number of 30 digits is quoted by its
// first 24 and three dots. The centre -2147483639 fits by itself, but the square's edge 10 below
// it would be -2147483649, which does not. That row writes the bound as a literal, so it also
// fails if kCentreBound changes.
const BadNodeCase kBadNodes[] = {
    { "IdMissing", R"({"x": 1, "y": 1})", "id: missing" },
    { "XMissing", R"({"id": 1, "y": 1})", "x: missing" },
    { "YMissing", R"({"id": 1, "x": 1})", "y: missing" },
    { "IdFractional", R"({"id": 1.5, "x": 1, "y": 1})",
        "id: expected a string or an integer, found 1.5" },
    { "IdWholeButWrittenAsFraction", R"({"id": 1.0, "x": 1, "y": 1})",
        "id: expected a string or an integer, found 1.0" },
    { "IdAsBoolean", R"({"id": true, "x": 1, "y": 1})",
        "id: expected a string or an integer, found a boolean" },
    { "IdNull", R"({"id": null, "x": 1, "y": 1})",
        "id: expected a string or an integer, found null" },
    { "IdAsObject", R"({"id": {}, "x": 1, "y": 1})",
        "id: expected a string or an integer, found an object" },
    { "IdAsArray", R"({"id": [1], "x": 1, "y": 1})",
        "id: expected a string or an integer, found an array" },
    { "IdBeyond64Bits", R"({"id": 9223372036854775808, "x": 1, "y": 1})",
        "id: 9223372036854775808 does not fit in 64 bits" },
    { "IdGivenTwice", R"({"id": "a", "id": "b", "x": 1, "y": 1})", "id: given twice" },
    { "XFractional", R"({"id": 1, "x": 1.5, "y": 1})", "x: expected an integer, found 1.5" },
    { "YWithExponent", R"({"id": 1, "x": 1, "y": 1e3})", "y: expected an integer, found 1e3" },
    { "XAsObject", R"({"id": 1, "x": {}, "y": 1})", "x: expected an integer, found an object" },
    { "XAbove32Bits", R"({"id": 1, "x": 2147483648, "y": 1})",
        "x: 2147483648 does not fit in 32 bits" },
    { "YBelow32Bits", R"({"id": 1, "x": 1, "y": -2147483649})",
        "y: -2147483649 does not fit in 32 bits" },
    { "XBeyond64Bits", R"({"id": 1, "x": 123456789012345678901234567890, "y": 1})",
        "x: 123456789012345678901234... does not fit in 32 bits" },
    { "SquareCornerBelow32Bits", R"({"id": 1, "x": 1, "y": -2147483639})",
        "y: -2147483639 is below -2130706422, where the node's square or its total label would no "
        "longer fit in 32 bits" },
    { "XGivenTwice", R"({"id": 1, "x": 1, "x": 2, "y": 1})", "x: given twice" },
};

// ReadCells has to be set for the cells to be looked at; without it the bad cells below would be
// passed over and read without an error.
network::NodeLinkLimits readingCells(int64_t maxCells = 1'000'000)
{
    network::NodeLinkLimits limits;
    limits.ReadCells = true;
    limits.MaxCells = maxCells;
    return limits;
}

// The nodes and links are empty but present, so an error can come only from the value of graph.
std::string withGraph(const std::string &graph)
{
    return R"({"graph": )" + graph + R"(, "nodes": [], "links": []})";
}

// The terrain under graph, read when asked for.
struct BadCellsCase
{
    const char *name;
    const char *graph;
    // The full message, unlike that of BadNodeCase; badInputs() adds nothing to it.
    const char *message;
};

// The index in a message is that of the first bad cell: in [null, "7"] the null is a valid cell,
// so the string at 1 is reported.
const BadCellsCase kBadCells[] = {
    { "CellsNotArray", R"({"cells": 5})", "graph.cells: expected an array, found a number" },
    { "CellsAsObject", R"({"cells": {}})", "graph.cells: expected an array, found an object" },
    { "CellAbove255", R"({"cells": [0, 256]})",
        "graph.cells[1]: expected a colour value from 0 to 255 or null, found 256" },
    { "CellNegative", R"({"cells": [-1]})",
        "graph.cells[0]: expected a colour value from 0 to 255 or null, found -1" },
    { "CellFractional", R"({"cells": [1.5]})",
        "graph.cells[0]: expected a colour value from 0 to 255 or null, found 1.5" },
    { "CellAsString", R"({"cells": [null, "7"]})",
        "graph.cells[1]: expected a colour value from 0 to 255 or null, found a string" },
    { "CellAsArray", R"({"cells": [[]]})",
        "graph.cells[0]: expected a colour value from 0 to 255 or null, found an array" },
    { "CellAsBoolean", R"({"cells": [true]})",
        "graph.cells[0]: expected a colour value from 0 to 255 or null, found a boolean" },
    { "CellBeyond64Bits", R"({"cells": [123456789012345678901234567890]})",
        "graph.cells[0]: expected a colour value from 0 to 255 or null, found "
        "123456789012345678901234..." },
    { "CellsTwice", R"({"cells": [], "cells": []})", "graph.cells: given twice" },
};

// Centres that fit in 32 bits, but whose node square or total label in the window would not.
std::vector<BadInputCase> centresBeyondTheBound()
{
    // The numbers here follow kCentreBound, so these rows stay right if the bound moves; that is
    // why they are built in a function and not written out in a table.
    const std::string bound = std::to_string(network::kCentreBound);
    const std::string why = ", where the node's square or its total label would no longer fit in "
                            "32 bits";
    const std::string justAbove = std::to_string(network::kCentreBound + 1);
    const std::string justBelow = std::to_string(-network::kCentreBound - 1);
    // Takes the centre as text, so that the same string can stand in the input and in the expected
    // message.
    const auto node = [](const std::string &x, const std::string &y) {
        return withNode(R"({"id": 1, "x": )" + x + R"(, "y": )" + y + "}");
    };
    // For -2147483638 the square's edge is at -2147483648, which still fits, so that row is
    // refused for the total label alone. For 2147483647 the square is already too far out. In the
    // last row x is exactly at the bound, which is allowed, so the message must be about y.
    return {
        { "NodeSquareBeyond32Bits", node("2147483647", "2147483647"),
            "nodes[1].x: 2147483647 is above " + bound + why },
        { "TotalLabelBeyond32Bits", node("-2147483638", "5"),
            "nodes[1].x: -2147483638 is below -" + bound + why },
        { "XJustAboveTheBound", node(justAbove, "0"),
            "nodes[1].x: " + justAbove + " is above " + bound + why },
        { "XJustBelowTheBound", node(justBelow, "0"),
            "nodes[1].x: " + justBelow + " is below -" + bound + why },
        { "YJustAboveTheBound", node("0", justAbove),
            "nodes[1].y: " + justAbove + " is above " + bound + why },
        { "YJustBelowTheBound", node(bound, justBelow),
            "nodes[1].y: " + justBelow + " is below -" + bound + why },
    };
}

// Brings the tables into one form, adding to each the wrapping document, the message prefix or the
// limits that its rows leave out.
std::vector<BadInputCase> badInputs()
{
    std::vector<BadInputCase> cases(std::begin(kBadInputs), std::end(kBadInputs));
    for (const BadNodeCase &c : kBadNodes)
        cases.push_back({ c.name, withNode(c.node), std::string("nodes[1].") + c.message });
    // The loop variable is not const so that the strings can be moved out; the returned vector
    // lives until the loop ends.
    for (BadInputCase &c : centresBeyondTheBound())
        cases.push_back(std::move(c));
    // These rows need the limits that turn the reading of cells on.
    for (const BadCellsCase &c : kBadCells)
        cases.push_back({ c.name, withGraph(c.graph), c.message, readingCells() });
    // Stands apart from kBadCells because it needs its own limit: three cells where two are
    // allowed.
    cases.push_back({ "TooManyCells", withGraph(R"({"cells": [1, 2, 3]})"),
        "graph.cells: more than the limit of 2 cells", readingCells(2) });
    return cases;
}

class BadInputTest : public testing::TestWithParam<BadInputCase>
{ };

// Many inputs hold a good node before the fault, as those from withNode() do, so the check for no
// nodes shows that a refused input leaves no partial result.
TEST_P(BadInputTest, IsRefusedWithItsMessageAndNoNodes)
{
    const BadInputCase &c = GetParam();
    const network::NodeLinkResult result = network::ReadNodeLink(c.input, c.limits);
    EXPECT_EQ(result.Error, c.message);
    EXPECT_TRUE(result.Nodes.empty());
    EXPECT_FALSE(result.Cells);
}

// The lambda replaces GoogleTest's running numbers by the case names, so a test can be picked by
// name and keeps it when rows are added.
INSTANTIATE_TEST_SUITE_P(NodeLink, BadInputTest, testing::ValuesIn(badInputs()),
    [](const auto &info) { return std::string(info.param.name); });

// Reads text that should be accepted, with the default limits, and hands over its nodes.
graph::NodeList read(const std::string &text)
{
    network::NodeLinkResult result = network::ReadNodeLink(text);
    // Not an ASSERT, which returns without a value and so cannot be used in a function that
    // returns one.
    EXPECT_EQ(result.Error, "");
    // A member of a local is not moved from by itself on return, so the move is written out.
    return std::move(result.Nodes);
}

// Left and Top are the centre less half the square's side: a node at 100, 50 has its corner at 90,
// 40. The bound itself must be accepted in both directions, as the counterpart to the rows one
// step beyond it.
TEST(NodeLinkTest, AddsNodesCentredAtTheirPointsInListOrder)
{
    const std::string bound = std::to_string(network::kCentreBound);
    // Nodes 1 and 2 lie at the bound.
    const graph::NodeList nodes = read(R"({"nodes": [{"id": 0, "x": 100, "y": 50}, )"
        + (R"({"id": 1, "x": -5, "y": -)" + bound + "}, ")
        + (R"({"id": 2, "x": )" + bound + R"(, "y": 0}], "links": []})"));
    // Stops the test here if a node is missing, since the lines below index the list.
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0]->Left, 90);
    EXPECT_EQ(nodes[0]->Top, 40);
    EXPECT_EQ(nodes[1]->Left, -15);
    EXPECT_EQ(nodes[1]->Top, -network::kCentreBound - graph::kHalfSide);
    EXPECT_EQ(nodes[1]->CentreY, -network::kCentreBound);
    EXPECT_EQ(nodes[2]->CentreX, network::kCentreBound);
    EXPECT_EQ(nodes[2]->Number, 2);
}

// Each link adds the other end to both of its nodes, in the order of the links. The link 1-0 gives
// node 1 a 0 and node 0 a 1, then 1-2 and 0-2 append to what is there.
TEST(NodeLinkTest, JoinsLinksBothWaysInListOrder)
{
    const graph::NodeList nodes = read(R"({"nodes": [{"id": 0, "x": 0, "y": 0},
        {"id": 1, "x": 10, "y": 0}, {"id": 2, "x": 20, "y": 0}],
        "links": [{"source": 1, "target": 0}, {"source": 1, "target": 2},
                  {"source": 0, "target": 2}]})");
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0]->Links, (Links { 1, 2 }));
    EXPECT_EQ(nodes[1]->Links, (Links { 0, 2 }));
    // Not sorted: 1 comes first because the link 1-2 stands before 0-2.
    EXPECT_EQ(nodes[2]->Links, (Links { 1, 0 }));
}

// The links 0-1 and 1-0 are two links between the same nodes, so each node lists the other twice.
// The link 1-1 between them leaves no trace; otherwise node 1 would have itself in its list.
TEST(NodeLinkTest, KeepsARepeatedPairTwiceAndDropsASelfLink)
{
    const graph::NodeList nodes = read(withLinks(R"({"source": 0, "target": 1, "key": 0},
        {"source": 1, "target": 1, "key": 0}, {"source": 1, "target": 0, "key": 1})"));
    EXPECT_EQ(nodes[0]->Links, (Links { 1, 1 }));
    EXPECT_EQ(nodes[1]->Links, (Links { 0, 0 }));
}

// With the edges first, their ends name nodes not yet read, so they can be matched only once the
// nodes are known.
TEST(NodeLinkTest, ReadsEdgesInPlaceOfLinksAndLinksBeforeNodes)
{
    const graph::NodeList nodes
        = read(std::string(R"({"edges": [{"source": 0, "target": 1}], )") + kTwoNodes + "}");
    EXPECT_EQ(nodes[0]->Links, Links { 1 });
    EXPECT_EQ(nodes[1]->Links, Links { 0 });
}

// d3's force-layout data, before and after its simulation, and what both entries read it as.
struct D3Case
{
    const char *name;
    std::string text;
    // Nodes without ids are expected to get their positions, 0, 1, 2, as ids.
    std::vector<network::NodeId> ids;
    // Source and target as positions in the node list, even where the text names the nodes by id.
    std::vector<std::pair<int32_t, int32_t>> links;
};

void PrintTo(const D3Case &c, std::ostream *os) { *os << c.name; }

// Each case must have three nodes centred at 10, 20 and 30, 40 and 50, 60, because the test
// compares the coordinates with fixed lists. In the third case the ids and indexes nested inside
// "more" and "id2" must not be taken for those of the link's end, which stays 2. In the last, the
// id "c" wins over index 0 and gives 2, while an end with only index 1 gives 1 although the nodes
// have ids.
const D3Case kD3Cases[] = {
    { "NodesWithoutIdsLinkedByPosition",
        R"({"nodes": [{"name": "Myriel", "group": 1, "x": 10, "y": 20}, {"x": 30, "y": 40},
                      {"name": "Napoleon", "x": 50, "y": 60}],
            "links": [{"source": 1, "target": 0, "value": 1}, {"source": 0, "target": 2}]})",
        { 0, 1, 2 }, { { 1, 0 }, { 0, 2 } } },
    { "EdgesByPositionBeforeTheNodes",
        R"({"edges": [{"source": 2, "target": 1}],
            "nodes": [{"x": 10, "y": 20}, {"x": 30, "y": 40}, {"x": 50, "y": 60}]})",
        { 0, 1, 2 }, { { 2, 1 } } },
    // After the simulation every node has its index, and the links hold copies of the nodes.
    { "LinkEndsAsNodeObjects",
        R"({"nodes": [{"name": "a", "index": 0, "x": 10, "y": 20, "vx": 0.5},
                      {"name": "b", "index": 1, "x": 30, "y": 40, "vx": -0.5},
                      {"name": "c", "index": 2, "x": 50, "y": 60, "vx": 0}],
            "links": [{"source": {"name": "c", "index": 2, "x": 50, "y": 60,
                                  "more": [{"id": 0, "index": 0}], "id2": {"index": 1}},
                       "target": {"index": 0}, "index": 0},
                      {"source": 1, "target": {"index": 2}}]})",
        { 0, 1, 2 }, { { 2, 0 }, { 1, 2 } } },
    // Where the nodes have ids a node object names its node by id, and by position only without.
    { "NodeObjectsByIdOverIndex",
        R"({"links": [{"source": {"id": "c", "index": 0}, "target": {"index": 1}},
                      {"source": {"id": "a"}, "target": "c"}],
            "nodes": [{"id": "a", "x": 10, "y": 20}, {"id": "b", "x": 30, "y": 40},
                      {"id": "c", "x": 50, "y": 60}]})",
        { "a", "b", "c" }, { { 2, 1 }, { 0, 2 } } },
};

class D3Test : public testing::TestWithParam<D3Case>
{ };

// Checks the network form against the table first, then uses it, turned into nodes by ToNodes(),
// as the expected result of the other entry.
TEST_P(D3Test, ReadsNodesAtTheirCentresAndLinksByPosition)
{
    const D3Case &c = GetParam();
    // This local hides the helper read() for the rest of the test.
    const network::NetworkFileResult read = network::ReadNetwork(c.text);
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.Network.Ids, c.ids);
    EXPECT_EQ(read.Network.X, (std::vector<double> { 10, 30, 50 }));
    EXPECT_EQ(read.Network.Y, (std::vector<double> { 20, 40, 60 }));
    EXPECT_EQ(read.Network.Links, c.links);

    const network::NodeLinkResult nodes = network::ReadNodeLink(c.text);
    ASSERT_EQ(nodes.Error, "");
    const graph::NodeList expected = network::ToNodes(read.Network);
    // Keeps the indexing in the loop below within both lists.
    ASSERT_EQ(nodes.Nodes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(nodes.Nodes[i]->CentreX, expected[i]->CentreX) << i;
        EXPECT_EQ(nodes.Nodes[i]->Links, expected[i]->Links) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(NodeLink, D3Test, testing::ValuesIn(kD3Cases),
    [](const auto &info) { return std::string(info.param.name); });

// d3's example data and NetworkX's JSON for d3 of 2011, as those tools wrote them.
struct RealFileCase
{
    const char *name;
    const char *file;
    size_t nodes;
    // Pairs of node positions, source first.
    std::pair<int32_t, int32_t> firstLink, lastLink;
    // The number of links after reading; it must not be 0, as the test looks at the first and the
    // last.
    size_t links;
};

void PrintTo(const RealFileCase &c, std::ostream *os) { *os << c.name; }

const RealFileCase kRealFiles[] = {
    { "D3Miserables", "d3_miserables.json", 77, { 1, 0 }, { 76, 58 }, 254 },
    { "NetworkxForce2011", "networkx_force_2011.json", 11, { 0, 1 }, { 9, 10 }, 16 },
};

class RealFileTest : public testing::TestWithParam<RealFileCase>
{ };

// The file is first read as it is and must fail for want of a centre, then read again from memory
// with a centre put into each node, which must succeed.
TEST_P(RealFileTest, StopsOnlyAtTheMissingCentresAndReadsOnceTheyAreGiven)
{
    const RealFileCase &c = GetParam();
    // The root lies three directories above the test data, and the real files in a directory
    // beside the root.
    const std::string root = std::string(VELMORA_NETWORK_TEST_DATA) + "/../../..";
    const std::string path = root + "/../shared/real-networks/" + c.file;
    EXPECT_EQ(network::ReadNetworkPath(path).Error,
        path + ": nodes[0]: no x and y (velmora-analyze --layout lays such a network out)");

    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    // The extra parentheses around the first argument keep this from being parsed as the
    // declaration of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Every node has a name, and only nodes have one: a centre goes before each.
    const std::string centre = R"("x": 0, "y": 0, )";
    // Goes on past the inserted text and one character into the key it was put before. The centre
    // is 16 characters, so a key found at 100 moves to 116 and the search resumes at 117; without
    // the 1 it would find the same key for ever.
    for (size_t at = 0; (at = text.find("\"name\"", at)) != std::string::npos;
         at += centre.size() + 1)
        text.insert(at, centre);
    const network::NetworkFileResult read = network::ReadNetwork(text);
    ASSERT_EQ(read.Error, "");
    // The expected ids come from the node count alone, so this checks the number of nodes as well.
    EXPECT_EQ(read.Network.Ids, network::PositionIds(c.nodes));
    // Has to hold before front() and back(), which are undefined on an empty vector.
    ASSERT_EQ(read.Network.Links.size(), c.links);
    EXPECT_EQ(read.Network.Links.front(), c.firstLink);
    EXPECT_EQ(read.Network.Links.back(), c.lastLink);
}

INSTANTIATE_TEST_SUITE_P(NodeLink, RealFileTest, testing::ValuesIn(kRealFiles),
    [](const auto &info) { return std::string(info.param.name); });

// "directed": true was refused; such a network is now read with each arc as one link that
// joins both ways, as a directed GraphML edge is, and counted for the programs to say so.
TEST(NodeLinkTest, ReadsADirectedNetworkWithEachArcAsOneLink)
{
    const std::string text = R"({"directed": true, "nodes": [{"id": "a", "x": 1, "y": 1},
        {"id": "b", "x": 2, "y": 2}], "links": [{"source": "a", "target": "b"},
        {"source": "b", "target": "a"}, {"source": "b", "target": "b"}]})";
    const network::NetworkFileResult read = network::ReadNetwork(text);
    ASSERT_EQ(read.Error, "");
    // The arcs a to b and b to a stay two links, each with its own direction, and the arc from b
    // to itself is dropped.
    EXPECT_EQ(
        read.Network.Links, (std::vector<std::pair<int32_t, int32_t>> { { 0, 1 }, { 1, 0 } }));
    // Two and not three: the dropped self-link is not counted.
    EXPECT_EQ(read.DirectedEdges, 2);
    EXPECT_EQ(
        network::ReadNetwork(R"({"directed": false, "nodes": [], "links": []})").DirectedEdges, 0);
}

// The ignored members reuse the reader's own keys in the wrong places, such as x inside a label,
// nodes inside graph and an array as a link's id. None of them may be taken for the real ones or
// cause an error. The first node gives y before x, so the order of keys must not matter either.
TEST(NodeLinkTest, IgnoresUnknownKeysAndASimpleGraph)
{
    const graph::NodeList nodes = read(R"({"directed": false, "multigraph": false,
        "graph": {"nodes": [1], "links": 2}, "extra": [{"id": "x"}],
        "nodes": [{"label": {"x": "a"}, "id": 0, "y": 1, "x": 2, "pos": [1.5, 2]},
                  {"id": 1, "x": 3, "y": 4, "source": "s"}],
        "links": [{"weight": 0.5, "id": [], "target": 1, "source": 0, "x": null}]})");
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->CentreX, 2);
    EXPECT_EQ(nodes[0]->CentreY, 1);
    EXPECT_EQ(nodes[0]->Links, Links { 1 });
}

TEST(NodeLinkTest, ReadsTheCellsOnlyWhenAskedFor)
{
    const std::string text = withGraph(R"({"name": "x", "cells": [0, null, 255], "more": [[1]]})");
    network::NodeLinkResult result = network::ReadNodeLink(text, readingCells());
    EXPECT_EQ(result.Error, "");
    ASSERT_TRUE(result.Cells);
    // A null cell comes out as nullopt, distinct from the value 0.
    EXPECT_EQ(*result.Cells, (network::CellValues { 0, std::nullopt, 255 }));

    // Not asked for, graph is passed over whatever it holds, as the analyser reads it.
    result = network::ReadNodeLink(withGraph(R"({"cells": [999, "x"]})"));
    EXPECT_EQ(result.Error, "");
    EXPECT_FALSE(result.Cells);

    // A network without cells, or with a graph that is no object, has none.
    for (const char *graph : { "{}", R"({"cells": []})", "[1]", "null" }) {
        result = network::ReadNodeLink(withGraph(graph), readingCells());
        EXPECT_EQ(result.Error, "") << graph;
        // An empty list of cells is still a list, so the result has one with nothing in it. The
        // comparison goes through std::string because comparing the pointers would not compare the
        // text.
        EXPECT_EQ(result.Cells.has_value(), std::string(graph) == R"({"cells": []})") << graph;
    }
}

TEST(NodeLinkTest, ReadsAnEmptyNetworkAndNestingUpToTheLimit)
{
    EXPECT_TRUE(read(R"({"nodes": [], "links": []})").empty());
    // The deepest input allowed; nested(65) among the bad inputs is the shallowest one refused.
    EXPECT_TRUE(read(nested(64)).empty());
}

TEST(NodeLinkTest, ReadsAFileAndRefusesOneBeyondTheSizeLimit)
{
    std::FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::string text = withLinks(R"({"source": 0, "target": 1})");
    std::fputs(text.c_str(), file);
    // Needed between writing and reading the same stream, and to start again from the first byte.
    std::rewind(file);
    EXPECT_EQ(network::ReadNodeLinkFile(file).Nodes.size(), 2u);

    // The first read has used up the stream. It has not closed it, as the file stays the caller's.
    std::rewind(file);
    network::NodeLinkLimits limits;
    // One byte less than the text, so the text is just too large.
    limits.MaxBytes = text.size() - 1;
    EXPECT_EQ(network::ReadNodeLinkFile(file, limits).Error,
        "the input is larger than the limit of " + std::to_string(text.size() - 1) + " bytes");
    // Closing a file from tmpfile() also deletes it.
    std::fclose(file);
}

TEST(NodeLinkTest, ReadsAPathAndNamesItInEveryError)
{
    // The process id keeps test runs at the same time from writing to one another's file.
    const std::string path
        = testing::TempDir() + "velmora_node_link_path_" + std::to_string(getpid()) + ".json";
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before it is read.
    std::ofstream(path) << withLinks(R"({"source": 0, "target": 1})");
    EXPECT_EQ(network::ReadNodeLinkPath(path).Nodes.size(), 2u);

    // Opening the file again empties it, so only these two characters remain.
    std::ofstream(path) << "[]";
    const network::NodeLinkResult refused = network::ReadNodeLinkPath(path);
    EXPECT_EQ(refused.Error, path + ": the top level must be an object, found an array");
    EXPECT_TRUE(refused.Nodes.empty());

    // Cleans up, and also sets up the last check, which needs a path where there is no file.
    std::remove(path.c_str());
    EXPECT_EQ(network::ReadNodeLinkPath(path).Error,
        "cannot open " + path + ": No such file or directory");
}

// The zero bytes are not JSON either, so the size limit must be reported ahead of any syntax
// error.
TEST(NodeLinkTest, StopsReadingAPipeAtTheSizeLimit)
{
    // Far more than the limit; the pipe's size is not known until it ends.
    std::FILE *pipe = popen("head -c 1000000 /dev/zero", "r");
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(network::ReadNodeLinkFile(pipe, smallLimits()).Error,
        "the input is larger than the limit of 200 bytes");
    // Closes this end of the pipe and waits for the command, which is not left blocked on output
    // that nobody reads.
    pclose(pipe);
}

} // namespace
