#include "graph/list_sort.h"
#include "graph/open_list_sort.h"
#include "graph/reference/step_by_step_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

// The open list's sort against the quicksort it stands for, run with the search's own
// comparison on real nodes: the order of the nodes must be the same, equal costs included.

std::vector<int32_t> quicksortOrder(const std::vector<int32_t> &costs)
{
    std::vector<graph::TNode> nodes(costs.size());
    std::vector<graph::TNode *> list;
    for (size_t i = 0; i < costs.size(); ++i) {
        nodes[i].TotalCost = costs[i];
        nodes[i].Number = static_cast<int32_t>(i);
        list.push_back(&nodes[i]);
    }
    graph::ListSort(list, graph::reference::CompareByTotalCost);
    std::vector<int32_t> order;
    for (const graph::TNode *n : list)
        order.push_back(n->Number);
    return order;
}

std::vector<int32_t> openListOrder(const std::vector<int32_t> &costs)
{
    std::vector<graph::OpenEntry> list;
    for (size_t i = 0; i < costs.size(); ++i)
        list.push_back({ costs[i], static_cast<int32_t>(i) });
    graph::SortOpenList(list.data(), static_cast<int32_t>(list.size()));
    std::vector<int32_t> order;
    for (const graph::OpenEntry &e : list)
        order.push_back(e.Node);
    return order;
}

// Lists in non-increasing order are not sorted but have their runs of equal costs permuted:
// every way of cutting up to 13 entries into runs.
TEST(OpenListSortTest, ListsAlreadyInOrderComeOutAsTheQuicksortLeavesThem)
{
    for (int32_t count = 1; count <= 13; ++count) {
        for (uint32_t cuts = 0; cuts < (1u << (count - 1)); ++cuts) {
            std::vector<int32_t> costs { 1000 };
            for (int32_t i = 1; i < count; ++i)
                costs.push_back(costs.back() - static_cast<int32_t>((cuts >> (i - 1)) & 1));
            ASSERT_EQ(openListOrder(costs), quicksortOrder(costs))
                << count << " entries, runs cut at " << cuts;
        }
    }
}

// Every way that up to six costs can compare with each other, in every arrangement: this covers
// the short ranges that are finished without partitioning, alone and inside longer ranges.
TEST(OpenListSortTest, EveryPatternOfUpToSixCostsComesOutAsFromTheQuicksort)
{
    for (int32_t count = 1; count <= 6; ++count) {
        int32_t lists = 1;
        for (int32_t i = 0; i < count; ++i)
            lists *= count;
        for (int32_t code = 0; code < lists; ++code) {
            std::vector<int32_t> costs;
            for (int32_t i = 0, rest = code; i < count; ++i, rest /= count)
                costs.push_back(rest % count);
            ASSERT_EQ(openListOrder(costs), quicksortOrder(costs)) << count << " costs, " << code;
        }
    }
}

struct SortShape
{
    const char *name;
    int32_t maxCount;
    int32_t distinctCosts;
    // Turns random costs into the kind of list the search sorts.
    std::function<void(std::vector<int32_t> &, std::mt19937 &)> arrange;
};

void PrintTo(const SortShape &s, std::ostream *os) { *os << s.name; }

void descending(std::vector<int32_t> &costs, size_t count)
{
    std::sort(costs.begin(), costs.begin() + std::min(count, costs.size()), std::greater<>());
}

std::vector<SortShape> sortShapes()
{
    auto leaveAsIs = [](std::vector<int32_t> &, std::mt19937 &) {};
    auto inOrder = [](std::vector<int32_t> &c, std::mt19937 &) { descending(c, c.size()); };
    // The last sort's order with a few new entries after it.
    auto withNewEntries = [](std::vector<int32_t> &c, std::mt19937 &random) {
        descending(c, c.size() - std::min<size_t>(c.size(), random() % 4));
    };
    // The last sort's order with one entry lowered where it stands.
    auto withLoweredEntry = [](std::vector<int32_t> &c, std::mt19937 &random) {
        descending(c, c.size());
        c[random() % c.size()] -= static_cast<int32_t>(random() % 3);
    };
    return {
        { "random_few_costs", 40, 4, leaveAsIs },
        { "random_many_costs", 40, 60, leaveAsIs },
        { "in_order_with_ties", 40, 8, inOrder },
        { "in_order_long_with_ties", 200, 30, inOrder },
        { "in_order_all_equal", 70, 1, inOrder },
        { "new_entries_after_order", 40, 10, withNewEntries },
        { "new_entries_after_long_order", 200, 40, withNewEntries },
        { "entry_lowered_in_order", 40, 10, withLoweredEntry },
    };
}

class OpenListSortShapeTest : public testing::TestWithParam<SortShape>
{ };

TEST_P(OpenListSortShapeTest, GivesTheQuicksortsOrderOfEqualCosts)
{
    const SortShape &shape = GetParam();
    std::mt19937 random(7);
    for (int trial = 0; trial < 3000; ++trial) {
        std::uniform_int_distribution<int32_t> count(1, shape.maxCount);
        std::uniform_int_distribution<int32_t> cost(
            -shape.distinctCosts / 2, shape.distinctCosts - 1 - shape.distinctCosts / 2);
        std::vector<int32_t> costs(count(random));
        for (int32_t &c : costs)
            c = cost(random);
        shape.arrange(costs, random);
        ASSERT_EQ(openListOrder(costs), quicksortOrder(costs)) << "trial " << trial;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OpenListSortShapeTest, testing::ValuesIn(sortShapes()),
    [](const auto &info) { return info.param.name; });

} // namespace
