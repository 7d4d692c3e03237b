#include "graph/detours.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using Rows = std::vector<std::vector<int32_t>>;
using Points = std::vector<std::pair<int32_t, int32_t>>;

// 0 - 1 - 2 - 3 on a line and 4 below joined to 0 and 3: the search goes along the line from 0 to
// 3 and back, one hop more than the way through 4.
const Points kDetourCentres { { 100, 200 }, { 200, 200 }, { 300, 200 }, { 400, 200 },
    { 250, 330 } };
const Points kDetourLinks { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 0, 4 }, { 4, 3 } };

// The detour network twice, the second copy as nodes 5 to 9 far to the right, and node 10 alone.
Points twoDetourNetworksCentres()
{
    Points centres = kDetourCentres;
    for (const auto &[x, y] : kDetourCentres)
        centres.emplace_back(x + 1000, y);
    centres.emplace_back(100, 1000);
    return centres;
}

Points twoDetourNetworksLinks()
{
    Points links = kDetourLinks;
    for (const auto &[a, b] : kDetourLinks)
        links.emplace_back(a + 5, b + 5);
    return links;
}

struct DetourCase
{
    const char *name;
    Points centres;
    Points links;
    int32_t firstRow, rowCount; // the start rows searched; all of them when rowCount is negative
    Rows fewest; // of the rows held, in order
    Rows detours;
};

void PrintTo(const DetourCase &c, std::ostream *os) { *os << c.name; }

std::vector<int32_t> flattened(const Rows &rows)
{
    std::vector<int32_t> all;
    for (const std::vector<int32_t> &row : rows)
        all.insert(all.end(), row.begin(), row.end());
    return all;
}

class DetourMatrixTest : public testing::TestWithParam<DetourCase>
{ };

// Both matrices keep the shape of the rows the search was run for, whatever rows those are.
TEST_P(DetourMatrixTest, HoldsTheFewestHopsAndTheDetoursOfTheRowsFound)
{
    const DetourCase &c = GetParam();
    graph::NodeList nodes;
    for (const auto &[x, y] : c.centres)
        graph::AddNode(nodes, x, y);
    for (const auto &[a, b] : c.links)
        graph::Connect(nodes, a, b);
    const graph::RouteSearch network(nodes);
    graph::HopMatrixOptions options;
    options.FirstRow = c.firstRow;
    options.RowCount = c.rowCount;
    const graph::HopMatrix found = graph::BuildHopMatrix(network, options);

    for (const graph::HopMatrix &matrix :
        { graph::FewestHopsMatrix(network, found), graph::DetourMatrix(network, found) }) {
        EXPECT_EQ(matrix.Count, found.Count);
        EXPECT_EQ(matrix.FirstRow, found.FirstRow);
        EXPECT_EQ(matrix.RowCount, found.RowCount);
    }
    EXPECT_EQ(graph::FewestHopsMatrix(network, found).Hops, flattened(c.fewest));
    EXPECT_EQ(graph::DetourMatrix(network, found).Hops, flattened(c.detours));
}

INSTANTIATE_TEST_SUITE_P(Detours, DetourMatrixTest,
    testing::Values(
        // Rows 2 and 3 alone: row 3 is the second row held, and its detour to 0 is found there.
        DetourCase { "middle_rows", kDetourCentres, kDetourLinks, 2, 2,
            { { 2, 1, 0, 1, 2 }, { 2, 2, 1, 0, 1 } }, { { 0, 0, 0, 0, 0 }, { 1, 0, 0, 0, 0 } } },
        DetourCase { "first_row", kDetourCentres, kDetourLinks, 0, 1, { { 0, 1, 2, 2, 1 } },
            { { 0, 0, 0, 1, 0 } } },
        DetourCase { "last_row", kDetourCentres, kDetourLinks, 4, 1, { { 1, 2, 2, 1, 0 } },
            { { 0, 0, 0, 0, 0 } } },
        // Nothing is counted across the parts, and each copy has its own detours.
        DetourCase { "two_parts_and_a_lone_node", twoDetourNetworksCentres(),
            twoDetourNetworksLinks(), 0, -1,
            {
                { 0, 1, 2, 2, 1, 0, 0, 0, 0, 0, 0 },
                { 1, 0, 1, 2, 2, 0, 0, 0, 0, 0, 0 },
                { 2, 1, 0, 1, 2, 0, 0, 0, 0, 0, 0 },
                { 2, 2, 1, 0, 1, 0, 0, 0, 0, 0, 0 },
                { 1, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0 },
                { 0, 0, 0, 0, 0, 0, 1, 2, 2, 1, 0 },
                { 0, 0, 0, 0, 0, 1, 0, 1, 2, 2, 0 },
                { 0, 0, 0, 0, 0, 2, 1, 0, 1, 2, 0 },
                { 0, 0, 0, 0, 0, 2, 2, 1, 0, 1, 0 },
                { 0, 0, 0, 0, 0, 1, 2, 2, 1, 0, 0 },
                { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
            },
            {
                { 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0 },
                { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
                { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
                { 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
                { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
                { 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0 },
                { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
                { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
                { 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0 },
                { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
                { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
            } },
        // The second part's rows alone, from the middle of the network.
        DetourCase { "rows_of_the_second_part", twoDetourNetworksCentres(),
            twoDetourNetworksLinks(), 7, 3,
            {
                { 0, 0, 0, 0, 0, 2, 1, 0, 1, 2, 0 },
                { 0, 0, 0, 0, 0, 2, 2, 1, 0, 1, 0 },
                { 0, 0, 0, 0, 0, 1, 2, 2, 1, 0, 0 },
            },
            {
                { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
                { 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0 },
                { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
            } },
        DetourCase { "no_rows", kDetourCentres, kDetourLinks, 5, -1, {}, {} }),
    [](const testing::TestParamInfo<DetourCase> &info) { return info.param.name; });

} // namespace
