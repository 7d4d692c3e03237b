#pragma once

// The decimal separator of the tables' averages, checked once where it comes in: one character
// that cannot break a table's lines (a control character, a line or paragraph separator) or make
// its numbers ambiguous (a digit, or the "-" of its totals row).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace report {

// What is wrong with a text given as a decimal separator.
enum class SeparatorProblem {
    NotOneCharacter, // empty, more than one character, or not UTF-8
    BreaksTheTable, // a control character, a line break, a digit or '-'
};

// The problem in the analyser's words, which the other programs quote so that they refuse a
// separator alike.
std::string_view SeparatorProblemText(SeparatorProblem problem);

// What is wrong with text as a decimal separator; nothing when it is one. Constant, so that a
// separator written in the code is checked as the code compiles.
constexpr std::optional<SeparatorProblem> FindSeparatorProblem(std::string_view text)
{
    if (text.empty())
        return SeparatorProblem::NotOneCharacter;
    // Exactly one character in well-formed UTF-8: no overlong form, no surrogate.
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead < 0x80 ? 1
        : (lead >> 5) == 0x6          ? 2
        : (lead >> 4) == 0xE          ? 3
        : (lead >> 3) == 0x1E         ? 4
                                      : 0;
    if (length == 0 || text.size() != length)
        return SeparatorProblem::NotOneCharacter;
    constexpr unsigned char kLeadBits[] = { 0, 0x7F, 0x1F, 0x0F, 0x07 };
    char32_t code = lead & kLeadBits[length];
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return SeparatorProblem::NotOneCharacter;
        code = (code << 6) | (next & 0x3F);
    }
    constexpr char32_t kLeastOfLength[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if ((length > 1 && code < kLeastOfLength[length]) || code > 0x10FFFF
        || (code >= 0xD800 && code <= 0xDFFF))
        return SeparatorProblem::NotOneCharacter;
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    const bool lineBreak = code == 0x2028 || code == 0x2029;
    const bool partOfNumbers = (code >= U'0' && code <= U'9') || code == U'-';
    if (control || lineBreak || partOfNumbers)
        return SeparatorProblem::BreaksTheTable;
    return std::nullopt;
}

class DecimalSeparator;

// text as a decimal separator, or what is wrong with it.
std::variant<DecimalSeparator, SeparatorProblem> CheckDecimalSeparator(std::string_view text);

// A separator known to be good: one from outside is made by CheckDecimalSeparator alone, one
// written in the code ("," or ".") is checked by the compiler, and a bad one does not compile.
class DecimalSeparator
{
public:
    template <size_t N> consteval DecimalSeparator(const char (&text)[N])
    {
        if (FindSeparatorProblem(std::string_view(text, N - 1)))
            throw "not a decimal separator";
        copy(std::string_view(text, N - 1));
    }

    // Its UTF-8 bytes, one to four of them.
    constexpr std::string_view Text() const { return std::string_view(bytes_, size_); }

    friend constexpr bool operator==(const DecimalSeparator &, const DecimalSeparator &) = default;

private:
    // text is one character, at most four bytes.
    explicit DecimalSeparator(std::string_view text) { copy(text); }

    constexpr void copy(std::string_view text)
    {
        size_ = static_cast<uint8_t>(text.size());
        for (size_t i = 0; i < text.size(); ++i)
            bytes_[i] = text[i];
    }

    friend std::variant<DecimalSeparator, SeparatorProblem> CheckDecimalSeparator(
        std::string_view text);

    char bytes_[4] {};
    uint8_t size_ = 0;
};

} // namespace report
