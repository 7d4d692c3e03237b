// Nodes that a file gives no centre: refused as always unless MissingCentres is asked for, then
// taken with NaN for their centres; and LayOutMissing, which draws a network with any such node.

#include "network/layout.h"
#include "network/network_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The link names ids 0 and 1, so the nodes passed in must include both.
std::string nodeLink(const std::string &nodes)
{
    return R"({"nodes": [)" + nodes + R"(], "links": [{"source": 0, "target": 1}]})";
}

std::string graphml(const std::string &nodes)
{
    return R"(<graphml><key id="kx" for="node" attr.name="x" attr.type="double"/>
<key id="ky" for="node" attr.name="y" attr.type="double"/>
<graph edgedefault="undirected">
)" + nodes
        + R"(<edge source="a" target="b"/>
</graph></graphml>
)";
}

const std::string kGraphmlA = R"(<node id="a"><data key="kx">1</data><data key="ky">2</data></node>
)";

// One text is read twice, without and with the option, and each reading has its own expected
// error. The flags in missing are left empty where the option does not help.
struct MissingCase
{
    const char *name;
    std::string text;
    // Without the option, with it: the error, "" when read.
    std::string refused;
    std::string withOption;
    std::vector<bool> missing; // per node, when read with the option
};

void PrintTo(const MissingCase &c, std::ostream *os) { *os << c.name; }

// The table below copies these strings while it is being initialised, so they must stay above it:
// objects in one file are initialised in the order they are written.
const std::string kNoGraphmlCentre
    = " has no centre: neither <data> for keys named x and y nor a yEd y:Geometry or y:RectD "
      "(velmora-analyze --layout lays such a network out)";
const std::string kNoNodeLinkCentre
    = ": no x and y (velmora-analyze --layout lays such a network out)";

// The option excuses a node with no centre at all, but not one with half a centre: x without y, or
// y without x, is refused either way. In the last case the id is the character at index 10 of
// kGraphmlA, so replacing that one character gives a node b with the same centre.
const MissingCase kMissingCases[] = {
    { "NodeLinkOneWithout", nodeLink(R"({"id": 0, "x": 1, "y": 2}, {"id": 1})"),
        "nodes[1]" + kNoNodeLinkCentre, "", { false, true } },
    { "NodeLinkOnlyX", nodeLink(R"({"id": 0, "x": 1, "y": 2}, {"id": 1, "x": 3})"),
        "nodes[1].y: missing", "nodes[1].y: missing", {} },
    { "NodeLinkOnlyY", nodeLink(R"({"id": 0, "y": 2}, {"id": 1, "x": 3, "y": 4})"),
        "nodes[0].x: missing", "nodes[0].x: missing", {} },
    { "NodeLinkAllWithout", nodeLink(R"({"id": 0}, {"id": 1})"), "nodes[0]" + kNoNodeLinkCentre, "",
        { true, true } },
    { "NodeLinkAllWith", nodeLink(R"({"id": 0, "x": 1, "y": 2}, {"id": 1, "x": 3, "y": 4})"), "",
        "", { false, false } },
    { "GraphmlOneWithout", graphml(kGraphmlA + "<node id=\"b\"/>\n"),
        "line 5: node \"b\"" + kNoGraphmlCentre, "", { false, true } },
    { "GraphmlOnlyX", graphml(kGraphmlA + "<node id=\"b\"><data key=\"kx\">1</data></node>\n"),
        "line 5: node \"b\"" + kNoGraphmlCentre, "line 5: node \"b\"" + kNoGraphmlCentre, {} },
    { "GraphmlAllWithout", graphml("<node id=\"a\"/>\n<node id=\"b\"/>\n"),
        "line 4: node \"a\"" + kNoGraphmlCentre, "", { true, true } },
    { "GraphmlAllWith", graphml(kGraphmlA + kGraphmlA.substr(0, 10) + "b" + kGraphmlA.substr(11)),
        "", "", { false, false } },
};

class MissingCentreTest : public testing::TestWithParam<MissingCase>
{ };

TEST_P(MissingCentreTest, IsRefusedAsAlwaysOrTakenWithTheOption)
{
    const MissingCase &c = GetParam();
    const network::NetworkFileResult without = network::ReadNetwork(c.text);
    EXPECT_EQ(without.Error, c.refused);

    network::NetworkReadOptions options;
    options.MissingCentres = true;
    const network::NetworkFileResult with = network::ReadNetwork(c.text, options);
    EXPECT_EQ(with.Error, c.withOption);
    if (!with.Error.empty())
        return;
    ASSERT_EQ(with.Network.X.size(), c.missing.size());
    // NaN is unequal even to itself, so the coordinates are tested with isnan and not compared
    // with an expected value. Both x and y must be NaN for a missing centre.
    for (size_t i = 0; i < c.missing.size(); ++i) {
        EXPECT_EQ(std::isnan(with.Network.X[i]), c.missing[i]) << i;
        EXPECT_EQ(std::isnan(with.Network.Y[i]), c.missing[i]) << i;
    }
    // A vector<bool> made from a size alone is all false, so the comparison is true when at least
    // one node lacks its centre.
    EXPECT_EQ(with.Network.CentresMissing(), c.missing != std::vector<bool>(c.missing.size()));
    // What has every centre reads as without the option.
    if (without.Error.empty()) {
        EXPECT_EQ(with.Network.X, without.Network.X);
        EXPECT_EQ(with.Network.Y, without.Network.Y);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, MissingCentreTest, testing::ValuesIn(kMissingCases),
    [](const auto &info) { return std::string(info.param.name); });

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kWidth = 496, kHeight = 396;

// The flag laidOut is both the result expected from LayOutMissing and the choice of which
// coordinates to expect afterwards.
struct LayOutMissingCase
{
    const char *name;
    std::vector<double> x, y;
    bool laidOut;
};

void PrintTo(const LayOutMissingCase &c, std::ostream *os) { *os << c.name; }

// In SomeCentres only node 1 lacks a centre, yet nodes 0 and 2 must move as well.
const LayOutMissingCase kLayOutMissingCases[] = {
    { "AllCentres", { 5, 70, 300 }, { 8, 9, 10 }, false },
    { "SomeCentres", { 5, kNone, 300 }, { 8, kNone, 10 }, true },
    { "NoCentres", { kNone, kNone, kNone }, { kNone, kNone, kNone }, true },
};

class LayOutMissingTest : public testing::TestWithParam<LayOutMissingCase>
{ };

// Laid out, the whole network has the centres LayOut gives its links, fitted to the panel,
// whatever centres some nodes had; with every centre, it is left as it is.
TEST_P(LayOutMissingTest, LaysOutTheWholeNetworkWhereAnyCentreIsMissing)
{
    const LayOutMissingCase &c = GetParam();
    network::NetworkFile file;
    file.Ids = network::PositionIds(3);
    file.X = c.x;
    file.Y = c.y;
    file.Links = { { 0, 1 }, { 1, 2 } };
    // The copy has to be taken before LayOutMissing runs, because that call changes file in place.
    network::NetworkFile expected = file;
    if (c.laidOut) {
        const auto centres = network::LayOut(3, file.Links, kWidth, kHeight);
        for (size_t i = 0; i < centres.size(); ++i)
            std::tie(expected.X[i], expected.Y[i]) = centres[i];
        // LayOut's centres are not yet panel pixels; fitting them is the second half of what
        // LayOutMissing must do.
        network::FitCentres(expected, kWidth, kHeight);
    }
    EXPECT_EQ(network::LayOutMissing(file, kWidth, kHeight), c.laidOut);
    if (c.laidOut) {
        // Exact comparison also proves that no NaN is left, since a NaN would make the vectors
        // unequal.
        EXPECT_EQ(file.X, expected.X);
        EXPECT_EQ(file.Y, expected.Y);
        EXPECT_TRUE(file.CentresFit());
    } else {
        EXPECT_EQ(file.X, c.x);
        EXPECT_EQ(file.Y, c.y);
    }
    // Only the centres may change; the links stay the same, in the same order, whether or not the
    // network was laid out.
    EXPECT_EQ(file.Links, expected.Links);
}

INSTANTIATE_TEST_SUITE_P(Centres, LayOutMissingTest, testing::ValuesIn(kLayOutMissingCases),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
