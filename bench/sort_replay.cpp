// The open list's sort measured on its own, on the inputs of a whole analysis: every list is
// recorded just before it is sorted (or every EVERY-th, to bound the memory), then the recorded
// lists are sorted again, timed, and each result is checked against the list container's
// quicksort. Fails when any result differs. The whole analysis is timed too, on one thread, so
// that the search's own work beside the sort is the difference of the two figures of one run
// (with EVERY above 1, the sorts' time is that of the recorded ones scaled to all of them).
// The sorts are timed twice: side by side, where the processor may begin a sort before the last
// has ended, and one after another, each list's address waiting on the sort before, as in the
// analysis, where a pass cannot begin before the last pass's sort has chosen its node.
// Usage: velmora_sort_replay FILE [EVERY]

#include "bench/timed_run.h"
#include "graph/hop_matrix.h"
#include "graph/list_sort.h"
#include "graph/route_search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

struct RecordedSort
{
    size_t First; // where its entries begin in the recording
    int32_t Count;
    int32_t InOrderUpTo;
    bool InOrder; // already in non-increasing order before the sort
};

struct Recording
{
    std::vector<RecordedSort> Sorts;
    std::vector<graph::OpenEntry> Entries;
    long SortsMade = 0; // recorded or not
};

// Keeps every every-th open list just before its sort.
class SortRecorder : public graph::SearchObserver
{
public:
    SortRecorder(Recording &recording, long every)
        : recording_(recording)
        , every_(every)
    { }

    void OpenListBeforeSort(std::span<const graph::OpenEntry> list, int32_t inOrderUpTo) override
    {
        if (++recording_.SortsMade % every_ != 0)
            return;
        bool inOrder = true;
        for (size_t i = 1; i < list.size(); ++i)
            inOrder &= list[i - 1].TotalCost >= list[i].TotalCost;
        recording_.Sorts.push_back(
            { recording_.Entries.size(), static_cast<int32_t>(list.size()), inOrderUpTo, inOrder });
        recording_.Entries.insert(recording_.Entries.end(), list.begin(), list.end());
    }

private:
    Recording &recording_;
    long every_;
};

Recording recordAnalysis(const graph::NodeList &nodes, long every)
{
    Recording recording;
    SortRecorder recorder(recording, every);
    graph::RouteSearch search(nodes);
    search.SetObserver(&recorder);
    const auto count = static_cast<int32_t>(nodes.size());
    for (int32_t s = 0; s < count; ++s)
        for (int32_t t = 0; t < count; ++t)
            if (s != t)
                search.FindRoute(s, t);
    return recording;
}

// The sorts of recording that keep(sort) accepts, their entries side by side, so that the timing
// streams through memory as the whole recording does.
template <typename Keep> Recording subset(const Recording &recording, Keep keep)
{
    Recording chosen;
    for (const RecordedSort &sort : recording.Sorts) {
        if (!keep(sort))
            continue;
        chosen.Sorts.push_back(
            { chosen.Entries.size(), sort.Count, sort.InOrderUpTo, sort.InOrder });
        const auto first = recording.Entries.begin() + static_cast<ptrdiff_t>(sort.First);
        chosen.Entries.insert(chosen.Entries.end(), first, first + sort.Count);
    }
    return chosen;
}

// Zero, but the compiler cannot know it.
volatile int32_t zeroToLink = 0;

// The best of five runs of SortOpenList over every sort of the recording, in nanoseconds per
// sort; leaves the sorted lists in work. Chained, each sort's list is found through the last
// entry the sort before left, so that it cannot begin before that one has ended.
double timeSorts(const Recording &recording, std::vector<graph::OpenEntry> &work, bool chained)
{
    const int32_t zero = zeroToLink;
    work.resize(recording.Entries.size());
    double best = 0;
    for (int run = 0; run < 5; ++run) {
        std::copy(recording.Entries.begin(), recording.Entries.end(), work.begin());
        const auto begin = std::chrono::steady_clock::now();
        if (chained) {
            size_t link = 0;
            for (const RecordedSort &sort : recording.Sorts) {
                graph::OpenEntry *const list = work.data() + sort.First + link;
                graph::SortOpenList(list, sort.Count, sort.InOrderUpTo);
                link = static_cast<size_t>(list[sort.Count - 1].Node & zero);
            }
        } else {
            for (const RecordedSort &sort : recording.Sorts)
                graph::SortOpenList(work.data() + sort.First, sort.Count, sort.InOrderUpTo);
        }
        const std::chrono::duration<double, std::nano> took
            = std::chrono::steady_clock::now() - begin;
        const double perSort = recording.Sorts.empty() ? 0 : took.count() / recording.Sorts.size();
        best = run == 0 ? perSort : std::min(best, perSort);
    }
    return best;
}

// The best of five analyses on one thread (of three when one takes over 20 s), in seconds: the
// part beside the sort is a small difference of two large figures, and one slow run of a long
// analysis on a shared machine would take it for the search's own.
double timeAnalysis(const graph::NodeList &nodes)
{
    const graph::RouteSearch search(nodes);
    double best = 0;
    for (int run = 0; run < 5 && (run < 3 || best < 20); ++run) {
        const auto begin = std::chrono::steady_clock::now();
        const graph::HopMatrix matrix = graph::BuildHopMatrix(search, { .Jobs = 1 });
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        best = run == 0 ? took.count() : std::min(best, took.count());
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    const char *const program = "velmora_sort_replay";
    const long every = argc == 3 ? std::atol(argv[2]) : 1;
    if ((argc != 2 && argc != 3) || every < 1) {
        std::fprintf(stderr, "usage: %s FILE [EVERY]\n", program);
        return 2;
    }
    try {
        const graph::NodeList nodes = bench::ReadNetwork(argv[1]);
        const Recording recording = recordAnalysis(nodes, every);

        std::vector<graph::OpenEntry> work;
        const double inOrderNs = timeSorts(
            subset(recording, [](const RecordedSort &s) { return s.InOrder; }), work, false);
        const double othersNs = timeSorts(
            subset(recording, [](const RecordedSort &s) { return !s.InOrder; }), work, false);
        const double chainedNs = timeSorts(recording, work, true);
        const double allNs = timeSorts(recording, work, false);
        size_t inOrder = 0;
        std::vector<graph::OpenEntry> expected;
        for (const RecordedSort &sort : recording.Sorts) {
            const auto first = recording.Entries.begin() + static_cast<ptrdiff_t>(sort.First);
            expected.assign(first, first + sort.Count);
            graph::ListQuickSort(expected.data(), 0, sort.Count - 1, graph::CompareEntries {});
            if (!std::equal(expected.begin(), expected.end(), work.begin() + sort.First,
                    [](const graph::OpenEntry &a, const graph::OpenEntry &b) {
                        return a.Node == b.Node && a.TotalCost == b.TotalCost;
                    })) {
                std::fprintf(stderr, "%s: a sort of %d entries differs from the quicksort\n",
                    program, sort.Count);
                return 1;
            }
            inOrder += sort.InOrder;
        }
        const double sorts = static_cast<double>(recording.Sorts.size());
        std::printf("sorts %zu (every %ld), mean list %.1f, in order %.1f %%\n",
            recording.Sorts.size(), every, recording.Entries.size() / sorts,
            100.0 * static_cast<double>(inOrder) / sorts);
        std::printf("ns per sort: all %.1f (one after another %.1f), in order %.1f, others %.1f; "
                    "same as the quicksort\n",
            allNs, chainedNs, inOrderNs, othersNs);
        const double analysis = timeAnalysis(nodes);
        const double sortsMade = static_cast<double>(recording.SortsMade);
        const double sortsAlone = allNs * sortsMade * 1e-9;
        const double sortsChained = chainedNs * sortsMade * 1e-9;
        std::printf("analysis on one thread %.3f s, its sorts replayed %.3f s, the rest %.3f s "
                    "(%.0f %%)\n",
            analysis, sortsAlone, analysis - sortsAlone,
            100.0 * (analysis - sortsAlone) / analysis);
        std::printf("its sorts replayed one after another %.3f s, the rest beside those %.3f s "
                    "(%.0f %%)\n",
            sortsChained, analysis - sortsChained, 100.0 * (analysis - sortsChained) / analysis);
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
        return 1;
    }
}
