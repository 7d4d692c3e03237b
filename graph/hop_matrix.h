#pragma once

// The hop counts of every ordered pair of nodes, as the route search finds them, or of the
// pairs of some start rows.

#include "graph/Node.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace graph {

class RouteSearch;

struct HopMatrix
{
    int32_t Count = 0; // nodes of the network, so targets in each row
    int32_t FirstRow = 0; // the start of the first row held
    int32_t RowCount = 0;
    // Row by row: the route from s to t has Hops[(s - FirstRow) * Count + t] hops, 0 when none
    // was found and on the diagonal.
    std::vector<int32_t> Hops;

    int32_t At(int32_t s, int32_t t) const
    {
        return Hops[static_cast<size_t>(s - FirstRow) * Count + t];
    }
};

// Shared with a running BuildHopMatrix: how far it has got, and a request to stop.
struct HopMatrixProgress
{
    std::atomic<int32_t> TargetsDone { 0 };
    std::atomic<bool> CancelRequested { false };
};

// What BuildHopMatrix throws when its progress asked it to stop.
class AnalysisCancelled : public std::runtime_error
{
public:
    AnalysisCancelled()
        : std::runtime_error("the analysis was cancelled")
    { }
};

// The most threads a program gives an analysis: velmora-analyze --jobs and Python's jobs refuse
// more.
inline constexpr int kMaxJobs = 256;

struct HopMatrixOptions
{
    int Jobs = 1; // threads, at least one
    // The start rows [FirstRow, FirstRow + RowCount); all of them when RowCount is negative.
    int32_t FirstRow = 0;
    int32_t RowCount = -1;
    HopMatrixProgress *Progress = nullptr;
    // Called by each thread before it takes up a target, before it looks for a cancel request;
    // a test holds the threads here to put the analysis where it wants it. Unset, it costs
    // one test a target.
    std::function<void(int32_t target)> BeforeTarget;
    // Called by each thread before each search, before it looks for a cancel request there too:
    // a cancel lands within one search. Unset, it costs a test a search.
    std::function<void(int32_t start, int32_t target)> BeforeSearch;
};

// Runs the search from every start row to every other node, target by target so that each
// node's estimate is worked out once per target, on the given number of threads; each thread
// keeps its own copy of the search's snapshot of the network, so the nodes are not read once
// it has begun. A failure in any thread (such as running out of memory) stops the others at
// their next target and is passed on to the caller; a cancel request stops every thread at its
// next search and is passed on as AnalysisCancelled.
HopMatrix BuildHopMatrix(const RouteSearch &network, const HopMatrixOptions &options);
HopMatrix BuildHopMatrix(const NodeList &nodes, int jobs = 1);

} // namespace graph
