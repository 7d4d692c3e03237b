#pragma once

// The shared end of the benchmark programs: reads a network file, times the all-pairs work on it
// and prints "seconds S hops H" for the comparison driver.

#include "bench/network_file.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>

namespace bench {

inline int TimedRun(
    const char *program, const char *file, const std::function<int64_t(const NetworkFile &)> &work)
{
    try {
        const NetworkFile network = ReadNetworkFile(file);
        const auto begin = std::chrono::steady_clock::now();
        const int64_t hops = work(network);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
        std::printf("seconds %.6f hops %lld\n", seconds.count(), static_cast<long long>(hops));
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
        return 1;
    }
}

} // namespace bench
