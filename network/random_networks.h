#pragma once

// Networks for tests and benchmarks: random geometric ones (each node joined to its nearest
// neighbours) and lattices, whose many equal distances make ties in the search common.

#include "graph/Node.h"

#include <cstdint>

namespace network {

// N nodes uniform in a width x height panel, each joined to its k nearest neighbours.
graph::NodeList RandomGeometricNetwork(
    int32_t count, int32_t k, uint32_t seed, int32_t width = 500, int32_t height = 400);

// A cols x rows lattice with the given spacing, each node joined to its right and lower
// neighbour, with a share of the links dropped at random and some joined twice.
graph::NodeList LatticeNetwork(int32_t cols, int32_t rows, int32_t spacing, uint32_t seed);

// The network every benchmark measures, so that their figures can be set side by side: N nodes
// in the 500 x 400 panel, each joined to its kBenchmarkNearest nearest neighbours.
constexpr int32_t kBenchmarkNearest = 3;
constexpr uint32_t kBenchmarkSeed = 2024;
graph::NodeList BenchmarkNetwork(int32_t count);

// The benchmark network made connected: while it falls apart, the part holding the node of the
// highest number is joined by its closest pair of nodes to the rest. On BenchmarkNetwork alone a
// search between separate parts ends at once, which flatters every figure; here every search
// runs.
graph::NodeList ConnectedBenchmarkNetwork(int32_t count);

} // namespace network
