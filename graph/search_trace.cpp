/*
 * Prints a search pass by pass: TraceSearch attaches a SearchTrace as observer and drives the loop
 * itself, so the hooks and the result line write to the same stream in order.
 */
#include "graph/search_trace.h"

namespace graph {

namespace {

    void writeEntry(std::ostream &out, const OpenEntry &entry)
    {
        out << entry.Node << ':' << entry.TotalCost;
    }

} // namespace

void SearchTrace::ExpandingNode(const OpenEntry &p)
{
    out_ << "expand ";
    writeEntry(out_, p);
    out_ << '\n';
}

void SearchTrace::OpenListBeforeSort(std::span<const OpenEntry> list, int32_t /*inOrderUpTo*/)
{
    writeList("before", list);
}

void SearchTrace::OpenListSorted(std::span<const OpenEntry> list) { writeList("after", list); }

void SearchTrace::writeList(const char *caption, std::span<const OpenEntry> list)
{
    out_ << caption;
    for (const OpenEntry &entry : list) {
        out_ << ' ';
        writeEntry(out_, entry);
    }
    out_ << '\n';
}

void TraceSearch(RouteSearch &search, int32_t start, int32_t target, std::ostream &out)
{
    SearchTrace trace(out);
    search.SetObserver(&trace);
    // Pass by pass, every pass is made whole: the last one is sorted too, as the loop does it.
    search.ResetSearch(start, target);
    while (search.Searching())
        search.ExpandNode();
    // The trace is a local of this function, so the search must let go of it before either return
    // below, or it would keep a dangling pointer.
    search.SetObserver(nullptr);

    // The loop also ends when the open list runs empty, which leaves the target unfound.
    if (!search.TargetFound()) {
        out << "no route\n";
        return;
    }
    out << "route";
    for (const int32_t n : search.Route())
        out << ' ' << n;
    out << '\n';
}

} // namespace graph
