#pragma once

// The result table as tab-separated text (graph::WriteTableText), and the detour table in the
// same layout, written to a stream in large chunks.

#include "graph/hop_matrix.h"
#include "graph/result_table.h"

#include <ostream>
#include <string>
#include <string_view>

namespace tools {

// Gathers text and writes it to a stream a large chunk at a time; a failed write is remembered
// and nothing more is written.
class ChunkedWriter
{
public:
    explicit ChunkedWriter(std::ostream &out);

    void Write(std::string_view text);
    // Writes what is gathered and flushes the stream; false when any write failed.
    bool Flush();

private:
    std::ostream &out_;
    std::string buffer_;
    bool ok_ = true;
};

// Returns false when the output could not be written.
bool WriteTableText(const graph::ResultTable &table, std::ostream &out);

// The rows of detours (graph::DetourMatrix) as text: the captions "von - nach ->", the node
// numbers, "Umwege" and "Summe"; a line per start row with its number, its detour to every
// node, how many of them are above 0 and their sum; last a totals row with an empty caption,
// "-" for every node, the pairs with a detour and the sum of all detours. Made row by row, so
// that a large network's table is never held whole. Returns false when the output could not be
// written.
bool WriteDetourText(const graph::HopMatrix &detours, std::ostream &out);

} // namespace tools
