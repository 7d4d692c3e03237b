#include "tools/table_text.h"

#include <string>

namespace tools {

namespace {

    // A large table has about a million texts; they go out in chunks of this size.
    constexpr size_t kChunk = size_t { 1 } << 20;

    class ChunkedWriter
    {
    public:
        explicit ChunkedWriter(std::FILE *out)
            : out_(out)
        {
            buffer_.reserve(kChunk + 256);
        }

        void Write(std::string_view text)
        {
            buffer_.append(text);
            if (buffer_.size() >= kChunk)
                Flush();
        }

        bool Flush()
        {
            if (ok_ && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size())
                ok_ = false;
            buffer_.clear();
            return ok_;
        }

    private:
        std::FILE *out_;
        std::string buffer_;
        bool ok_ = true;
    };

} // namespace

bool WriteTableText(const graph::ResultTable &table, std::FILE *out)
{
    ChunkedWriter writer(out);
    graph::WriteTableText(table, [&](std::string_view piece) { writer.Write(piece); });
    return writer.Flush() && std::fflush(out) == 0;
}

} // namespace tools
