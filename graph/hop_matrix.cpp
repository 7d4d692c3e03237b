/*
 * Fills a matrix of hop counts, one column per target, with several workers that draw targets from
 * a shared counter. Each worker searches with its own RouteSearch. The first exception is kept
 * until all threads have been joined and is then thrown to the caller, so a cancelled or failed
 * build returns no matrix.
 */
#include "graph/hop_matrix.h"

#include "graph/route_search.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace graph {

namespace {

    // Joins its threads however the scope is left. std::jthread does the same, but not every
    // standard library the engine is built with has it.
    struct JoinedThreads
    {
        std::vector<std::thread> List;

        ~JoinedThreads()
        {
            // Destroying a thread that is still joinable ends the program, so this also covers a
            // later thread failing to start.
            for (std::thread &thread : List)
                thread.join();
        }
    };

} // namespace

HopMatrix BuildHopMatrix(const RouteSearch &network, const HopMatrixOptions &options)
{
    HopMatrix matrix;
    matrix.Count = network.NodeCount();
    const int32_t count = matrix.Count;
    matrix.FirstRow = std::clamp(options.FirstRow, 0, count);
    // A negative RowCount means all remaining rows; with 10 nodes, FirstRow 8 and RowCount 5 give
    // 2 rows.
    matrix.RowCount = options.RowCount < 0 ? count - matrix.FirstRow
                                           : std::min(options.RowCount, count - matrix.FirstRow);
    const int32_t endRow = matrix.FirstRow + matrix.RowCount;
    matrix.Hops.assign(static_cast<size_t>(matrix.RowCount) * count, 0);
    HopMatrixProgress *progress = options.Progress;

    std::atomic<int32_t> nextTarget { 0 };
    std::mutex failureLock;
    std::exception_ptr failure;
    auto work = [&] {
        try {
            RouteSearch search(network);
            RouteSearch::SearchGate gate { progress ? &progress->CancelRequested : nullptr,
                options.BeforeSearch };
            const bool gated = gate.Cancel || gate.Before;
            // The atomic increment hands each target to one worker, so no two write the same
            // column and the matrix needs no lock.
            for (int32_t t = nextTarget++; t < count; t = nextTarget++) {
                if (options.BeforeTarget)
                    options.BeforeTarget(t);
                if (progress && progress->CancelRequested.load(std::memory_order_relaxed))
                    throw AnalysisCancelled();
                if (!search.HopCountsTo(t, matrix.Hops.data() + t, static_cast<size_t>(count),
                        matrix.FirstRow, endRow, gated ? &gate : nullptr))
                    throw AnalysisCancelled();
                if (progress)
                    progress->TargetsDone.fetch_add(1, std::memory_order_relaxed);
            }
        } catch (...) {
            const std::lock_guard lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            // Moving the counter to the end stops the other workers at their next claim.
            nextTarget = count;
        }
    };
    if (matrix.RowCount > 0) {
        JoinedThreads threads;
        // The calling thread works too, so 4 jobs start 3 threads, and 0 or fewer count as 1.
        for (int i = 1; i < std::max(options.Jobs, 1); ++i)
            threads.List.emplace_back(work);
        work();
    } // every thread has finished writing before the counts are handed on
    if (failure)
        std::rethrow_exception(failure);
    return matrix;
}

HopMatrix BuildHopMatrix(const NodeList &nodes, int jobs)
{
    HopMatrixOptions options;
    options.Jobs = jobs;
    return BuildHopMatrix(RouteSearch(nodes), options);
}

} // namespace graph
