/*
 * Checks GraphML reading and writing against expected networks, exact error lines and what
 * NetworkX makes of the same files. Small helpers build documents whose line breaks are counted,
 * so that tables of cases can state the line a refusal names. The round trip runs from a node list
 * through the writer into a temporary file, through a Python script that rewrites it, and back
 * through the reader. The steps that need NetworkX are skipped where it cannot be imported.
 * Temporary files have to be closed before the script opens them.
 */
#include "network/graphml_reader.h"
#include "network/graphml_writer.h"
#include "network/network_data.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using network::NodeId;
using Ids = std::vector<NodeId>;
using Links = std::vector<std::pair<int32_t, int32_t>>;
using Values = std::vector<double>;

const std::string kData = VELMORA_NETWORK_TEST_DATA;

// A document around body, the graph's content, which starts on line 4.
std::string graphml(const std::string &body, const std::string &graph = "<graph>")
{
    return "<graphml>\n<key id=\"x\" for=\"node\" attr.name=\"x\"/>"
           "<key id=\"y\" for=\"node\" attr.name=\"y\"/>"
           "<key id=\"c\" for=\"graph\" attr.name=\"velmora_cells\" attr.type=\"string\"/>\n"
        + graph + "\n" + body + "\n</graph>\n</graphml>\n";
}

// The id and the coordinates go in unescaped, so a case can pass references such as &#x110000; or
// raw bytes and have them reach the parser as they are.
std::string node(const std::string &id, const std::string &x = "0", const std::string &y = "0")
{
    return "<node id=\"" + id + "\"><data key=\"x\">" + x + "</data><data key=\"y\">" + y
        + "</data></node>";
}

// Carries no directed attribute, so the graph's edgedefault decides how the edge counts.
std::string edge(const std::string &source, const std::string &target)
{
    return "<edge source=\"" + source + "\" target=\"" + target + "\"/>";
}

network::NetworkReadOptions limited(int32_t nodes, int64_t links, int32_t depth = 64)
{
    network::NetworkReadOptions options;
    options.Limits.MaxNodes = nodes;
    options.Limits.MaxLinks = links;
    options.Limits.MaxDepth = depth;
    return options;
}

// Cells are left unread by default, so a test of them has to ask; maxCells is there for the case
// that goes over the limit.
network::NetworkReadOptions readingCells(int64_t maxCells = 1'000'000)
{
    network::NetworkReadOptions options;
    options.Limits.ReadCells = true;
    options.Limits.MaxCells = maxCells;
    return options;
}

struct RefusedCase
{
    const char *name;
    std::string text;
    std::string message;
    network::NetworkReadOptions options = {};
};

void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

// Begins with a space because it is joined straight onto the quoted number or formula.
const std::string kFit
    = " is not a whole number (velmora-analyze --fit W H brings such coordinates onto a panel)";

// A yEd node whose y:Geometry, on line 5, has the attributes given; and yEd Live's, in a y:RectD.
std::string yedNode(const std::string &box)
{
    return "<node id=\"a\"><data><y:ShapeNode>\n<y:Geometry " + box
        + "/></y:ShapeNode></data></node>";
}

std::string yedLiveNode(const std::string &box)
{
    // The same line position as yedNode, but this element spells its attributes with capitals: X,
    // Y, Width and Height.
    return "<node id=\"a\"><data>\n<y:RectD " + box + "/></data></node>";
}

const RefusedCase kRefused[] = {
    { "Hyperedge", graphml(node("a") + "\n<hyperedge><endpoint node=\"a\"/></hyperedge>"),
        "line 5: <hyperedge> is not read: every link joins two nodes" },
    { "GraphInANode", graphml("<node id=\"a\">\n<graph/></node>"),
        "line 5: a <graph> inside a node or an edge is not read: the network is one graph" },
    { "GraphInAnEdge", graphml(node("a") + "\n<edge source=\"a\" target=\"a\"><graph/></edge>"),
        "line 5: a <graph> inside a node or an edge is not read: the network is one graph" },
    { "NoCentre", graphml(node("a") + "\n<node id=\"Paris\"/>"),
        "line 5: node \"Paris\" has no centre: neither <data> for keys named x and y nor a yEd "
        "y:Geometry or y:RectD (velmora-analyze --layout lays such a network out)" },
    { "OnlyX", graphml("<node id=\"a\"><data key=\"x\">1</data></node>"),
        "line 4: node \"a\" has no centre: neither <data> for keys named x and y nor a yEd "
        "y:Geometry or y:RectD (velmora-analyze --layout lays such a network out)" },
    { "GeometryWithoutY",
        graphml("<node id=\"a\"><data><y:ShapeNode>\n<y:Geometry x=\"1\"/></y:ShapeNode>"
                "</data></node>"),
        "line 5: y: missing" },
    // A box's centre is nowhere in the file: the message gives what it is made of, as written.
    { "GeometryCentreNotWhole",
        graphml(
            yedNode("x=\"286.2572680224488\" y=\"0\" width=\"48.98758316040039\" height=\"2\"")),
        "line 5: y:Geometry: x=\"286.2572680224488\" + width=\"48.98758316040039\" / 2" + kFit },
    { "GeometryQuotedAsOtherQuotesAre",
        graphml(yedNode("x=\"0\" y=\"0.500000000000000000000000001\"")),
        "line 5: y:Geometry: y=\"0.5000000000000000000000...\"" + kFit },
    // A corner below a double's precision still makes the centre a fraction.
    { "GeometryCornerBelowADoublesPrecision", graphml(yedNode("x=\"1e-400\" y=\"0\"")),
        "line 5: y:Geometry: x=\"1e-400\"" + kFit },
    { "GeometryBeyond32Bits", graphml(yedNode("x=\"3e9\" y=\"0\" width=\"0\"")),
        "line 5: y:Geometry: x=\"3e9\" + width=\"0\" / 2 does not fit in 32 bits" },
    { "RectDCentreNotWhole", graphml(yedLiveNode("X=\"469\" Y=\"246\" Width=\"60\" Height=\"61\"")),
        "line 5: y:RectD: Y=\"246\" + Height=\"61\" / 2" + kFit },
    { "XGivenTwice",
        graphml("<node id=\"a\"><data key=\"x\">1</data>\n<data key=\"x\">2</data>"
                "<data key=\"y\">1</data></node>"),
        "line 5: x: given twice" },
    { "RepeatedId", graphml(node("a") + "\n" + node("b") + "\n" + node("c") + "\n" + node("b")),
        "line 7: id \"b\" is also the id of the node at line 5" },
    { "UnknownSource", graphml(node("a") + "\n" + edge("a", "a") + "\n" + edge("Paris", "a")),
        "line 6: source: there is no node \"Paris\"" },
    { "UnknownTarget", graphml(edge("a", "b") + "\n" + node("a")),
        "line 4: target: there is no node \"b\"" },
    { "UnknownTargetInADirectedGraph",
        graphml(
            node("a") + edge("a", "a") + "\n" + edge("a", "b"), "<graph edgedefault=\"directed\">"),
        "line 5: target: there is no node \"b\"" },
    { "NodeWithoutId", graphml("<node/>"), "line 4: id: missing" },
    { "EdgeWithoutTarget", graphml(node("a") + "\n<edge source=\"a\"/>"),
        "line 5: target: missing" },
    { "TagsMismatched", "<graphml>\n<graph>\n<node id=\"a\">\n</graph></graphml>",
        "line 4: not XML: Start-end tags mismatch" },
    { "AttributeUnquoted", "<graphml>\n<graph edgedefault=undirected>",
        "line 2: not XML: Error parsing element attribute" },
    // The parser stops at the last byte, on the line of the element left open.
    { "Unclosed", "<graphml>\n<graph>\n", "line 2: not XML: Start-end tags mismatch" },
    { "NotUtf8", "<graphml>\n<graph>\n<node id=\"Z\xfcrich\"/>",
        "line 3: not UTF-8, which this reader needs GraphML to be" },
    { "IdNotUtf8", graphml(node("a") + "\n" + node("&#xD800;")),
        "line 5: not UTF-8, which this reader needs GraphML to be" },
    { "ReferenceBeyondUnicode", graphml(node("a", "1", "\n&#x110000;")),
        "line 5: not UTF-8, which this reader needs GraphML to be" },
    // What XML forbids, and the parser would take and read wrong.
    { "NulReferencesInIds", graphml(node("a") + "\n" + node("a&#0;b") + node("a&#0;c")),
        "line 5: a NUL character (U+0000), which XML forbids" },
    { "NulReferenceInHex", graphml(node("a", "1&#x00;")),
        "line 4: a NUL character (U+0000), which XML forbids" },
    { "NulByte", graphml(node("a") + "\n" + node(std::string("b\0c", 3))),
        "line 5: a NUL character (U+0000), which XML forbids" },
    { "AttributeTwice", graphml("<node id=\"a\"\nid=\"b\"><data key=\"x\">1</data></node>"),
        "line 5: the attribute id is given twice in one element, which XML forbids" },
    { "EntityNotExpanded",
        "<!DOCTYPE graphml [<!ENTITY lol9 \"x\">]>\n" + graphml(node("a") + "\n" + node("&lol9;")),
        "line 6: &lol9; is an entity reference, which this reader does not expand" },
    // Its line is the reference's own, wherever in the value it stands.
    { "EntityNotExpandedInText", graphml(node("a", "1", "&amp;\n2\n&lol9;")),
        "line 6: &lol9; is an entity reference, which this reader does not expand" },
    { "EntityNotExpandedInALongValue",
        graphml("<node id=\"a\" name=\"x & y\r\n&amp;\r\n&#x41;&lol9;\"/>"),
        "line 6: &lol9; is an entity reference, which this reader does not expand" },
    { "NotGraphml", "<?xml version=\"1.0\"?>\n<gexf/>",
        "line 2: the top level must be a single <graphml> element, found <gexf>" },
    { "SecondTopLevelElement", "<graphml><graph/></graphml>\n<graphml/>",
        "line 2: the top level must be a single <graphml> element, found <graphml>" },
    { "NoGraph", "<graphml>\n<key id=\"x\"/>\n</graphml>", "line 1: <graph>: missing" },
    { "TwoGraphs", "<graphml>\n<graph/>\n<graph/></graphml>", "line 3: <graph>: given twice" },
    { "TooLarge", std::string(201, ' ') + "<graphml/>",
        "the input is larger than the limit of 200 bytes",
        [] {
            // The text is 201 spaces and a ten-byte element, 211 bytes, so it is refused for its
            // size although it is well-formed XML.
            network::NetworkReadOptions options;
            options.Limits.MaxBytes = 200;
            return options;
        }() },
    { "TooManyNodes", graphml(node("a") + "\n" + node("b")),
        "line 5: nodes: more than the limit of 1 nodes", limited(1, 10) },
    { "TooManyEdges",
        graphml(node("a") + node("b") + "\n" + edge("a", "b") + "\n" + edge("b", "a")),
        "line 6: edges: more than the limit of 1 links", limited(10, 1) },
    // graphml, graph, node and data are four levels.
    { "TooDeep", graphml("<node id=\"a\">\n<data key=\"x\">1</data></node>"),
        "line 5: the input nests elements deeper than the limit of 3 levels", limited(10, 10, 3) },
    { "CellBeyondItsRange", graphml("<data key=\"c\">0,null,256</data>"),
        "line 4: velmora_cells[2]: expected a colour value from 0 to 255 or null, found \"256\"",
        readingCells() },
    { "CellLeftOut", graphml("<data key=\"c\">1,,2</data>"),
        "line 4: velmora_cells[1]: expected a colour value from 0 to 255 or null, found \"\"",
        readingCells() },
    { "CellsTwice", graphml("<data key=\"c\">1</data>\n<data key=\"c\">1</data>"),
        "line 5: velmora_cells: given twice", readingCells() },
    { "TooManyCells", graphml("<data key=\"c\">1,2,3</data>"),
        "line 4: velmora_cells: more than the limit of 2 cells", readingCells(2) },
};

class GraphMLRefusedTest : public testing::TestWithParam<RefusedCase>
{ };

// No path is given, so ReadNetwork has to settle on GraphML from the text alone, even when that
// text is broken.
TEST_P(GraphMLRefusedTest, IsRefusedOnOneLineNamingWhereAndWhat)
{
    const RefusedCase &c = GetParam();
    const network::NetworkFileResult result = network::ReadNetwork(c.text, c.options);
    EXPECT_EQ(result.Error, c.message);
    EXPECT_EQ(result.Problem.Text(), c.message);
    // A refusal leaves nothing half read: in TooManyNodes the first node was acceptable, yet its
    // id must not remain, and in UnknownTargetInADirectedGraph the refused directed edge must not
    // be counted.
    EXPECT_TRUE(result.Network.Ids.empty());
    EXPECT_FALSE(result.Network.Cells);
    EXPECT_EQ(result.DirectedEdges, 0);
}

// The case's name becomes part of the test's name, so it has to be unique in its table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(GraphML, GraphMLRefusedTest, testing::ValuesIn(kRefused),
    [](const auto &info) { return std::string(info.param.name); });

struct DirectedCase
{
    const char *name;
    std::string graph; // the <graph> tag
    std::string edges; // joining a, b and c, as every case joins them
    // Counts links, not edge elements: an edge from a node to itself makes no link and adds
    // nothing here.
    int64_t directed; // of the links they make
};

void PrintTo(const DirectedCase &c, std::ostream *os) { *os << c.name; }

// An edge's own directed attribute wins over the graph's edgedefault. In DirectedGraph three edges
// are directed by default, but the one from c to c is dropped, which leaves 2. In
// UndirectedEdgeInADirectedGraph the edge from a to b opts out, so only the one from b to c
// counts, which gives 1.
const DirectedCase kDirectedCases[] = {
    // yEd and Cytoscape write this for every graph, arrows or none.
    { "DirectedGraph", "<graph edgedefault=\"directed\">",
        edge("a", "b") + edge("c", "c") + edge("b", "c"), 2 },
    { "DirectedEdge", "<graph edgedefault=\"undirected\">",
        "<edge source=\"a\" target=\"b\" directed=\"true\"/>" + edge("b", "c"), 1 },
    { "UndirectedEdgeInADirectedGraph", "<graph edgedefault=\"directed\">",
        "<edge source=\"a\" target=\"b\" directed=\"false\"/>" + edge("b", "c"), 1 },
    { "NoEdgedefault", "<graph>", edge("a", "b") + edge("b", "c"), 0 },
};

class GraphMLDirectedTest : public testing::TestWithParam<DirectedCase>
{ };

// A directed edge is read as one link, as an Alt-drag makes it, joining both ways as every link
// does; the reader counts them, for the programs to say so.
TEST_P(GraphMLDirectedTest, ReadsADirectedEdgeAsOneLinkAndCountsIt)
{
    const DirectedCase &c = GetParam();
    const std::string nodes = node("a") + node("b", "10") + node("c", "20");
    const network::NetworkFileResult result
        = network::ReadGraphML(graphml(nodes + c.edges, c.graph));
    EXPECT_EQ(result.Error, "");
    // The same for every case: direction changes the count and never the links.
    EXPECT_EQ(result.Network.Links, (Links { { 0, 1 }, { 1, 2 } }));
    EXPECT_EQ(result.DirectedEdges, c.directed);
}

INSTANTIATE_TEST_SUITE_P(GraphML, GraphMLDirectedTest, testing::ValuesIn(kDirectedCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GraphMLTest, NotesOneDirectedEdgeOrMany)
{
    EXPECT_EQ(network::DirectedEdgesNote(1), "1 directed edge read as a link");
    EXPECT_EQ(network::DirectedEdgesNote(18), "18 directed edges read as links");
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after an error the
// test goes on with whatever network came back. The move is spelled out since a member of a local
// is not moved from by itself on return.
network::NetworkFile read(const std::string &text, const network::NetworkReadOptions &options = {})
{
    network::NetworkFileResult result = network::ReadGraphML(text, options);
    EXPECT_EQ(result.Error, "");
    return std::move(result.Network);
}

network::NetworkFile readPath(
    const std::string &path, const network::NetworkReadOptions &options = {})
{
    network::NetworkFileResult result = network::ReadNetworkPath(path, options);
    EXPECT_EQ(result.Error, "");
    return std::move(result.Network);
}

TEST(GraphMLTest, ReadsEdgesInDocumentOrderWhereverTheyStand)
{
    // Nodes are numbered by the order of their own elements, a 0, b 1 and c 2, even though the
    // first edge names b and a before either appears. Links keep source before target, so the edge
    // from b to a is { 1, 0 }.
    const network::NetworkFile network
        = read(graphml(edge("b", "a") + node("a", "1", "2") + edge("a", "c") + node("b", "3", "4")
            + edge("c", "c") + node("c", "5", "6") + edge("a", "b")));
    EXPECT_EQ(network.Ids, (Ids { "a", "b", "c" }));
    EXPECT_EQ(network.X, (Values { 1, 3, 5 }));
    EXPECT_EQ(network.Y, (Values { 2, 4, 6 }));
    // The link from c to itself is passed over, as the window passes it over.
    EXPECT_EQ(network.Links, (Links { { 1, 0 }, { 0, 2 }, { 0, 1 } }));
}

// References are expanded before ids are compared: the edge's &#97;&amp;b becomes a&b and finds
// node 0, and BC finds the node written as &#x42;&#67;. The ampersand in AT & T; is followed by a
// space, begins no reference and stays. Code points come out as UTF-8, so 128512 gives four bytes.
// At the end, a CDATA 1 followed by &#48;, the digit 0, has to join into the single number 10.
TEST(GraphMLTest, ExpandsReferencesAndKeepsAnAmpersandThatBeginsNone)
{
    const network::NetworkFile network
        = read(graphml(node("a&amp;b") + node("&#x42;&#67;") + node("&lt;&gt;&apos;&quot;")
            + node("AT & T;") + node("&#xE9;&#128512;") + edge("&#97;&amp;b", "BC")));
    EXPECT_EQ(network.Ids, (Ids { "a&b", "BC", "<>'\"", "AT & T;", "\xC3\xA9\xF0\x9F\x98\x80" }));
    EXPECT_EQ(network.Links, (Links { { 0, 1 } }));
    // Text in CDATA is as written, references and all.
    EXPECT_EQ(read(graphml("<node id=\"x\"><data key=\"x\"><![CDATA[1]]>&#48;</data>"
                           "<data key=\"y\">0</data></node>"))
                  .X,
        Values { 10 });
}

// A key with no for attribute counts for nodes, as one for all does. Node a has no data for k0 and
// takes the default 5. The key k2 is also named x but belongs to edges, so the 9 under it on node
// b neither replaces the 1 nor counts as x given twice.
TEST(GraphMLTest, TakesKeysForAllTheirDefaultsAndAMissingEdgedefault)
{
    const network::NetworkFile network = read(R"(<graphml>
        <key id="k0" attr.name="x"><default>5</default></key>
        <key id="k1" for="all" attr.name="y"/>
        <key id="k2" for="edge" attr.name="x"/>
        <graph>
        <node id="a"><data key="k1">7</data></node>
        <node id="b"><data key="k0">1</data><data key="k1">2</data><data key="k2">9</data></node>
        </graph></graphml>)");
    EXPECT_EQ(network.X, (Values { 5, 1 }));
    EXPECT_EQ(network.Y, (Values { 7, 2 }));
}

// An empty data element and a missing one differ: the first gives a list with no cells, the second
// gives no list at all. Spaces around a value are ignored, and null becomes an empty optional.
TEST(GraphMLTest, ReadsTheCellsOnlyWhenAskedFor)
{
    const std::string text = graphml("<data key=\"c\"> 0, null ,255</data>" + node("a"));
    EXPECT_EQ(read(text, readingCells()).Cells, (network::CellValues { 0, std::nullopt, 255 }));
    EXPECT_FALSE(read(text).Cells);
    EXPECT_EQ(read(graphml("<data key=\"c\"/>"), readingCells()).Cells, network::CellValues {});
    EXPECT_FALSE(read(graphml(""), readingCells()).Cells);
}

TEST(GraphMLTest, ReadsAGephiLayoutAsItIsWrittenForTheCallerToFit)
{
    const std::string path = kData + "/gephi.graphml";
    EXPECT_EQ(network::ReadNetworkPath(path).Error,
        path
            + ": line 18: x: -1874.5197 is not a whole number (velmora-analyze --fit W H brings "
              "such coordinates onto a panel)");

    // The default options gave the error above; this rule takes the fractions as written and
    // leaves the fitting to the caller.
    network::NetworkReadOptions options;
    options.Centres = network::CentreRule::IntegersOrFractions;
    network::NetworkFile network = readPath(path, options);
    EXPECT_EQ(network.Ids, (Ids { "n0", "n1", "n2", "n3" }));
    EXPECT_EQ(network.X, (Values { -1874.5197, 2310.25, 250, -35.5 }));
    EXPECT_EQ(network.Y, (Values { 1032.8107, -987.125, 0, 401.75 }));
    EXPECT_EQ(network.Links, (Links { { 0, 1 }, { 2, 0 }, { 3, 1 } }));
    EXPECT_FALSE(network.CentresFit());

    // Works in place on the whole network. The least x, -1874.5197, goes to 10 and the greatest,
    // 2310.25, to 490, which is 10 short of the width of 500; node 1 has the least y and lands at
    // 10.
    network::FitCentres(network, 500, 400);
    EXPECT_TRUE(network.CentresFit());
    EXPECT_EQ(network.X[0], 10);
    EXPECT_EQ(network.X[1], 490);
    EXPECT_EQ(network.Y[1], 10);
}

// A box gives its corner and size, and the centre is the corner plus half the size. In the
// document under the yworks prefix that is y = 2 + 4 / 2 = 4; the y:Geometry before it has to be
// passed over, as that file binds another prefix to yEd's namespace, and its y would have given a
// different centre.
TEST(GraphMLTest, CentresYEdNodesInTheirGeometry)
{
    // yEd writes edgedefault="directed" whether or not its edges show arrows; this file says
    // undirected, as a network here has to.
    const network::NetworkFile network = readPath(kData + "/yed.graphml");
    EXPECT_EQ(network.Ids, (Ids { "n0", "n1", "n2" }));
    EXPECT_EQ(network.X, (Values { 100, 305, 0 }));
    EXPECT_EQ(network.Y, (Values { 200, 100, 0 }));
    EXPECT_EQ(network.Links, (Links { { 0, 1 }, { 2, 1 } }));
    EXPECT_TRUE(network.CentresFit());

    // Under the prefix the file binds to yEd's namespace, whatever it is.
    EXPECT_EQ(read(R"(<graphml xmlns:yworks="http://www.yworks.com/xml/graphml"><graph>
        <node id="a"><data><y:ShapeNode><y:Geometry x="1" y="1"/></y:ShapeNode></data>
        <data><yworks:ShapeNode><yworks:Geometry x="1" y="2" width="8" height="4"/>
        </yworks:ShapeNode></data></node></graph></graphml>)")
                  .Y,
        Values { 4 });
    // yEd Live's y:RectD, under the prefix bound to yFiles' namespace, beside the other data of
    // its node.
    const network::NetworkFile live
        = read(R"(<graphml xmlns:yf="http://www.yworks.com/xml/yfiles-common/3.0"><graph>
        <node id="n0"><data><x:List><yf:Label/></x:List></data>
        <data><yf:RectD X="469" Y="246" Width="60" Height="60"/></data></node>
        <node id="n1"><data><y:RectD X="1" Y="1"/></data>
        <data><yf:RectD X="-10" Y="5.5" Width="20" Height="1"/></data></node></graph></graphml>)");
    // 469 + 60 / 2 is 499 and -10 + 20 / 2 is 0. A fractional corner is fine when the centre is
    // whole: 5.5 + 1 / 2 is 6 in the line below. The y:RectD of n1 is under the wrong prefix and
    // must not supply the centre.
    EXPECT_EQ(live.X, (Values { 499, 0 }));
    EXPECT_EQ(live.Y, (Values { 276, 6 }));
}

// yEd Live draws edges to ports on a node's outline; the data of a port is the port's, and an
// edge joins the nodes whatever ports it names.
TEST(GraphMLTest, PassesOverPortsAndJoinsTheNodes)
{
    // The port's x of 99 must neither become the node's x nor make the later 1 count as given
    // twice. The edge names a port called none that the node does not have, and is still read.
    const network::NetworkFile network = read(
        graphml("<node id=\"a\"><port name=\"p0\"><data key=\"x\">99</data><port name=\"inner\"/>"
                "</port><data key=\"x\">1</data><data key=\"y\">2</data><port name=\"p1\"/></node>"
            + node("b", "3", "4")
            + "<edge source=\"a\" target=\"b\" sourceport=\"p0\" targetport=\"none\"/>"));
    EXPECT_EQ(network.Ids, (Ids { "a", "b" }));
    EXPECT_EQ(network.X, (Values { 1, 3 }));
    EXPECT_EQ(network.Links, (Links { { 0, 1 } }));
}

// NetworkX's side, run by Debian's Python, where NetworkX is installed.
const std::string kPython = "/usr/bin/python3";

// The shell's status is non-zero both when the interpreter is absent and when the import fails, so
// either one skips the tests; the error text is thrown away.
bool networkxMissing()
{
    return std::system((kPython + " -c 'import networkx' 2>/dev/null").c_str()) != 0;
}

// The arguments go to a shell as they stand and are split at spaces, which is how a command and
// its paths arrive separately. A failing ASSERT leaves this function only, and the calling test
// carries on.
void runNetworkX(const std::string &arguments)
{
    const std::string command = kPython + " " + VELMORA_NETWORKX_SCRIPT + " " + arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::string describedByNetworkX(const std::string &path)
{
    std::FILE *pipe
        = popen((kPython + " " + VELMORA_NETWORKX_SCRIPT + " describe " + path).c_str(), "r");
    std::string text;
    char chunk[4096];
    // Appends by the count read, since the chunk has no terminating NUL; a count of 0 ends the
    // loop.
    for (size_t read; (read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        text.append(chunk, read);
    // Closing waits for the script and gives its exit status, so it comes after all output has
    // been read.
    EXPECT_EQ(pclose(pipe), 0);
    return text;
}

// The process id keeps test processes that run at the same time from writing over one another's
// files.
std::string temporaryPath(const char *name)
{
    return testing::TempDir() + "velmora_graphml_" + std::to_string(getpid()) + "_" + name
        + ".graphml";
}

struct NetworkXCase
{
    // Serves as the test's name and in the temporary file's name as well.
    const char *name; // the script's command
    Ids ids;
    Values x, y;
    Links links;
};

void PrintTo(const NetworkXCase &c, std::ostream *os) { *os << c.name; }

// The multigraph joins a and b by two edges, and both have to come back as links, so { 0, 1 }
// stands twice.
const NetworkXCase kNetworkXCases[] = {
    // x and y as integers for one node and floats (350.0) for another, under keys of their own.
    { "graph", { "Paris", "Lyon", "Saint-Étienne" }, { 100, 350, -20 }, { 200, 80, 0 },
        { { 0, 1 }, { 0, 2 }, { 1, 2 } } },
    { "multigraph", { "a", "b", "c" }, { 0, 10, 10 }, { 0, 0, 10 },
        { { 0, 1 }, { 0, 1 }, { 1, 2 } } },
};

class NetworkXTest : public testing::TestWithParam<NetworkXCase>
{ };

TEST_P(NetworkXTest, ReadsWhatNetworkXWrites)
{
    if (networkxMissing())
        GTEST_SKIP() << "NetworkX cannot be imported by " << kPython;
    const NetworkXCase &c = GetParam();
    const std::string path = temporaryPath(c.name);
    runNetworkX(std::string(c.name) + " " + path);
    const network::NetworkFile network = readPath(path);
    // Removed before the comparisons, which need the network in memory and no longer the file.
    std::remove(path.c_str());
    EXPECT_EQ(network.Ids, c.ids);
    EXPECT_EQ(network.X, c.x);
    EXPECT_EQ(network.Y, c.y);
    EXPECT_EQ(network.Links, c.links);
}

INSTANTIATE_TEST_SUITE_P(GraphML, NetworkXTest, testing::ValuesIn(kNetworkXCases),
    [](const auto &info) { return std::string(info.param.name); });

// Connected from node 1 to node 0, so a writer that swapped the ends would show in the expected
// source and target.
graph::NodeList twoLinkedNodes()
{
    graph::NodeList nodes;
    graph::AddNode(nodes, 100, 50);
    graph::AddNode(nodes, -5, 7);
    graph::Connect(nodes, 1, 0);
    return nodes;
}

TEST(GraphMLWriterTest, WritesWhatNetworkXReadsWithTheIdsAndIntegerCentres)
{
    const graph::NodeList nodes = twoLinkedNodes();
    // One id is an integer and the other a string with characters that need escaping in an
    // attribute.
    const Ids ids { 7, "a&b <\"c\">" };
    const network::CellValues cells { 1, std::nullopt };
    std::ostringstream out;
    network::WriteGraphML(out, nodes, &cells, &ids);
    EXPECT_EQ(out.str(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
        "  <key id=\"x\" for=\"node\" attr.name=\"x\" attr.type=\"int\"/>\n"
        "  <key id=\"y\" for=\"node\" attr.name=\"y\" attr.type=\"int\"/>\n"
        "  <key id=\"velmora_cells\" for=\"graph\" attr.name=\"velmora_cells\" "
        "attr.type=\"string\"/>\n"
        "  <graph edgedefault=\"undirected\">\n"
        "    <data key=\"velmora_cells\">1,null</data>\n"
        "    <node id=\"7\"><data key=\"x\">100</data><data key=\"y\">50</data></node>\n"
        "    <node id=\"a&amp;b &lt;&quot;c&quot;&gt;\"><data key=\"x\">-5</data>"
        "<data key=\"y\">7</data></node>\n"
        "    <edge source=\"a&amp;b &lt;&quot;c&quot;&gt;\" target=\"7\"/>\n"
        "  </graph>\n"
        "</graphml>\n");

    // Without cells or ids, the positions are the ids and no cells key is declared.
    std::ostringstream plain;
    network::WriteGraphML(plain, nodes);
    // Cells are asked for here, so their absence shows that none were written and not that they
    // were passed over.
    const network::NetworkFile back = read(plain.str(), readingCells());
    EXPECT_EQ(back.Ids, (Ids { "0", "1" }));
    EXPECT_EQ(back.Links, (Links { { 1, 0 } }));
    EXPECT_FALSE(back.Cells);

    // Placed after the checks on the text itself, so those run without NetworkX too.
    if (networkxMissing())
        GTEST_SKIP() << "NetworkX cannot be imported by " << kPython;
    const std::string path = temporaryPath("written");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // when the script opens it.
    std::ofstream(path) << out.str();
    EXPECT_EQ(describedByNetworkX(path),
        "graph\n"
        "node '7' x=100 y=50\n"
        "node 'a&b <\"c\">' x=-5 y=7\n"
        "edge '7' 'a&b <\"c\">'\n"
        "graph velmora_cells='1,null'\n");
    std::remove(path.c_str());
}

// XML 1.0 forbids U+0007 even as a character reference, so escaping cannot help. The stream must
// still be empty after the throw: ids have to be checked before the first byte goes out, or a
// caller would be left with half a document.
TEST(GraphMLWriterTest, RefusesAnIdThatXmlCannotCarry)
{
    const graph::NodeList nodes = twoLinkedNodes();
    const Ids ids { "bell\x07", 2 };
    std::ostringstream out;
    EXPECT_THROW(network::WriteGraphML(out, nodes, nullptr, &ids), std::invalid_argument);
    EXPECT_EQ(out.str(), "");
}

// Unordered pairs, sorted: NetworkX keeps the nodes in order, but gives the edges back node by
// node, each from either end.
Links pairs(Links links)
{
    // Bound by reference, so the swap changes the links themselves: { 2, 1 } becomes { 1, 2 }.
    // Repeated pairs stay, and parallel links are therefore compared by number as well.
    for (auto &[a, b] : links) {
        if (a > b)
            std::swap(a, b);
    }
    std::sort(links.begin(), links.end());
    return links;
}

TEST(GraphMLWriterTest, ComesBackThroughNetworkXWithTheSameNetwork)
{
    if (networkxMissing())
        GTEST_SKIP() << "NetworkX cannot be imported by " << kPython;
    graph::NodeList nodes;
    for (const auto &[x, y] : { std::pair { 100, 100 }, { 250, 40 }, { -30, 0 }, { 480, 380 } })
        graph::AddNode(nodes, x, y);
    // 0 and 1 are joined twice on purpose. The expected links are taken from the same node list
    // further down, so the test follows whatever Connect makes of the repeat.
    for (const auto &[a, b] : { std::pair { 0, 1 }, { 2, 1 }, { 0, 1 }, { 3, 0 } })
        graph::Connect(nodes, a, b);
    // An XML parser turns a raw tab or line break in an attribute into a space, so the last id
    // survives only if the writer puts them down as character references.
    const Ids ids { "Paris", 7, "a&b <c>", "tab\there, line\nbreak" };
    const network::CellValues cells { 0, std::nullopt, 255, 17 };
    const std::string written = temporaryPath("round_trip");
    const std::string rewritten = temporaryPath("rewritten");
    {
        // The inner block closes the stream, and so flushes the file, before the script reads it.
        std::ofstream out(written);
        network::WriteGraphML(out, nodes, &cells, &ids);
    }
    runNetworkX("rewrite " + written + " " + rewritten);
    const network::NetworkFile network = readPath(rewritten, readingCells());
    std::remove(written.c_str());
    std::remove(rewritten.c_str());

    // GraphML's ids are strings, 7 among them.
    EXPECT_EQ(network.Ids, (Ids { "Paris", "7", "a&b <c>", "tab\there, line\nbreak" }));
    EXPECT_EQ(network.X, (Values { 100, 250, -30, 480 }));
    EXPECT_EQ(network.Y, (Values { 100, 40, 0, 380 }));
    EXPECT_EQ(pairs(network.Links), pairs(network::ToNetworkData(nodes).Links));
    EXPECT_EQ(network.Cells, cells);
}

} // namespace
