#include "tools/table_text.h"

namespace tools {

namespace {

    // A large table has about a million texts; they go out in chunks of this size.
    constexpr size_t kChunk = size_t { 1 } << 20;

} // namespace

ChunkedWriter::ChunkedWriter(std::FILE *out)
    : out_(out)
{
    buffer_.reserve(kChunk + 256);
}

void ChunkedWriter::Write(std::string_view text)
{
    buffer_.append(text);
    if (buffer_.size() >= kChunk)
        Flush();
}

bool ChunkedWriter::Flush()
{
    if (ok_
        && (std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()
            || std::fflush(out_) != 0))
        ok_ = false;
    buffer_.clear();
    return ok_;
}

bool WriteTableText(const graph::ResultTable &table, std::FILE *out)
{
    ChunkedWriter writer(out);
    graph::WriteTableText(table, [&](std::string_view piece) { writer.Write(piece); });
    return writer.Flush();
}

} // namespace tools
