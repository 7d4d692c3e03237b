#pragma once

// Networks for tests and benchmarks: random geometric ones (each node joined to its nearest
// neighbours) and lattices, whose many equal distances make ties in the search common.

#include "graph/Node.h"

#include <cstdint>

namespace graph::testing {

// N nodes uniform in a width x height panel, each joined to its k nearest neighbours.
NodeList RandomGeometricNetwork(
    int32_t count, int32_t k, uint32_t seed, int32_t width = 500, int32_t height = 400);

// A cols x rows lattice with the given spacing, each node joined to its right and lower
// neighbour, with a share of the links dropped at random and some joined twice.
NodeList LatticeNetwork(int32_t cols, int32_t rows, int32_t spacing, uint32_t seed);

} // namespace graph::testing
