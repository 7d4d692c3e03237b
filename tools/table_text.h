#pragma once

// The result table as tab-separated text (graph::WriteTableText), written to a stream in large
// chunks.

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

} // namespace tools
