/*
 * Reads and writes small networks in both formats, node-link JSON and GraphML, and checks the
 * results and the exact error texts. Reading goes through ReadNetwork, which picks the format from
 * the text itself, or through the variants that take a path or an open file. What is read is a
 * NetworkFile, whose ids, coordinates and links are parallel or refer to each other by position.
 * Tables of cases cover ids, the rules for coordinates and the fitting of centres onto a panel;
 * single tests cover format detection, encodings, writing back and limits.
 */
#include "network/network_file.h"

#include "network/node_link_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using network::CentreRule;
using network::NodeId;
using Ids = std::vector<NodeId>;
using Links = std::vector<std::pair<int32_t, int32_t>>;

// For texts that must be accepted. EXPECT is used because ASSERT cannot stand in a function that
// returns a value, so after a failure the caller still gets the network and its own checks go on.
network::NetworkFile read(const std::string &text, const network::NetworkReadOptions &options = {})
{
    network::NetworkFileResult result = network::ReadNetwork(text, options);
    EXPECT_EQ(result.Error, "");
    return std::move(result.Network);
}

// Node-link documents whose ids are not their positions, and what they read as.
struct IdsCase
{
    const char *name;
    const char *text;
    Ids ids;
    // Links hold positions in ids, not the ids themselves, in the direction source to target.
    Links links;
};

void PrintTo(const IdsCase &c, std::ostream *os) { *os << c.name; }

// With ids 5, -3 and 9223372036854775807 at positions 0, 1 and 2, the link from the last to 5 must
// read as { 2, 0 }. That id is the largest 64-bit integer; passing through a double would round it
// to another number. The empty string is an id like the others.
const IdsCase kIdsCases[] = {
    { "CountingFromZero",
        R"({"nodes": [{"id": 0, "x": 0, "y": 0}, {"id": 1, "x": 0, "y": 0}],
            "links": [{"source": 1, "target": 0}]})",
        { 0, 1 }, { { 1, 0 } } },
    { "IntegersInAnyOrder",
        R"({"nodes": [{"id": 5, "x": 0, "y": 0}, {"id": -3, "x": 0, "y": 0},
                      {"id": 9223372036854775807, "x": 0, "y": 0}],
            "links": [{"source": 5, "target": -3}, {"source": 9223372036854775807, "target": 5}]})",
        { 5, -3, int64_t { 9223372036854775807 } }, { { 0, 1 }, { 2, 0 } } },
    { "Strings",
        R"({"nodes": [{"id": "Paris", "x": 0, "y": 0}, {"id": "Lyon", "x": 0, "y": 0},
                      {"id": "", "x": 0, "y": 0}, {"id": "Zürich", "x": 0, "y": 0}],
            "links": [{"source": "Lyon", "target": "Zürich"}, {"source": "", "target": "Paris"}]})",
        { "Paris", "Lyon", "", "Zürich" }, { { 1, 3 }, { 2, 0 } } },
    // As in NetworkX, 1 and "1" are two nodes.
    { "AnIntegerAndItsDigits",
        R"({"nodes": [{"id": "1", "x": 0, "y": 0}, {"id": 1, "x": 0, "y": 0}],
            "links": [{"source": 1, "target": "1"}]})",
        { "1", 1 }, { { 1, 0 } } },
    { "LinksBeforeNodes",
        R"({"links": [{"source": "b", "target": "a"}, {"source": "a", "target": "c"}],
            "nodes": [{"id": "a", "x": 0, "y": 0}, {"id": "b", "x": 0, "y": 0},
                      {"id": "c", "x": 0, "y": 0}]})",
        { "a", "b", "c" }, { { 1, 0 }, { 0, 2 } } },
    // A link from a node to itself is passed over, as the window's Connect passes it over.
    { "LinkToItself",
        R"({"nodes": [{"id": "a", "x": 0, "y": 0}, {"id": "b", "x": 0, "y": 0}],
            "links": [{"source": "a", "target": "a"}, {"source": "a", "target": "b"}]})",
        { "a", "b" }, { { 0, 1 } } },
};

class IdsTest : public testing::TestWithParam<IdsCase>
{ };

TEST_P(IdsTest, KeepsTheIdsAndLinksTheNodesTheyName)
{
    const IdsCase &c = GetParam();
    const network::NetworkFile network = read(c.text);
    EXPECT_EQ(network.Ids, c.ids);
    EXPECT_EQ(network.Links, c.links);
    // The reader of node lists takes the same files.
    EXPECT_EQ(network::ReadNodeLink(c.text).Error, "");
}

INSTANTIATE_TEST_SUITE_P(NetworkFile, IdsTest, testing::ValuesIn(kIdsCases),
    [](const auto &info) { return std::string(info.param.name); });

// Links are compared in order as well as in content, so two lists match only if their links were
// connected in the same sequence.
void expectSameNodes(const graph::NodeList &a, const graph::NodeList &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->CentreX, b[i]->CentreX) << i;
        EXPECT_EQ(a[i]->CentreY, b[i]->CentreY) << i;
        EXPECT_EQ(a[i]->Links, b[i]->Links) << i;
    }
}

TEST(NetworkFileTest, ANamedNetworkReadsAsItsTwinNumberedFromZero)
{
    // Paris, Lyon and Nice take positions 0, 1 and 2 from the order of the nodes, although Lyon is
    // named first in the links. The links must then read as { 1, 0 }, { 2, 1 } and { 0, 1 }, as in
    // the numbered twin below.
    const std::string named = R"({"links": [{"source": "Lyon", "target": "Paris"},
        {"source": "Nice", "target": "Lyon"}, {"source": "Paris", "target": "Lyon"}],
        "nodes": [{"id": "Paris", "x": 100, "y": 50}, {"id": "Lyon", "x": 300, "y": 200},
                  {"id": "Nice", "x": 250, "y": 380}]})";
    const std::string numbered = R"({"nodes": [{"id": 0, "x": 100, "y": 50},
        {"id": 1, "x": 300, "y": 200}, {"id": 2, "x": 250, "y": 380}],
        "links": [{"source": 1, "target": 0}, {"source": 2, "target": 1},
                  {"source": 0, "target": 1}]})";
    // Edges stand both before and after the nodes, so an edge can name a node that has not been
    // read yet, and the order of the links must still follow the text.
    const std::string graphml = R"(<graphml>
        <key id="a" for="node" attr.name="x"/><key id="b" for="node" attr.name="y"/>
        <graph edgedefault="undirected">
        <edge source="Lyon" target="Paris"/><edge source="Nice" target="Lyon"/>
        <node id="Paris"><data key="a">100</data><data key="b">50</data></node>
        <node id="Lyon"><data key="a">300</data><data key="b">200</data></node>
        <node id="Nice"><data key="a">250</data><data key="b">380</data></node>
        <edge source="Paris" target="Lyon"/></graph></graphml>)";
    const network::NetworkFile twin = read(numbered);
    EXPECT_EQ(twin.Ids, network::PositionIds(3));
    // The ids are left out of the comparison on purpose: they are names here and numbers in the
    // twin. Coordinates, links and the node lists built from them must agree.
    for (const std::string &text : { named, graphml }) {
        const network::NetworkFile network = read(text);
        EXPECT_EQ(network.X, twin.X);
        EXPECT_EQ(network.Y, twin.Y);
        EXPECT_EQ(network.Links, twin.Links);
        expectSameNodes(network::ToNodes(network), network::ToNodes(twin));
    }
    // ReadNodeLink builds its node list directly from the text, so it is checked apart from
    // ReadNetwork followed by ToNodes.
    expectSameNodes(network::ReadNodeLink(named).Nodes, network::ReadNodeLink(numbered).Nodes);
}

// A centre coordinate as written, under each rule, in node-link JSON and in a GraphML <data>.
struct CentreCase
{
    const char *name;
    const char *text;
    CentreRule rule;
    // Where CentresFit is checked, its expected result is worked out from this value too, so it
    // must be exactly the double that is read.
    double taken; // the coordinate read, when message is empty
    std::string message; // after "nodes[0]." or "line 3: "
    // A case is turned off for a format that cannot express it or that treats it otherwise, such
    // as a quoted number in GraphML.
    bool json = true;
    bool graphml = true;
};

void PrintTo(const CentreCase &c, std::ostream *os) { *os << c.name; }

// The messages are built from these pieces and compared whole, so any change to the readers'
// wording has to be made here as well. They must also stay above the table that uses them.
const std::string kFit
    = " is not a whole number (velmora-analyze --fit W H brings such coordinates onto a panel)";
const std::string kBound = std::to_string(network::kCentreBound);
const std::string kBeyondBound
    = ", where the node's square or its total label would no longer fit in 32 bits";

// There are two limits in turn. 2147483648 is 2^31, one more than a signed 32-bit integer holds,
// and is refused as such; 2130706423 fits in 32 bits but lies one above the bound. Whether a
// number is whole is judged from its digits, not from the double: 5.00000000000000001 rounds to 5
// yet is refused, while 12.3000e1 is 123 and is taken. Under Any, 1e-400 simply becomes 0. Long
// numbers are cut to 24 characters in a message.
const CentreCase kCentreCases[] = {
    { "Integer", "-7", CentreRule::Integers, -7, "" },
    // NetworkX writes a float attribute so, 100.0 for 100.
    { "WholeWithAFraction", "100.0", CentreRule::Integers, 100, "" },
    { "WholeWithAnExponent", "1e3", CentreRule::Integers, 1000, "" },
    { "Fraction", "1.5", CentreRule::Integers, 0, "x: 1.5" + kFit },
    { "SmallFraction", "-2.5e-1", CentreRule::Integers, 0, "x: -2.5e-1" + kFit },
    { "FractionKept", "1.5", CentreRule::IntegersOrFractions, 1.5, "" },
    { "NegativeFractionKept", "-2.25e1", CentreRule::IntegersOrFractions, -22.5, "" },
    { "FractionTakenByAny", "0.125", CentreRule::Any, 0.125, "" },
    { "IntegerBeyond32Bits", "2147483648", CentreRule::Integers, 0,
        "x: 2147483648 does not fit in 32 bits" },
    { "WholeBeyond32Bits", "1e20", CentreRule::IntegersOrFractions, 0,
        "x: 1e20 does not fit in 32 bits" },
    { "AboveTheBound", "2130706423.0", CentreRule::IntegersOrFractions, 0,
        "x: 2130706423.0 is above " + kBound + kBeyondBound },
    { "AtTheBound", "-2130706422", CentreRule::Integers, -2130706422, "" },
    { "IntegerBeyond32BitsTakenByAny", "2147483648", CentreRule::Any, 2147483648.0, "" },
    { "WholeBeyond32BitsTakenByAny", "-1e20", CentreRule::Any, -1e20, "" },
    { "IntegerBeyond64BitsTakenByAny", "123456789012345678901234567890", CentreRule::Any,
        123456789012345678901234567890.0, "" },
    { "IntegerBeyond64Bits", "123456789012345678901234567890", CentreRule::Integers, 0,
        "x: 123456789012345678901234... does not fit in 32 bits" },
    // Only GraphML's text can hold these; JSON refuses them as it parses.
    { "Infinite", "INF", CentreRule::Any, 0, "x: INF is not a finite number", false },
    { "NotANumber", "NaN", CentreRule::Any, 0, "x: NaN is not a finite number", false },
    { "BeyondADouble", "-1e400", CentreRule::Any, 0,
        "x: the number -1e400 is beyond the range of a double, which this reader cannot take",
        false },
    { "BelowADoublesPrecision", "1e-400", CentreRule::Any, 0, "", false },
    // A fraction however near a double rounds it, to a whole number or to none.
    { "FractionBelowADoublesPrecision", "1e-400", CentreRule::Integers, 0, "x: 1e-400" + kFit },
    { "TinyFraction", "1e-300", CentreRule::Integers, 0, "x: 1e-300" + kFit },
    { "FractionRoundedToWhole", "5.00000000000000001", CentreRule::Integers, 0,
        "x: 5.00000000000000001" + kFit },
    { "WholeByItsExponent", "12.3000e1", CentreRule::Integers, 123, "" },
    { "ZeroBelowADoublesPrecision", "-0.0e-999", CentreRule::Integers, 0, "" },
    // GraphML's text is the whole of an element's, however comments and CDATA part it.
    { "TextPartedByAComment", "1<!---->00", CentreRule::Integers, 100, "", false },
    { "TextPartedByCdata", "1<![CDATA[0]]>0", CentreRule::Integers, 100, "", false },
    { "TextPartedByAnInstruction", "1<?pi x?>0&#48;", CentreRule::Integers, 100, "", false },
    { "SpacesBetweenComments", "1<!----> <!---->2", CentreRule::Any, 0,
        "x: expected a number, found \"1 2\"", false },
    { "Text", "east", CentreRule::Any, 0, "x: expected a number, found \"east\"", false },
    { "SpacedAndSigned", " +7 ", CentreRule::Integers, 7, "", false },
    // And only JSON has kinds of values.
    { "StringForIntegers", "\"7\"", CentreRule::Integers, 0,
        "x: expected an integer, found a string", true, false },
    { "StringForAnyNumber", "\"7\"", CentreRule::Any, 0, "x: expected a number, found a string",
        true, false },
};

class CentreTest : public testing::TestWithParam<CentreCase>
{ };

TEST_P(CentreTest, IsTakenOrRefusedAsItsRuleSays)
{
    const CentreCase &c = GetParam();
    // Only x varies; y is a plain 0 in both texts, so an error or a failed fit can come only from
    // the value under test.
    const std::string json
        = std::string(R"({"nodes": [{"id": 0, "x": )") + c.text + R"(, "y": 0}], "links": []})";
    const std::string graphml = std::string("<graphml><key id=\"k\" attr.name=\"x\"/>\n")
        + "<key id=\"y\" attr.name=\"y\"/><graph><node id=\"a\">\n<data key=\"k\">" + c.text
        + "</data><data key=\"y\">0</data></node></graph></graphml>";
    network::NetworkReadOptions options;
    options.Centres = c.rule;
    for (const auto &[text, where, read] : { std::tuple { json, std::string("nodes[0]."), c.json },
             std::tuple { graphml, std::string("line 3: "), c.graphml } }) {
        // The flag belongs to the format of this text. The other format is still tried.
        if (!read)
            continue;
        const network::NetworkFileResult result = network::ReadNetwork(text, options);
        if (c.message.empty()) {
            EXPECT_EQ(result.Error, "") << text;
            ASSERT_EQ(result.Network.X.size(), 1u) << text;
            EXPECT_EQ(result.Network.X[0], c.taken) << text;
            // The expected answer is recomputed from the value: 1.5 has a fraction and 2147483648
            // is beyond the bound, so neither fits although their rules let them be read.
            EXPECT_EQ(result.Network.CentresFit(),
                std::trunc(c.taken) == c.taken && std::abs(c.taken) <= network::kCentreBound);
        } else {
            EXPECT_EQ(result.Error, where + c.message) << text;
            // A refused file must leave no coordinates behind, so that a caller cannot take a
            // partial network for a whole one.
            EXPECT_TRUE(result.Network.X.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(NetworkFile, CentreTest, testing::ValuesIn(kCentreCases),
    [](const auto &info) { return std::string(info.param.name); });

// FitCentres, worked by hand: s is the smaller of (width - 20) / spanX and (height - 20) / spanY
// over the spans that are not zero.
struct FitCase
{
    const char *name;
    std::vector<std::pair<double, double>> centres;
    int32_t width, height;
    std::vector<std::pair<double, double>> fitted;
};

void PrintTo(const FitCase &c, std::ostream *os) { *os << c.name; }

// The smallest x and y go to 10 and the rest follow by one scale. In VerticalLine the middle node
// lands at 10 + 50 * 3.8 = 200. In NegativeAndFractional the last node lies 1 and 2.5 from the
// smallest values, giving 10 + 20 = 30 and 10 + 50 = 60. Where neither axis has a span there is
// nothing to divide by, and all the nodes go to (10, 10). In the last case 1e308 - (-1e308) would
// overflow to infinity if subtracted directly.
const FitCase kFitCases[] = {
    { "NoNodes", {}, 500, 400, {} },
    { "SingleNode", { { 123.4, -5 } }, 500, 400, { { 10, 10 } } },
    { "AllAtOnePoint", { { 7, 7 }, { 7, 7 } }, 500, 400, { { 10, 10 }, { 10, 10 } } },
    // x spans nothing, so s = 380 / 100 from y alone.
    { "VerticalLine", { { 5, 0 }, { 5, 100 }, { 5, 50 } }, 500, 400,
        { { 10, 10 }, { 10, 390 }, { 10, 200 } } },
    { "HorizontalLine", { { -50, 3 }, { 50, 3 } }, 500, 400, { { 10, 10 }, { 490, 10 } } },
    // s = min(480 / 100, 380 / 200) = 1.9.
    { "IntegersAlready", { { 100, 100 }, { 200, 300 } }, 500, 400, { { 10, 10 }, { 200, 390 } } },
    // s = min(80 / 2, 80 / 4) = 20.
    { "NegativeAndFractional", { { -1.5, -2.5 }, { 0.5, 1.5 }, { -0.5, 0 } }, 100, 100,
        { { 10, 10 }, { 50, 90 }, { 30, 60 } } },
    // As Gephi lays out: s = min(480 / 4301, 380 / 2100.5) = 480 / 4301, so that
    // 2500.75 s = 279.09, 2100.5 s = 234.42 and 900.5 s = 100.50 (below the half).
    { "ThousandsWide", { { -2500.75, 1200 }, { 1800.25, -900.5 }, { 0, 0 } }, 500, 400,
        { { 10, 244 }, { 490, 10 }, { 289, 110 } } },
    // s = 3 / 6 = 0.5: 0.5 and 1.5 round away from zero, to 1 and 2.
    { "RoundsHalfAwayFromZero", { { 0, 0 }, { 1, 0 }, { 3, 0 }, { 6, 0 } }, 23, 100,
        { { 10, 10 }, { 11, 10 }, { 12, 10 }, { 13, 10 } } },
    // The span of x is beyond a double's range; s = 480 / 2e308.
    { "BeyondADoublesSpan", { { -1e308, 0 }, { 1e308, 1 }, { 0, 0 } }, 500, 400,
        { { 10, 10 }, { 490, 10 }, { 250, 10 } } },
};

class FitTest : public testing::TestWithParam<FitCase>
{ };

TEST_P(FitTest, BringsTheCentresOntoThePanel)
{
    const FitCase &c = GetParam();
    network::NetworkFile network;
    for (const auto &[x, y] : c.centres) {
        network.X.push_back(x);
        network.Y.push_back(y);
    }
    network::FitCentres(network, c.width, c.height);
    std::vector<std::pair<double, double>> fitted;
    for (size_t i = 0; i < network.X.size(); ++i)
        fitted.emplace_back(network.X[i], network.Y[i]);
    // Doubles can be compared exactly here because fitting rounds to whole numbers, which a double
    // holds without error.
    EXPECT_EQ(fitted, c.fitted);
    EXPECT_TRUE(network.CentresFit());
}

INSTANTIATE_TEST_SUITE_P(NetworkFile, FitTest, testing::ValuesIn(kFitCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NetworkFileTest, CentresFitOnlyWholeNumbersWithinTheBound)
{
    // The bound is a whole number below 2^31, so a double holds it, and the values one beyond it,
    // exactly.
    const double bound = network::kCentreBound;
    for (const auto &[x, fits] : { std::pair { 0.0, true }, { -bound, true }, { bound, true },
             { bound + 1, false }, { -bound - 1, false }, { 0.5, false } }) {
        network::NetworkFile network;
        // The first node fits, so the answer hangs on the second: a check that stopped at the
        // first node would fail here. Swapping X and Y below tries the same value as a y.
        network.X = { 1, x };
        network.Y = { 1, 1 };
        EXPECT_EQ(network.CentresFit(), fits) << x;
        std::swap(network.X, network.Y);
        EXPECT_EQ(network.CentresFit(), fits) << x;
    }
}

TEST(NetworkFileTest, TellsTheFormatByTheFirstCharacterOrTheExtension)
{
    using network::NetworkFormat;
    // White space and a byte order mark are passed over before the first character is judged. The
    // fallback is node-link JSON, for an empty text and for "x<" alike, where a later < does not
    // count.
    for (const auto &[text, format] : { std::pair { "<graphml/>", NetworkFormat::GraphML },
             { " \r\n\t<?xml version=\"1.0\"?>", NetworkFormat::GraphML },
             { "\xEF\xBB\xBF<graphml/>", NetworkFormat::GraphML },
             { "{\"nodes\": []}", NetworkFormat::NodeLink }, { "", NetworkFormat::NodeLink },
             { "x<", NetworkFormat::NodeLink } })
        EXPECT_EQ(network::FormatOf(text), format) << text;
    // Only the last extension counts, in either case of letters, and the dot is needed: "graphml"
    // alone is no extension, while ".graphml" is one. A name ending in .xml is not taken for
    // GraphML.
    for (const auto &[path, format] : { std::pair { "a.graphml", NetworkFormat::GraphML },
             { "/tmp/B.GraphML", NetworkFormat::GraphML }, { ".graphml", NetworkFormat::GraphML },
             { "a.json", NetworkFormat::NodeLink }, { "graphml", NetworkFormat::NodeLink },
             { "a.graphml.json", NetworkFormat::NodeLink }, { "a.xml", NetworkFormat::NodeLink } })
        EXPECT_EQ(network::FormatOfPath(path), format) << path;
}

TEST(NetworkFileTest, PassesOverAByteOrderMarkInEitherFormat)
{
    // The three bytes EF BB BF must be skipped twice over, when the format is chosen and when the
    // chosen reader starts to parse.
    EXPECT_EQ(
        read("\xEF\xBB\xBF{\"nodes\": [{\"id\": \"a\", \"x\": 1, \"y\": 2}], \"links\": []}").Ids,
        Ids { "a" });
    EXPECT_EQ(
        read("\xEF\xBB\xBF<graphml><key id=\"x\" attr.name=\"x\"/><key id=\"y\" attr.name=\"y\"/>"
             "<graph><node id=\"b\"><data key=\"x\">1</data><data key=\"y\">2</data></node>"
             "</graph></graphml>")
            .Ids,
        Ids { "b" });
}

// Text in UTF-16 or UTF-32, whichever reader its first bytes would choose.
std::string widened(const std::string &text, size_t width, bool bigEndian)
{
    // This works for ASCII text only, where each byte is one character. The byte goes first or
    // last in its unit and the rest are zeros: < is 3C 00 in little-endian UTF-16 and 00 00 00 3C
    // in big-endian UTF-32.
    std::string wide;
    for (const char c : text) {
        std::string unit(width, '\0');
        unit[bigEndian ? width - 1 : 0] = c;
        wide += unit;
    }
    return wide;
}

TEST(NetworkFileTest, RefusesUtf16AndUtf32AsSuch)
{
    const std::string graphml = "<graphml><graph/></graphml>";
    const std::string json = R"({"nodes": [], "links": []})";
    const std::string bom16 = "\xFF\xFE", bom16Big = "\xFE\xFF";
    // The length is given because the mark contains zero bytes, at which a plain literal would
    // end. This mark also begins with the two bytes of the UTF-16 one, so a reader has to look for
    // UTF-32 first.
    const std::string bom32 = std::string("\xFF\xFE\0\0", 4);
    const std::string bom32Big = std::string("\0\0\xFE\xFF", 4);
    const std::string utf16
        = "the input is in UTF-16, which this reader cannot take: save it as UTF-8";
    const std::string utf32
        = "the input is in UTF-32, which this reader cannot take: save it as UTF-8";
    // Half of the texts have no mark and must be recognised by the zero bytes around their first
    // characters. Both formats appear, since the message must not depend on which reader would
    // have been chosen.
    for (const auto &[text, message] : {
             std::pair { bom16 + widened(graphml, 2, false), utf16 },
             { bom16Big + widened(graphml, 2, true), utf16 },
             { widened(graphml, 2, false), utf16 },
             { widened(graphml, 2, true), utf16 },
             { widened(json, 2, false), utf16 },
             { bom16 + widened(json, 2, false), utf16 },
             { bom32 + widened(graphml, 4, false), utf32 },
             { bom32Big + widened(json, 4, true), utf32 },
             { widened(graphml, 4, false), utf32 },
             { widened(json, 4, true), utf32 },
         }) {
        const network::NetworkFileResult result = network::ReadNetwork(text);
        // The size is printed and not the text, which is full of zero bytes.
        EXPECT_EQ(result.Error, message) << text.size();
        EXPECT_EQ(network::ReadNodeLink(text).Error, message) << text.size();
    }
}

TEST(NetworkFileTest, DescribesAnIdOnOneShortLine)
{
    // The smallest 64-bit integer is written as a subtraction because its digits without the sign
    // do not fit the type. Quotes, line breaks and control characters are escaped, so the
    // description stays on one line. Strings are cut after 24 bytes, not letters: in the last case
    // x and eleven two-byte letters make 23 bytes, and a twelfth would end at 25.
    for (const auto &[id, text] : { std::pair<NodeId, std::string> { 7, "7" },
             { int64_t { -9223372036854775807 - 1 }, "-9223372036854775808" },
             { "Berlin", "\"Berlin\"" }, { "", "\"\"" },
             { "a \"quoted\"\nline\\", R"("a \"quoted\"\nline\\")" },
             { "bell\x07", R"("bell\u0007")" },
             { std::string(30, 'x'), "\"" + std::string(24, 'x') + "...\"" },
             // The 24th byte begins the twelfth two-byte letter, which is left out whole.
             { "xäääääääääääää", "\"xäääääääääää...\"" } })
        EXPECT_EQ(network::DescribeId(id), text);
}

// The link is connected from 1 to 0, so a writer that sorted or swapped the ends would be noticed.
graph::NodeList twoLinkedNodes()
{
    graph::NodeList nodes;
    graph::AddNode(nodes, 100, 50);
    graph::AddNode(nodes, -5, 7);
    graph::Connect(nodes, 1, 0);
    return nodes;
}

TEST(NetworkFileTest, WritesTheIdsBackInNodeLink)
{
    const graph::NodeList nodes = twoLinkedNodes();
    // One id is a number and the other a string with quotes and a letter outside ASCII. The number
    // must be written bare and the string escaped, or they would not read back as the same ids.
    const Ids ids { 7, "Saint-\"Étienne\"" };
    std::ostringstream out;
    network::WriteNetwork(out, network::NetworkFormat::NodeLink, nodes, nullptr, &ids);
    EXPECT_EQ(out.str(),
        R"({"directed": false, "multigraph": true, "graph": {}, "nodes": [)"
        R"({"id": 7, "x": 100, "y": 50}, {"id": "Saint-\"Étienne\"", "x": -5, "y": 7}], )"
        R"("links": [{"source": "Saint-\"Étienne\"", "target": 7}]})"
        "\n");
    const network::NetworkFile back = read(out.str());
    EXPECT_EQ(back.Ids, ids);
    EXPECT_EQ(back.Links, (Links { { 1, 0 } }));

    // The positions, as ever, when no ids are given.
    std::ostringstream plain, positions;
    // Leaving out the ids must give byte for byte what WriteNodeLink gives.
    network::WriteNetwork(plain, network::NetworkFormat::NodeLink, nodes);
    network::WriteNodeLink(positions, nodes);
    EXPECT_EQ(plain.str(), positions.str());
}

TEST(NetworkFileTest, RefusesIdsThatCouldNotBeReadBack)
{
    const graph::NodeList nodes = twoLinkedNodes();
    // The ids must match the nodes in number, differ from each other and be valid UTF-8. The byte
    // FF cannot occur in UTF-8 at all.
    const std::pair<Ids, const char *> refused[] = {
        { { 7 }, "1 ids given for 2 nodes" },
        { { "a", "a" }, "nodes 0 and 1 have the same id, \"a\"" },
        { { 1, "\xff" }, "the id of node 1 is not UTF-8" },
    };
    for (const auto &[ids, message] : refused) {
        // These rules hold for both formats with the same messages. The stream is new each time,
        // so the check that it stays empty shows that the ids are examined before anything is
        // written.
        for (const auto format :
            { network::NetworkFormat::NodeLink, network::NetworkFormat::GraphML }) {
            std::ostringstream out;
            try {
                network::WriteNetwork(out, format, nodes, nullptr, &ids);
                // Reached only if the write did not throw. It records the failure and lets the
                // remaining cases run.
                ADD_FAILURE() << message;
            } catch (const std::invalid_argument &error) {
                EXPECT_STREQ(error.what(), message);
            }
            EXPECT_EQ(out.str(), "");
        }
    }
}

// The process id in the name keeps test runs that share one temporary directory from overwriting
// each other's files.
std::string temporaryPath(const char *name)
{
    return testing::TempDir() + "velmora_network_file_" + std::to_string(getpid()) + "_" + name;
}

TEST(NetworkFileTest, ReadsAPathInEitherFormatAndNamesItInEveryError)
{
    const std::string path = temporaryPath("path");
    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before it is read on the next line.
    std::ofstream(path) << R"({"nodes": [{"id": "a", "x": 1, "y": 2}], "links": []})";
    EXPECT_EQ(network::ReadNetworkPath(path).Network.Ids, Ids { "a" });

    // Opening the path again empties it, so one name serves both formats. It has no extension,
    // which leaves the content to decide the format.
    std::ofstream(path) << "<graphml>\n<graph>\n<hyperedge/></graph></graphml>";
    const network::NetworkFileResult refused = network::ReadNetworkPath(path);
    EXPECT_EQ(
        refused.Error, path + ": line 3: <hyperedge> is not read: every link joins two nodes");
    // The message is meant for people and starts with the path; Problem carries the same file and
    // line as separate fields.
    EXPECT_EQ(refused.Problem.File, path);
    EXPECT_EQ(refused.Problem.Line, 3);

    // The file is removed here both to clean up and to make the path missing for the last check,
    // so this order matters.
    std::remove(path.c_str());
    EXPECT_EQ(network::ReadNetworkPath(path).Error,
        "cannot open " + path + ": No such file or directory");
}

TEST(NetworkFileTest, RefusesAFileBeyondTheSizeLimitInEitherFormat)
{
    for (const std::string text :
        { R"({"nodes": [], "links": []})", "<graphml><graph/></graphml>" }) {
        std::FILE *file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::fputs(text.c_str(), file);
        // Writing leaves the position at the end of the file; without going back to the start, the
        // reader would find nothing.
        std::rewind(file);
        network::NetworkReadOptions options;
        EXPECT_EQ(network::ReadNetworkFile(file, options).Error, "") << text;
        // The first reading has used up the file, so it is rewound again before the second.
        std::rewind(file);
        // One byte less than the text is the largest limit that must still refuse it. The first
        // reading, under the default limits, has shown that nothing else is wrong with the text.
        options.Limits.MaxBytes = text.size() - 1;
        EXPECT_EQ(network::ReadNetworkFile(file, options).Error,
            "the input is larger than the limit of " + std::to_string(text.size() - 1) + " bytes");
        std::fclose(file);
    }
}

} // namespace
