#pragma once

// The open list's sort on (cost, node) pairs, giving exactly the order, equal costs included,
// that ListSort with CompareByTotalCost gives (list_sort.h).
//
// A list that is already in non-increasing order (about a third of the sorts in a large
// network) is not sorted at all: in such a range no entry is on the wrong side of any pivot, so
// a partition only swaps the entries equal to the pivot. It reverses the pivot's run of equal
// costs, the pointers cross in its middle, and other runs are neither moved nor split; each half
// of the run is then treated the same way inside its own sub-range. So every run ends up
// permuted in a way that depends on its length alone (PermuteEqualRun), wherever it lies. Any
// other list goes through the quicksort itself.

#include "graph/list_sort.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace graph {

struct OpenEntry
{
    int32_t TotalCost;
    int32_t Node;
};

// Sorting ascending by this puts the larger TotalCost first, as CompareByTotalCost does.
struct CompareEntries
{
    int32_t operator()(const OpenEntry &a, const OpenEntry &b) const
    {
        return a.TotalCost < b.TotalCost ? 1 : (a.TotalCost > b.TotalCost ? -1 : 0);
    }
};

// What the quicksort does to a run of count equal entries inside a range in sorted order.
inline void PermuteEqualRun(OpenEntry *run, int32_t count)
{
    while (count > 1) {
        std::reverse(run, run + count);
        const int32_t half = count / 2;
        PermuteEqualRun(run, half);
        run += count - half;
        count = half;
    }
}

// What the quicksort does to a list already in non-increasing order.
inline void PermuteEqualRuns(OpenEntry *list, int32_t count)
{
    constexpr int32_t kWordBits = 64;
    if (count > kWordBits) {
        for (int32_t i = 0; i < count - 1;) {
            int32_t end = i;
            while (end < count - 1 && list[end + 1].TotalCost == list[i].TotalCost)
                ++end;
            PermuteEqualRun(list + i, end - i + 1);
            i = end + 1;
        }
        return;
    }
    // Bit i says that entries i and i + 1 are equal; most lists have only a few such pairs, and
    // finding them this way costs no guessing on the processor's part.
    uint64_t equal = 0;
    for (int32_t i = 0; i + 1 < count; ++i)
        equal |= uint64_t { list[i].TotalCost == list[i + 1].TotalCost } << i;
    while (equal != 0) {
        const int32_t first = std::countr_zero(equal);
        const int32_t pairs = std::countr_one(equal >> first);
        if (pairs == 1)
            std::swap(list[first], list[first + 1]);
        else
            PermuteEqualRun(list + first, pairs + 1);
        equal &= ~uint64_t { 0 } << (first + pairs) << 1;
    }
}

inline void SortOpenList(OpenEntry *list, int32_t count)
{
    if (count < 2)
        return;
    bool inOrder = true;
    for (int32_t i = 1; i < count; ++i)
        inOrder &= list[i - 1].TotalCost >= list[i].TotalCost;
    if (inOrder)
        PermuteEqualRuns(list, count);
    else
        ListQuickSort(list, 0, count - 1, CompareEntries {});
}

} // namespace graph
