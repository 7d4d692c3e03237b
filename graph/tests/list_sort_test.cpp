/*
 * Pins down the exact result of the list sort, including where it leaves entries with equal keys,
 * which a general sorting check would not notice. Small hand-written lists are sorted and reduced
 * to their tags, so a single string shows the final order. Random lists then check the two general
 * properties: keys never rise, and the same entries come out as went in.
 */
#include "graph/list_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Entries are (key, tag); the comparison looks at the key alone, so the tags show where the
// quicksort puts equal keys.
struct Entry
{
    int key;
    char tag;
};

int32_t descendingByKey(const Entry &a, const Entry &b)
{
    // A positive result puts a after b, so larger keys come first and the smallest ends up last: S
    // with key 0 closes "BAS".
    return a.key < b.key ? 1 : (a.key > b.key ? -1 : 0);
}

std::string sortedTags(std::vector<Entry> list)
{
    graph::ListSort(list, descendingByKey);
    std::string tags;
    for (const Entry &e : list)
        tags += e.tag;
    return tags;
}

struct TieCase
{
    const char *name;
    std::vector<Entry> input;
    const char *expected;
};

void PrintTo(const TieCase &c, std::ostream *os) { *os << c.name; }

class ListSortTieTest : public testing::TestWithParam<TieCase>
{ };

TEST_P(ListSortTieTest, PlacesEqualKeysAsTheListQuicksortDoes)
{
    EXPECT_EQ(sortedTags(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListSortTieTest,
    testing::Values(
        // The start (cost 0) and two neighbours at equal cost: the neighbours swap.
        TieCase { "start_and_two_equal", { { 0, 'S' }, { 7, 'A' }, { 7, 'B' } }, "BAS" },
        TieCase { "four_equal", { { 1, 'a' }, { 1, 'b' }, { 1, 'c' }, { 1, 'd' } }, "cdab" },
        TieCase { "two_equal", { { 4, 'a' }, { 4, 'b' } }, "ba" },
        TieCase { "one", { { 4, 'a' } }, "a" },
        TieCase { "distinct_sorted_stays", { { 9, 'a' }, { 5, 'b' }, { 1, 'c' } }, "abc" },
        TieCase { "distinct_reversed", { { 1, 'a' }, { 5, 'b' }, { 9, 'c' } }, "cba" },
        // Worked by hand: the pivot is entry (0 + 3) div 2, b; a pivot taken from entry 2
        // instead would give dbca.
        TieCase { "pivot_from_the_lower_middle", { { 0, 'a' }, { 1, 'b' }, { 0, 'c' }, { 2, 'd' } },
            "dbac" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ListSortTest, EmptyListIsLeftAlone)
{
    std::vector<Entry> list;
    graph::ListSort(list, descendingByKey);
    EXPECT_TRUE(list.empty());
}

TEST(ListSortTest, OrdersRandomListsWithManyTiesAndKeepsEveryEntry)
{
    // The fixed seed gives the same lists on every run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<Entry> list(random() % 40 + 1);
        // Six possible keys in up to 40 entries force many ties. The tags stay distinct and within
        // a signed char: the last is 'A' + 39 = 104.
        for (size_t i = 0; i < list.size(); ++i)
            list[i] = { static_cast<int>(random() % 6), static_cast<char>('A' + i) };
        std::vector<Entry> sorted = list;
        graph::ListSort(sorted, descendingByKey);
        // The comparison is strict, so equal neighbours count as sorted in either order.
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(),
            [](const Entry &a, const Entry &b) { return a.key > b.key; }));
        std::string before, after;
        for (size_t i = 0; i < list.size(); ++i) {
            before += list[i].tag;
            after += sorted[i].tag;
        }
        // Sorting both tag strings removes the order, so they differ only if an entry was lost or
        // doubled.
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(before, after);
    }
}

} // namespace
