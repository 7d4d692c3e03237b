#pragma once

// The result table as tab-separated text (graph::WriteTableText), written to a file in large
// chunks.

#include "graph/result_table.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace tools {

// Gathers text and writes it to a file a large chunk at a time; a failed write is remembered
// and nothing more is written.
class ChunkedWriter
{
public:
    explicit ChunkedWriter(std::FILE *out);

    void Write(std::string_view text);
    // Writes what is gathered and flushes the file; false when any write failed.
    bool Flush();

private:
    std::FILE *out_;
    std::string buffer_;
    bool ok_ = true;
};

// Returns false when the output could not be written.
bool WriteTableText(const graph::ResultTable &table, std::FILE *out);

} // namespace tools
