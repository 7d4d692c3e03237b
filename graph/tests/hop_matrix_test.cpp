// A cancel asked for during an analysis stops it within one search, not one target: a target is
// a search from every start, seconds on a large network.

#include "graph/hop_matrix.h"
#include "graph/route_search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

namespace {

graph::NodeList chain(int32_t count)
{
    graph::NodeList nodes;
    for (int32_t n = 0; n < count; ++n)
        graph::AddNode(nodes, 20 * n, 10);
    for (int32_t n = 1; n < count; ++n)
        graph::Connect(nodes, n - 1, n);
    return nodes;
}

// The searches are held by the hook: the cancel comes at the third search of the first target,
// and every thread stops at its next search, none taking up another target.
TEST(HopMatrixTest, ACancelStopsEveryThreadAtItsNextSearch)
{
    for (const int jobs : { 1, 4 }) {
        const graph::NodeList nodes = chain(40);
        graph::HopMatrixProgress progress;
        std::atomic<int> searches { 0 }, afterCancel { 0 };
        graph::HopMatrixOptions options;
        options.Jobs = jobs;
        options.Progress = &progress;
        options.BeforeSearch = [&](int32_t, int32_t) {
            if (progress.CancelRequested)
                ++afterCancel;
            else if (++searches == 3)
                progress.CancelRequested = true;
        };
        EXPECT_THROW(
            graph::BuildHopMatrix(graph::RouteSearch(nodes), options), graph::AnalysisCancelled)
            << jobs;
        // The thread that asked stops at once; each other one may be in a search and looks at
        // the request before its next one.
        EXPECT_LE(afterCancel.load(), jobs) << jobs;
        EXPECT_LT(progress.TargetsDone.load(), jobs) << jobs;
    }
}

// Without a cancel the gate changes nothing: the same counts as an analysis without it.
TEST(HopMatrixTest, TheGateLeavesTheCountsAsTheyAre)
{
    const graph::NodeList nodes = chain(12);
    graph::HopMatrixProgress progress;
    graph::HopMatrixOptions options;
    options.Jobs = 3;
    options.Progress = &progress;
    std::atomic<int> held { 0 };
    options.BeforeSearch = [&](int32_t, int32_t) { ++held; };
    const graph::HopMatrix gated = graph::BuildHopMatrix(graph::RouteSearch(nodes), options);
    EXPECT_EQ(gated.Hops, graph::BuildHopMatrix(nodes, 1).Hops);
    EXPECT_EQ(held.load(), 12 * 12);
}

} // namespace
