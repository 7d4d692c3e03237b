/*
 * Makes text fit on one line by replacing line breaks, control characters and separators with
 * visible escapes and passing other bytes through. Strings from both public functions go through
 * escaped, which walks the text by single ASCII bytes or whole UTF-8 sequences and relies on
 * decode to tell a well-formed sequence from loose bytes. The flag passed to escaped decides
 * whether backslashes are doubled, the one difference between a quoted message and an id in a
 * table.
 */
#include "report/printable.h"

#include <cstdint>
#include <cstdio>
#include <variant>

namespace report {

namespace {

    bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

    // The length of the well-formed UTF-8 sequence at text[at] and its code point; 0 when the
    // bytes there are not one (a stray continuation, an overlong form, a surrogate, beyond
    // U+10FFFF, or cut short).
    size_t decode(std::string_view text, size_t at, char32_t &point)
    {
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
        const unsigned char lead = byte(0);
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF; // the second byte's range
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0F;
            // After E0 a second byte below 0xA0 would spell a code point under U+0800, which fits
            // in two bytes; after ED one above 0x9F would give a surrogate.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else
            return 0;
        // The length test has to come first, since byte(1) would read past the end when the lead
        // is the last byte of text.
        if (at + length > text.size() || byte(1) < low || byte(1) > high)
            return 0;
        for (size_t i = 1; i < length; ++i) {
            if (!isContinuation(byte(i)))
                return 0;
            // For E2 80 A8 point goes from 0x02 to 0x80 to 0x2028, one of the separators that
            // escaped writes out.
            point = point << 6 | (byte(i) & 0x3F);
        }
        return length;
    }

    std::string escaped(std::string_view text, bool backslash)
    {
        std::string printable;
        printable.reserve(text.size());
        for (size_t at = 0; at < text.size();) {
            const char c = text[at];
            const auto byte = static_cast<unsigned char>(c);
            char escape[8];
            if (byte < 0x80) {
                ++at;
                if (c == '\n')
                    printable += "\\n";
                else if (c == '\t')
                    printable += "\\t";
                else if (c == '\r')
                    printable += "\\r";
                else if (c == '\\' && backslash)
                    printable += "\\\\";
                else if (byte < 0x20 || byte == 0x7F) {
                    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
                    printable += escape;
                } else
                    printable += c;
                continue;
            }
            char32_t point = 0;
            const size_t length = decode(text, at, point);
            if (length == 0) {
                // Just one byte is passed over, so a good sequence right after a stray byte is
                // still recognised.
                printable += c;
                ++at;
            } else if ((point >= 0x80 && point <= 0x9F) || point == 0x2028 || point == 0x2029) {
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(point));
                printable += escape;
                at += length;
            } else {
                printable += text.substr(at, length);
                at += length;
            }
        }
        return printable;
    }

} // namespace

std::string Printable(std::string_view text) { return escaped(text, false); }

std::vector<std::string> IdTexts(const std::vector<network::NodeId> &ids)
{
    std::vector<std::string> texts;
    texts.reserve(ids.size());
    for (const network::NodeId &id : ids) {
        if (const auto *number = std::get_if<int64_t>(&id))
            texts.push_back(std::to_string(*number));
        else
            texts.push_back(escaped(std::get<std::string>(id), true));
    }
    return texts;
}

} // namespace report
