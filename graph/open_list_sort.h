#pragma once

// The open list's sort on (cost, node) pairs, giving exactly the order, equal costs included,
// that ListSort with CompareByTotalCost gives (list_sort.h).
//
// A list that is already in non-increasing order (common: an expansion often adds nothing
// cheaper than what is there) is not sorted at all: in such a range no entry is on the wrong side
// of any pivot, so a partition only swaps the entries equal to the pivot. It reverses the pivot's
// run of equal costs, the pointers cross in its middle, and other runs are neither moved nor split;
// each half of the run is then treated the same way inside its own sub-range. So every run ends up
// permuted in a way that depends on its length alone (PermuteEqualRun), wherever it lies. Any
// other list goes through the quicksort itself (list_sort.h), except that a range of two to
// four entries is finished from a table: what the quicksort does to a range depends only on how
// its costs compare, and the table holds its outcome for every such pattern, taken from the
// quicksort.

#include "graph/cost.h"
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

// The open list's order on entries: the larger TotalCost first.
struct CompareEntries
{
    int32_t operator()(const OpenEntry &a, const OpenEntry &b) const
    {
        return CompareCosts(a.TotalCost, b.TotalCost);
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

namespace detail {

    constexpr int32_t kSmallRange = 4;

    // For each pair of entries in a small range: 0 when the first is smaller, 1 when equal, 2
    // when larger; the pairs taken in order give a number for the pattern of the range.
    inline int32_t comparePattern(const OpenEntry *range, int32_t count)
    {
        int32_t pattern = 0;
        for (int32_t i = 0; i < count; ++i)
            for (int32_t j = i + 1; j < count; ++j) {
                const int32_t a = range[i].TotalCost, b = range[j].TotalCost;
                pattern = pattern * 3 + (a >= b) + (a > b);
            }
        return pattern;
    }

    // Where the quicksort puts each entry of a range of two to four, for every pattern; it
    // finishes such ranges in the quicksort's place.
    class SmallRangeOutcomes
    {
    public:
        static constexpr int32_t kLongestRange = kSmallRange;

        SmallRangeOutcomes()
        {
            for (int32_t count = 2; count <= kSmallRange; ++count)
                fill(count);
        }

        void operator()(OpenEntry *range, int32_t count) const
        {
            // One copy of the code per length lets the compiler lay out every step.
            switch (count) {
            case 1:
                break;
            case 2:
                apply<2>(range);
                break;
            case 3:
                apply<3>(range);
                break;
            default:
                apply<4>(range);
                break;
            }
        }

    private:
        template <int32_t Count> void apply(OpenEntry *range) const
        {
            const uint8_t *from = outcome_[Count][comparePattern(range, Count)];
            OpenEntry sorted[Count];
            for (int32_t i = 0; i < Count; ++i)
                sorted[i] = range[from[i]];
            for (int32_t i = 0; i < Count; ++i)
                range[i] = sorted[i];
        }

        static constexpr int32_t kPatterns = 729; // 3 to the number of pairs among four

        // Costs from 0 to count - 1 give every pattern of count entries.
        void fill(int32_t count)
        {
            int32_t patterns = 1;
            for (int32_t i = 0; i < count; ++i)
                patterns *= count;
            for (int32_t code = 0; code < patterns; ++code) {
                OpenEntry range[kSmallRange];
                for (int32_t i = 0, rest = code; i < count; ++i, rest /= count)
                    range[i] = { rest % count, i };
                const int32_t pattern = comparePattern(range, count);
                ListQuickSort(range, 0, count - 1, CompareEntries {});
                for (int32_t i = 0; i < count; ++i)
                    outcome_[count][pattern][i] = static_cast<uint8_t>(range[i].Node);
            }
        }

        uint8_t outcome_[kSmallRange + 1][kPatterns][kSmallRange] = {};
    };

    inline const SmallRangeOutcomes &smallRangeOutcomes()
    {
        static const SmallRangeOutcomes outcomes;
        return outcomes;
    }

} // namespace detail

// The caller may say that the first inOrderUpTo entries are known to be in non-increasing order
// already, as the last sort left them. Out of line, so that the search and the benchmark that
// times the sort alone run the same machine code.
void SortOpenList(OpenEntry *list, int32_t count, int32_t inOrderUpTo = 1);

} // namespace graph
