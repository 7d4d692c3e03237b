#pragma once

// The shared end of the benchmark programs: reads a network file, times the all-pairs work on it
// and prints "seconds S hops H" for the comparison driver.

#include "network/network_data.h"
#include "network/node_link_reader.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>

namespace bench {

// Throws std::runtime_error with the reader's message, which names the file.
inline graph::NodeList ReadNetwork(const char *file)
{
    network::NodeLinkResult input = network::ReadNodeLinkPath(file);
    if (!input.Error.empty())
        throw std::runtime_error(input.Error);
    return std::move(input.Nodes);
}

inline int TimedRun(const char *program, const char *file,
    const std::function<int64_t(const network::NetworkData &)> &work)
{
    try {
        const network::NetworkData network = network::ToNetworkData(ReadNetwork(file));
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
