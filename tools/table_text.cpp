#include "tools/table_text.h"

namespace tools {

namespace {

    // A large table has about a million texts; they go out in chunks of this size.
    constexpr size_t kChunk = size_t { 1 } << 20;

} // namespace

ChunkedWriter::ChunkedWriter(std::ostream &out)
    : out_(out)
{ }

void ChunkedWriter::Write(std::string_view text)
{
    buffer_.append(text);
    if (buffer_.size() >= kChunk)
        Flush();
}

bool ChunkedWriter::Flush()
{
    if (ok_ && !out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size())).flush())
        ok_ = false;
    buffer_.clear();
    return ok_;
}

bool WriteTableText(const graph::ResultTable &table, std::ostream &out)
{
    ChunkedWriter writer(out);
    graph::WriteTableText(table, [&](std::string_view piece) { writer.Write(piece); });
    return writer.Flush();
}

} // namespace tools
