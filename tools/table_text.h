#pragma once

// The result table as tab-separated text (graph::WriteTableText), written to a file in large
// chunks.

#include "graph/result_table.h"

#include <cstdio>

namespace tools {

// Returns false when the output could not be written.
bool WriteTableText(const graph::ResultTable &table, std::FILE *out);

} // namespace tools
