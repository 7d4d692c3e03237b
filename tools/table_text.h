#pragma once

// The result table as tab-separated text: the column captions on the first line, then each row
// with its caption first. A row prints all its texts, even more than there are columns, as the
// totals row of a network of fewer than two nodes has.

#include "graph/result_table.h"

#include <cstdio>

namespace tools {

// Returns false when the output could not be written.
bool WriteTableText(const graph::ResultTable &table, std::FILE *out);

} // namespace tools
