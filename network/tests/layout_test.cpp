/*
 * Lays out small made-up networks and some real ones, and checks the centres that come out. The
 * checks on positions go through layOutOnPanel, which chains LayOut and FitCentres and hands back
 * whole pixels. The checks on repeatability compare LayOut's raw doubles instead, before rounding
 * could hide a difference. One sample network, with two components and two isolated nodes, serves
 * the repeat, rewrite and packing tests. The test over real files reads its nodes and links from
 * disk first, and is skipped for a file that is not there.
 */
#include "network/layout.h"

#include "graph/Node.h"
#include "network/network_file.h"
#include "network/tests/real_network_links.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Links = std::vector<std::pair<int32_t, int32_t>>;
using Centres = std::vector<std::pair<double, double>>;
using Pixels = std::vector<std::pair<int, int>>;

// Fitting leaves 10 pixels free on each side, so centres on this panel run from 10 to 486 across
// and from 10 to 386 down.
constexpr int32_t kWidth = 496, kHeight = 396;

// The centres on the panel, as the window shows them after a layout.
Pixels fitted(const Centres &centres)
{
    network::NetworkFile file;
    for (auto [x, y] : centres) {
        file.X.push_back(x);
        file.Y.push_back(y);
    }
    network::FitCentres(file, kWidth, kHeight);
    Pixels pixels;
    // The casts drop no fraction, since FitCentres has already rounded the coordinates to whole
    // numbers.
    for (size_t i = 0; i < file.X.size(); ++i)
        pixels.emplace_back(static_cast<int>(file.X[i]), static_cast<int>(file.Y[i]));
    return pixels;
}

Pixels layOutOnPanel(int32_t count, const Links &links)
{
    return fitted(network::LayOut(count, links, kWidth, kHeight));
}

// Every double the same, to the last bit.
void expectSameBits(const Centres &a, const Centres &b)
{
    // The sizes must agree before memcmp runs, or it would read past the end of the shorter
    // vector. A failed ASSERT returns from this helper alone, not from the test that called it.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])), 0);
}

struct GoldenCase
{
    const char *name;
    int32_t count;
    Links links;
    Pixels expected;
};
// GoogleTest finds this overload by the argument's type and prints the name; without it a failing
// case would be shown as raw bytes.
void PrintTo(const GoldenCase &c, std::ostream *os) { *os << c.name; }
class LayoutGoldenTest : public testing::TestWithParam<GoldenCase>
{ };

// The centres every platform must give: the web page's build is checked against the same ones.
TEST_P(LayoutGoldenTest, GivesTheseCentresOnThePanel)
{
    const GoldenCase &c = GetParam();
    EXPECT_EQ(layOutOnPanel(c.count, c.links), c.expected);
}

// One scale serves both axes, so the tighter side decides. The two joined nodes fill the width,
// 486 - 10 = 476. The grid of three is held by the height: 386 - 10 = 376 down, hence also 376
// across, which stops at x = 386 and not at 486.
INSTANTIATE_TEST_SUITE_P(Networks, LayoutGoldenTest,
    testing::Values(GoldenCase { "no nodes", 0, {}, {} },
        GoldenCase { "one node", 1, {}, { { 10, 10 } } },
        GoldenCase { "two joined", 2, { { 0, 1 } }, { { 486, 10 }, { 10, 10 } } },
        GoldenCase { "three isolated, in a grid", 3, {}, { { 10, 10 }, { 386, 10 }, { 10, 386 } } },
        GoldenCase { "a path of four", 4, { { 0, 1 }, { 1, 2 }, { 2, 3 } },
            { { 486, 11 }, { 327, 10 }, { 169, 10 }, { 10, 11 } } },
        GoldenCase { "a path, a triangle and an isolated node", 8,
            { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 4, 5 }, { 5, 6 }, { 6, 4 } },
            { { 403, 10 }, { 272, 10 }, { 141, 10 }, { 10, 10 }, { 75, 141 }, { 141, 255 },
                { 10, 255 }, { 10, 386 } } }));

// A wheel of 12 with a spoke missing, a tail, a square apart and two isolated nodes.
constexpr int32_t kSampleCount = 21;
Links sampleLinks()
{
    Links links;
    // The rim closes on itself: i = 12 gives 12 % 12 + 1 = 1. Node 7 gets no spoke but stays in
    // the component through its rim links to 6 and 8.
    for (int32_t i = 1; i <= 12; ++i) {
        links.emplace_back(i, i % 12 + 1);
        if (i != 7)
            links.emplace_back(0, i);
    }
    links.insert(
        links.end(), { { 12, 13 }, { 13, 14 }, { 15, 16 }, { 16, 17 }, { 17, 18 }, { 18, 15 } });
    return links;
}

TEST(LayoutTest, GivesTheSameDoublesEveryTime)
{
    const Centres first = network::LayOut(kSampleCount, sampleLinks(), kWidth, kHeight);
    expectSameBits(network::LayOut(kSampleCount, sampleLinks(), kWidth, kHeight), first);
}

struct RewriteCase
{
    const char *name;
    std::function<Links(Links)> rewrite;
};
void PrintTo(const RewriteCase &c, std::ostream *os) { *os << c.name; }
class LayoutLinksTest : public testing::TestWithParam<RewriteCase>
{ };

// The layout may depend only on which pairs of nodes are joined, not on the order, direction or
// repetition of the links. Bits are compared because summing doubles in another order can change
// their last digits, which a tolerance would let through.
TEST_P(LayoutLinksTest, ChangeNothing)
{
    const Centres plain = network::LayOut(kSampleCount, sampleLinks(), kWidth, kHeight);
    const Links links = GetParam().rewrite(sampleLinks());
    expectSameBits(network::LayOut(kSampleCount, links, kWidth, kHeight), plain);
}

INSTANTIATE_TEST_SUITE_P(Rewritten, LayoutLinksTest,
    testing::Values(RewriteCase { "each link twice",
                        [](Links links) {
                            links.insert(links.end(), links.begin(), links.end());
                            return links;
                        } },
        RewriteCase { "ends swapped",
            [](Links links) {
                for (auto &[a, b] : links)
                    std::swap(a, b);
                return links;
            } },
        RewriteCase { "in the opposite order",
            [](Links links) {
                std::reverse(links.begin(), links.end());
                return links;
            } },
        RewriteCase {
            "self-loops, on linked and isolated nodes", [](Links links) {
                // Nodes 0 and 13 have other links, 19 and 20 have none. A self-loop must not turn
                // an isolated node into a linked one, which would take it out of the row below the
                // components.
                links.insert(links.begin(), { { 0, 0 }, { 19, 19 }, { 20, 20 }, { 13, 13 } });
                return links;
            } }));

struct Box
{
    int left, top, right, bottom;
};

Box boxOf(const Pixels &pixels, const std::vector<int32_t> &nodes)
{
    // The box starts inside out, so the first node sets all four sides: for (10, 30), left becomes
    // min(496, 10) = 10 and right max(0, 10) = 10. With no nodes it would stay inside out.
    Box box { kWidth, kHeight, 0, 0 };
    for (int32_t node : nodes) {
        const auto [x, y] = pixels[static_cast<size_t>(node)];
        box = { std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
            std::max(box.bottom, y) };
    }
    return box;
}

TEST(LayoutTest, PacksTheComponentsApartAndTheIsolatedNodesInARowBelow)
{
    const Pixels pixels = layOutOnPanel(kSampleCount, sampleLinks());
    const std::vector<std::vector<int32_t>> components
        = { { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 }, { 15, 16, 17, 18 } };
    // These boxes bound centres, not discs, so a gap of kNodeSide between them is what keeps the
    // discs themselves from overlapping.
    const Box wheel = boxOf(pixels, components[0]), square = boxOf(pixels, components[1]);
    // Apart by a disc at least, across or down.
    EXPECT_TRUE(square.left - wheel.right >= graph::kNodeSide
        || wheel.left - square.right >= graph::kNodeSide
        || square.top - wheel.bottom >= graph::kNodeSide
        || wheel.top - square.bottom >= graph::kNodeSide);
    EXPECT_EQ(pixels[19].second, pixels[20].second);
    EXPECT_GE(pixels[19].second - std::max(wheel.bottom, square.bottom), graph::kNodeSide);
}

TEST(LayoutTest, RefusesWhatIsNoNetworkOrNoPanel)
{
    // With two nodes the valid ends are 0 and 1, so 2 and -1 are the nearest wrong ones on either
    // side. A width of 20 is used up by the two margins of 10.
    EXPECT_THROW(network::LayOut(2, { { 0, 2 } }, kWidth, kHeight), std::invalid_argument);
    EXPECT_THROW(network::LayOut(2, { { -1, 0 } }, kWidth, kHeight), std::invalid_argument);
    EXPECT_THROW(network::LayOut(-1, {}, kWidth, kHeight), std::invalid_argument);
    EXPECT_THROW(network::LayOut(2, { { 0, 1 } }, 20, kHeight), std::invalid_argument);
}

struct RealFileCase
{
    const char *file;
    int32_t nodes;
};
void PrintTo(const RealFileCase &c, std::ostream *os) { *os << c.file; }
class LayoutRealFileTest : public testing::TestWithParam<RealFileCase>
{ };

TEST_P(LayoutRealFileTest, LeavesNoDiscsOverlappingOnThePanel)
{
    const std::filesystem::path path
        = std::filesystem::path(VELMORA_REAL_NETWORKS) / GetParam().file;
    // Skipping ends this case and reports it as skipped, so the suite can run where the real
    // networks are not installed.
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no " << path;
    const real_networks::NodesAndLinks network = real_networks::ReadNodesAndLinks(path);
    ASSERT_EQ(network.Count, GetParam().nodes);
    const Pixels pixels = layOutOnPanel(network.Count, network.Links);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const auto [x, y] = pixels[i];
        EXPECT_TRUE(x >= 10 && x <= kWidth - 10 && y >= 10 && y <= kHeight - 10) << i;
        // Starting at i + 1 takes each pair once, 115 * 114 / 2 = 6555 pairs for the largest count
        // but one. The distances are between rounded centres, so an overlap caused by rounding is
        // caught too.
        for (size_t j = i + 1; j < pixels.size(); ++j) {
            const double distance = std::hypot(x - pixels[j].first, y - pixels[j].second);
            EXPECT_GE(distance, graph::kNodeSide) << "nodes " << i << " and " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LayoutRealFileTest,
    testing::Values(RealFileCase { "graphtool_football.graphml", 115 },
        RealFileCase { "igraph_got.graphml", 126 },
        RealFileCase { "graphtool_two_cliques.graphml", 10 },
        RealFileCase { "igraph_gnp.graphml", 10 },
        RealFileCase { "javagraphml_igraph_test.graphml", 6 },
        RealFileCase { "d3_miserables.json", 77 },
        RealFileCase { "networkx_force_2011.json", 11 }));

} // namespace
