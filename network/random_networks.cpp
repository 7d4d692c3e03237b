/*
 * Builds test networks from a seeded generator, adding all nodes first and then the links, since
 * links name nodes by position. The benchmark network is the random geometric one with a fixed
 * seed and neighbour count, and the connected one adds links to that until a single part is left.
 */
#include "network/random_networks.h"

#include <algorithm>
#include <random>

namespace network {

using graph::AddNode;
using graph::Connect;
using graph::NodeList;

NodeList RandomGeometricNetwork(
    int32_t count, int32_t k, uint32_t seed, int32_t width, int32_t height)
{
    std::mt19937 random(seed);
    // Both bounds are inclusive, so a width of 500 gives 0 to 499; width and height must be at
    // least 1.
    std::uniform_int_distribution<int32_t> xs(0, width - 1), ys(0, height - 1);
    NodeList nodes;
    for (int32_t i = 0; i < count; ++i)
        AddNode(nodes, xs(random), ys(random));
    std::vector<std::pair<int64_t, int32_t>> byDistance;
    for (int32_t i = 0; i < count; ++i) {
        byDistance.clear();
        for (int32_t j = 0; j < count; ++j) {
            if (j == i)
                continue;
            const int64_t dx = nodes[i]->CentreX - nodes[j]->CentreX;
            const int64_t dy = nodes[i]->CentreY - nodes[j]->CentreY;
            byDistance.emplace_back(dx * dx + dy * dy, j);
        }
        // A node has only count - 1 others, so a larger k joins it to all of them, and a lone node
        // to none.
        const auto nearest = std::min<size_t>(k, byDistance.size());
        // Pairs compare by squared distance, then by index, so ties go to the lower index: from
        // (25, 7), (25, 3), (9, 4) the nearest two are 4 and 3.
        std::partial_sort(byDistance.begin(), byDistance.begin() + nearest, byDistance.end());
        for (size_t n = 0; n < nearest; ++n) {
            const int32_t j = byDistance[n].second;
            const auto &links = nodes[i]->Links;
            // j may have picked i on its own turn already; the pair then keeps its one link. A
            // node picked by many others can end up with more than k links.
            if (std::find(links.begin(), links.end(), j) == links.end())
                Connect(nodes, i, j);
        }
    }
    return nodes;
}

NodeList LatticeNetwork(int32_t cols, int32_t rows, int32_t spacing, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    NodeList nodes;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
            AddNode(nodes, 10 + c * spacing, 10 + r * spacing);
    // One roll from 0 to 99 settles each pair: 7 leaves it unjoined, 50 joins it once, 97 joins it
    // twice, the second time with its ends swapped.
    auto join = [&](int32_t a, int32_t b) {
        const int roll = percent(random);
        if (roll < 15)
            return;
        Connect(nodes, a, b);
        if (roll >= 95)
            Connect(nodes, b, a);
    };
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c) {
            // Nodes were added row by row: with 4 columns, row 2, column 1 is node 9, its right
            // neighbour 10 and its lower one 13. The column check keeps a row's last node from
            // joining the next row's first.
            const int32_t i = r * cols + c;
            if (c + 1 < cols)
                join(i, i + 1);
            if (r + 1 < rows)
                join(i, i + cols);
        }
    return nodes;
}

NodeList BenchmarkNetwork(int32_t count)
{
    return RandomGeometricNetwork(count, kBenchmarkNearest, kBenchmarkSeed);
}

NodeList ConnectedBenchmarkNetwork(int32_t count)
{
    NodeList nodes = BenchmarkNetwork(count);
    // Each pass compares every node of the last node's part with every node outside it and adds
    // one link, which merges two parts, so the loop ends. Labels are taken afresh because that
    // link changes them.
    for (;;) {
        const std::vector<int32_t> part = graph::PartLabels(nodes);
        const int32_t last = part.empty() ? 0 : part.back();
        // -1 means no pair found yet, as 0 is a real distance between nodes on the same spot. It
        // stays -1 when one part is left or there are no nodes.
        int64_t best = -1;
        int32_t bestInside = -1, bestOutside = -1;
        for (int32_t i = 0; i < count; ++i) {
            if (part[i] != last)
                continue;
            for (int32_t j = 0; j < count; ++j) {
                if (part[j] == last)
                    continue;
                const int64_t dx = nodes[i]->CentreX - nodes[j]->CentreX;
                const int64_t dy = nodes[i]->CentreY - nodes[j]->CentreY;
                if (best < 0 || dx * dx + dy * dy < best) {
                    best = dx * dx + dy * dy;
                    bestInside = i;
                    bestOutside = j;
                }
            }
        }
        if (best < 0)
            return nodes;
        Connect(nodes, bestOutside, bestInside);
    }
}

} // namespace network
