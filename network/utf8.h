#pragma once

// Where a text stops being well-formed UTF-8: both readers and both writers take and give
// UTF-8 only, as NetworkX does.

#include <cstddef>
#include <string_view>

namespace network {

// The offset of the first byte that does not begin or continue a well-formed UTF-8 character
// (overlong forms and surrogates included); npos when there is none.
inline size_t FirstIllFormedUtf8(std::string_view text)
{
    size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const size_t length = lead >= 0xC2 && lead <= 0xDF ? 2
            : lead >= 0xE0 && lead <= 0xEF                 ? 3
            : lead >= 0xF0 && lead <= 0xF4                 ? 4
                                                           : 0;
        if (length == 0 || text.size() - at < length)
            return at;
        // The second byte's range is narrower after the leads whose forms would be overlong, a
        // surrogate or beyond U+10FFFF.
        const auto second = static_cast<unsigned char>(text[at + 1]);
        const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (second < low || second > high)
            return at;
        for (size_t i = 2; i < length; ++i) {
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
                return at;
        }
        at += length;
    }
    return std::string_view::npos;
}

} // namespace network
