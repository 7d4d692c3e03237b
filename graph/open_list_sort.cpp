/*
 * Scans the costs once to choose between permuting only the runs of equal entries and running the
 * full quicksort.
 */
#include "graph/open_list_sort.h"

namespace graph {

void SortOpenList(OpenEntry *list, int32_t count, int32_t inOrderUpTo)
{
    if (count < 2)
        return;
    bool inOrder = true;
    // The first pair tested spans the end of the known prefix.
    for (int32_t i = std::max(inOrderUpTo, 1); i < count; ++i)
        inOrder &= list[i - 1].TotalCost >= list[i].TotalCost;
    if (inOrder)
        PermuteEqualRuns(list, count);
    else
        ListQuickSort(list, 0, count - 1, CompareEntries {}, detail::smallRangeOutcomes());
}

} // namespace graph
