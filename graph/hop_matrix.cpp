#include "graph/hop_matrix.h"

#include "graph/route_search.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace graph {

HopMatrix BuildHopMatrix(const NodeList &nodes, int jobs)
{
    HopMatrix matrix;
    matrix.Count = static_cast<int32_t>(nodes.size());
    const int32_t count = matrix.Count;
    matrix.Hops.assign(static_cast<size_t>(count) * count, 0);
    std::atomic<int32_t> nextTarget { 0 };
    std::mutex failureLock;
    std::exception_ptr failure;
    auto work = [&] {
        try {
            RouteSearch search(nodes);
            for (int32_t t = nextTarget++; t < count; t = nextTarget++)
                search.HopCountsTo(t, matrix.Hops.data() + t, static_cast<size_t>(count));
        } catch (...) {
            const std::lock_guard lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            nextTarget = count;
        }
    };
    {
        std::vector<std::jthread> threads;
        for (int i = 1; i < std::max(jobs, 1); ++i)
            threads.emplace_back(work);
        work();
    } // every thread has finished writing before the counts are handed on
    if (failure)
        std::rethrow_exception(failure);
    return matrix;
}

} // namespace graph
