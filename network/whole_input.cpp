#include "network/whole_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace network {

ReadProblem TooLarge(size_t maxBytes)
{
    return { problems::kTooLarge, { { std::to_string(maxBytes) } }, {} };
}

const char *WideEncodingOf(std::string_view text)
{
    const auto zero = [&](size_t at) { return at < text.size() && text[at] == '\0'; };
    const bool utf32 = text.starts_with(std::string_view("\0\0\xFE\xFF", 4))
        || text.starts_with(std::string_view("\xFF\xFE\0\0", 4))
        || (text.size() >= 4 && zero(0) && zero(1) && zero(2) && !zero(3))
        || (text.size() >= 4 && !zero(0) && zero(1) && zero(2) && zero(3));
    if (utf32)
        return "UTF-32";
    if (text.starts_with("\xFE\xFF") || text.starts_with("\xFF\xFE") || zero(0) || zero(1))
        return "UTF-16";
    return nullptr;
}

ReadProblem ReadWholeInput(std::FILE *file, size_t maxBytes, std::string &text)
{
    // A regular file's size is known ahead, which saves growing the buffer; a pipe is read until
    // it ends or would pass the limit, so that the buffer never grows beyond it.
    text.clear();
    struct stat status;
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode)) {
        if (static_cast<uint64_t>(status.st_size) > maxBytes)
            return TooLarge(maxBytes);
        text.reserve(static_cast<size_t>(status.st_size) + 1);
    }
    char chunk[1 << 16];
    size_t read = 0;
    do {
        read = std::fread(chunk, 1, sizeof chunk, file);
        if (read > maxBytes - text.size())
            return TooLarge(maxBytes);
        text.append(chunk, read);
    } while (read == sizeof chunk);
    if (std::ferror(file))
        return { problems::kCannotRead, { { std::strerror(errno) } }, {} };
    return {};
}

} // namespace network
