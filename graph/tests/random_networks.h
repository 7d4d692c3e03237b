#pragma once

// The network generator moved to network/random_networks.h. The old names stay only until the
// window benchmark includes that header; then this file goes.

#include "network/random_networks.h"

namespace graph::testing {

using network::LatticeNetwork;
using network::RandomGeometricNetwork;

} // namespace graph::testing
