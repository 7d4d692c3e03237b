/*
 * Builds small networks from tables of centres and links and compares the whole route that the
 * search returns, ends included. One body serves all cases: the nodes go in first because links
 * name them by index, then the links in table order, then a single search runs.
 */
#include "graph/fewest_hops.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct FewestHopsCase
{
    const char *name;
    std::vector<std::pair<int32_t, int32_t>> centres;
    std::vector<std::pair<int32_t, int32_t>> links;
    int32_t start, target;
    // Node numbers from start to target; empty if no way exists, as for node 2 in "unreachable",
    // which has no link.
    std::vector<int32_t> route;
};

void PrintTo(const FewestHopsCase &c, std::ostream *os) { *os << c.name; }

class FewestHopsTest : public testing::TestWithParam<FewestHopsCase>
{ };

TEST_P(FewestHopsTest, FindsTheRouteWithTheFewestHops)
{
    const FewestHopsCase &c = GetParam();
    graph::NodeList nodes;
    for (const auto &[x, y] : c.centres)
        graph::AddNode(nodes, x, y);
    // Table order matters: "tie_by_link_order" lists 0-2 before 0-1, so its route must pass
    // through 2.
    for (const auto &[a, b] : c.links)
        graph::Connect(nodes, a, b);
    EXPECT_EQ(graph::FewestHopsRoute(graph::RouteSearch(nodes), c.start, c.target), c.route);
}

INSTANTIATE_TEST_SUITE_P(Routes, FewestHopsTest,
    testing::Values(
        FewestHopsCase { "direct", { { 0, 0 }, { 10, 0 } }, { { 0, 1 } }, 0, 1, { 0, 1 } },
        // The best-first search goes along the line; the fewest hops go through node 4.
        FewestHopsCase { "detour",
            { { 100, 200 }, { 200, 200 }, { 300, 200 }, { 400, 200 }, { 250, 330 } },
            { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 0, 4 }, { 4, 3 } }, 0, 3, { 0, 4, 3 } },
        // Of two equally short ways the one through the earlier link.
        FewestHopsCase { "tie_by_link_order", { { 0, 0 }, { 0, 10 }, { 10, 0 }, { 10, 10 } },
            { { 0, 2 }, { 0, 1 }, { 1, 3 }, { 2, 3 } }, 0, 3, { 0, 2, 3 } },
        FewestHopsCase {
            "unreachable", { { 0, 0 }, { 10, 0 }, { 20, 0 } }, { { 0, 1 } }, 0, 2, {} }),
    [](const testing::TestParamInfo<FewestHopsCase> &info) { return info.param.name; });

} // namespace
