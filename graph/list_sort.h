#pragma once

// The list quicksort that orders the open list. Its order of equal entries is part of the
// search's behaviour, so it is kept step for step: the pivot is the middle entry's value, and
// entries are swapped even when they compare equal.

#include <cstdint>
#include <utility>

namespace graph {

// Sorts every range to the end.
struct PartitionEveryRange
{
    static constexpr int32_t kLongestRange = 0;
    template <typename T> void operator()(T *, int32_t) const { }
};

// Sort(L, R). A finisher may take over every range of up to Finish::kLongestRange entries,
// provided it leaves them as the partitions would have.
template <typename T, typename Compare, typename Finish = PartitionEveryRange>
void ListQuickSort(T *list, int32_t L, int32_t R, Compare compare, const Finish &finish = {})
{
    int32_t I;
    do {
        if (R - L < Finish::kLongestRange) {
            finish(list + L, R - L + 1);
            return;
        }
        I = L;
        int32_t J = R;
        const T P = list[(L + R) / 2];
        do {
            while (compare(list[I], P) < 0)
                ++I;
            while (compare(list[J], P) > 0)
                --J;
            if (I <= J) {
                std::swap(list[I], list[J]);
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J)
            ListQuickSort(list, L, J, compare, finish);
        L = I;
    } while (I < R);
}

// Sorts a whole list; an empty list is left alone.
template <typename List, typename Compare> void ListSort(List &list, Compare compare)
{
    if (!list.empty())
        ListQuickSort(list.data(), 0, static_cast<int32_t>(list.size()) - 1, compare);
}

} // namespace graph
