#pragma once

// A transcript of one search, pass by pass, as text: what the engine's observer hooks see, so
// that the tie order that decides a route can be read line by line. Each pass of the main loop
// gives three lines, "N:C" being a node's number and its TotalCost at that moment:
//   expand N:C            the last entry of the open list, about to have its links processed
//   before N:C N:C ...    the open list after that, before the sort (the expanded node still in it)
//   after N:C N:C ...     the same list after the sort; the expanded node is removed next
// and a last line "route S A ... T" (the start first) when the target was found, else
// "no route". Every line ends in "\n".

#include "graph/route_search.h"

#include <cstdint>
#include <ostream>
#include <span>

namespace graph {

// Writes each pass of the search it observes to out.
class SearchTrace : public SearchObserver
{
public:
    explicit SearchTrace(std::ostream &out)
        : out_(out)
    { }

    void ExpandingNode(const OpenEntry &p) override;
    void OpenListBeforeSort(std::span<const OpenEntry> list, int32_t inOrderUpTo) override;
    void OpenListSorted(std::span<const OpenEntry> list) override;

private:
    void writeList(const char *caption, std::span<const OpenEntry> list);

    std::ostream &out_;
};

// Runs search from start to target pass by pass with a SearchTrace on out, then writes the
// result line. start and target are different nodes of the search's network. The search is
// left as it ended, its observer unset.
void TraceSearch(RouteSearch &search, int32_t start, int32_t target, std::ostream &out);

} // namespace graph
