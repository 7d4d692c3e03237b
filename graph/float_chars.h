#pragma once

// Floating-point numbers to and from text as std::to_chars and std::from_chars convert them.
// Not every standard library the engine is built with converts floating-point numbers (the
// WebAssembly build's does not); there the C library does the same work, in the "C" locale the
// engine never leaves.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace graph {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

inline std::to_chars_result ToCharsGeneral(char *first, char *last, double value, int precision)
{
    return std::to_chars(first, last, value, std::chars_format::general, precision);
}

inline std::to_chars_result ToCharsShortest(char *first, char *last, double value)
{
    return std::to_chars(first, last, value);
}

inline std::from_chars_result FromChars(const char *first, const char *last, double &value)
{
    return std::from_chars(first, last, value);
}

#else

// The general format with a precision is defined as printf's %.*g.
inline std::to_chars_result ToCharsGeneral(char *first, char *last, double value, int precision)
{
    const int length = std::snprintf(first, last - first, "%.*g", precision, value);
    if (length < 0 || length >= last - first)
        return { last, std::errc::value_too_large };
    return { first + length, std::errc {} };
}

// The fewest digits that read back as the same number.
inline std::to_chars_result ToCharsShortest(char *first, char *last, double value)
{
    for (int precision = 1; precision <= 17; ++precision) {
        const std::to_chars_result result = ToCharsGeneral(first, last, value, precision);
        if (result.ec != std::errc {} || std::strtod(first, nullptr) == value || precision == 17)
            return result;
    }
    return { last, std::errc::value_too_large };
}

// strtod reads more than from_chars does: white space and a plus sign in front, and hexadecimal
// numbers, are refused as from_chars refuses them.
inline std::from_chars_result FromChars(const char *first, const char *last, double &value)
{
    const std::string text(first, last);
    const char lead = text.empty() ? '\0' : text[0];
    const size_t digits = lead == '-' ? 1 : 0;
    const bool hexadecimal = text.size() > digits + 1 && text[digits] == '0'
        && (text[digits + 1] == 'x' || text[digits + 1] == 'X');
    if (text.empty() || lead == '+' || std::isspace(static_cast<unsigned char>(lead))
        || hexadecimal) {
        if (hexadecimal) // from_chars reads the 0 and stops at the x
            return FromChars(first, first + digits + 1, value);
        return { first, std::errc::invalid_argument };
    }
    errno = 0;
    char *end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return { first, std::errc::invalid_argument };
    const char *const stop = first + (end - text.c_str());
    if (errno == ERANGE)
        return { stop, std::errc::result_out_of_range };
    value = parsed;
    return { stop, std::errc {} };
}

#endif

} // namespace graph
