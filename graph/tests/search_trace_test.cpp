// The transcript of one search: its text on small networks worked out by hand, and pass for pass
// the same as the step-by-step search on networks full of ties.

#include "graph/search_trace.h"

#include "graph/list_sort.h"
#include "graph/reference/step_by_step_search.h"
#include "network/random_networks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TraceCase
{
    const char *name;
    std::vector<std::pair<int32_t, int32_t>> centres;
    std::vector<std::pair<int32_t, int32_t>> links;
    int32_t start, target;
    std::string trace;
};

void PrintTo(const TraceCase &c, std::ostream *os) { *os << c.name; }

graph::NodeList network(const TraceCase &c)
{
    graph::NodeList nodes;
    for (const auto &[x, y] : c.centres)
        graph::AddNode(nodes, x, y);
    for (const auto &[a, b] : c.links)
        graph::Connect(nodes, a, b);
    return nodes;
}

std::string traced(const graph::NodeList &nodes, int32_t start, int32_t target)
{
    graph::RouteSearch search(nodes);
    std::ostringstream out;
    graph::TraceSearch(search, start, target, out);
    return out.str();
}

class SearchTraceTest : public testing::TestWithParam<TraceCase>
{ };

TEST_P(SearchTraceTest, WritesEveryPassAndTheResult)
{
    const TraceCase &c = GetParam();
    EXPECT_EQ(traced(network(c), c.start, c.target), c.trace);
}

INSTANTIATE_TEST_SUITE_P(Networks, SearchTraceTest,
    testing::Values(
        // The start's TotalCost is 0; the last pass is sorted too, though the target is found.
        TraceCase { "chain", { { 100, 100 }, { 200, 100 }, { 300, 100 } }, { { 0, 1 }, { 1, 2 } },
            0, 2,
            "expand 0:0\nbefore 0:0 1:200\nafter 1:200 0:0\n"
            "expand 1:200\nbefore 1:200 2:200\nafter 2:200 1:200\n"
            "route 0 1 2\n" },
        // A and B tie at 162; the sort leaves B before A, so A is expanded and the route runs
        // through it, though it was linked first.
        TraceCase { "tie", { { 100, 100 }, { 100, 50 }, { 100, 150 }, { 200, 100 } },
            { { 0, 1 }, { 0, 2 }, { 1, 3 }, { 2, 3 } }, 0, 3,
            "expand 0:0\nbefore 0:0 1:162 2:162\nafter 2:162 1:162 0:0\n"
            "expand 1:162\nbefore 2:162 1:162 3:162\nafter 3:162 1:162 2:162\n"
            "route 0 1 3\n" },
        // B is reached again through A at a higher cost: its values are put back, and the
        // list shows the kept ones.
        TraceCase { "kept values", { { 0, 0 }, { 30, 40 }, { 60, 0 }, { 200, 0 } },
            { { 0, 1 }, { 0, 2 }, { 1, 2 }, { 2, 3 } }, 0, 3,
            "expand 0:0\nbefore 0:0 1:225 2:200\nafter 1:225 2:200 0:0\n"
            "expand 2:200\nbefore 1:225 2:200 3:200\nafter 1:225 3:200 2:200\n"
            "route 0 2 3\n" },
        TraceCase { "unreachable", { { 0, 0 }, { 10, 0 }, { 50, 0 } }, { { 0, 1 } }, 0, 2,
            "expand 0:0\nbefore 0:0 1:50\nafter 1:50 0:0\n"
            "expand 1:50\nbefore 1:50\nafter 1:50\n"
            "no route\n" },
        TraceCase { "start without links", { { 0, 0 }, { 10, 0 } }, {}, 1, 0,
            "expand 1:0\nbefore 1:0\nafter 1:0\nno route\n" }),
    [](const auto &info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The step-by-step search, written out in the trace's form.
std::string referenceTrace(graph::NodeList &nodes, int32_t start, int32_t target)
{
    graph::reference::SearchState state;
    state.SearchStart = nodes[start].get();
    state.SearchTarget = nodes[target].get();
    graph::reference::ResetSearch(state, nodes);
    state.OpenList.push_back(state.SearchStart);
    std::ostringstream out;
    auto list = [&](const char *caption) {
        out << caption;
        for (const graph::TNode *n : state.OpenList)
            out << ' ' << n->Number << ':' << n->TotalCost;
        out << '\n';
    };
    while (!state.OpenList.empty() && !state.TargetFound) {
        graph::TNode *p = state.OpenList.back();
        out << "expand " << p->Number << ':' << p->TotalCost << '\n';
        p->Closed = true;
        graph::reference::ExpandNode(state, nodes, *p);
        list("before");
        graph::ListSort(state.OpenList, graph::reference::CompareByTotalCost);
        list("after");
        state.OpenList.erase(std::find(state.OpenList.begin(), state.OpenList.end(), p));
    }
    if (!state.TargetFound)
        return out.str() + "no route\n";
    out << "route " << start;
    std::vector<graph::TNode *> route;
    for (graph::TNode *n = state.SearchTarget; n != state.SearchStart; n = n->Predecessor)
        route.push_back(n);
    for (auto n = route.rbegin(); n != route.rend(); ++n)
        out << ' ' << (*n)->Number;
    return out.str() + '\n';
}

TEST(SearchTraceTest, IsTheStepByStepSearchPassForPass)
{
    for (int which = 0; which < 3; ++which) {
        graph::NodeList nodes = which == 0 ? network::LatticeNetwork(9, 7, 30, 5)
            : which == 1                   ? network::LatticeNetwork(12, 5, 1, 3)
                                           : network::RandomGeometricNetwork(60, 3, 17);
        const auto count = static_cast<int32_t>(nodes.size());
        for (int32_t start = 0; start < count; start += 7) {
            for (int32_t target = count - 1; target >= 0; target -= 5) {
                if (start == target)
                    continue;
                const std::string engine = traced(nodes, start, target);
                ASSERT_EQ(engine, referenceTrace(nodes, start, target))
                    << "from " << start << " to " << target;
            }
        }
    }
}

} // namespace
