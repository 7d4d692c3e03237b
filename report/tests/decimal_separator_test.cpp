// The decimal separator, checked as velmora-analyze --decimal-separator checks it.

#include "report/decimal_separator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

namespace {

struct SeparatorCase
{
    const char *name;
    std::string text;
    // Empty when the text must be accepted and come back unchanged from Text(); otherwise the
    // exact problem expected.
    std::optional<report::SeparatorProblem> problem;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in a failure, not
// the bytes of the struct.
void PrintTo(const SeparatorCase &c, std::ostream *os) { *os << c.name; }

class SeparatorTest : public testing::TestWithParam<SeparatorCase>
{ };

TEST_P(SeparatorTest, TakesOneCharacterThatKeepsTheTableWhole)
{
    const SeparatorCase &c = GetParam();
    const auto checked = report::CheckDecimalSeparator(c.text);
    // The ASSERT in either branch ends the test before std::get, which would throw on a variant
    // that holds the other alternative.
    if (c.problem) {
        ASSERT_TRUE(std::holds_alternative<report::SeparatorProblem>(checked));
        EXPECT_EQ(std::get<report::SeparatorProblem>(checked), *c.problem);
    } else {
        ASSERT_TRUE(std::holds_alternative<report::DecimalSeparator>(checked));
        EXPECT_EQ(std::get<report::DecimalSeparator>(checked).Text(), c.text);
    }
}

using enum report::SeparatorProblem;

// One character means one code point, not one byte: the accepted texts run from one byte (",") to
// four (U+1F600). "\xc0\xae" would decode to "." in a lax decoder, and "\xed\xa0\x80" to the
// surrogate U+D800, yet both are malformed UTF-8 and so count as no character. Nul is built with a
// length because the literal "\0" would convert to an empty string and repeat the Empty case.
// GoogleTest needs the names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Separators, SeparatorTest,
    testing::Values(SeparatorCase { "Comma", ",", std::nullopt },
        SeparatorCase { "Point", ".", std::nullopt },
        SeparatorCase { "MiddleDot", "\u00b7", std::nullopt },
        SeparatorCase { "ArabicSeparator", "\u066b", std::nullopt },
        SeparatorCase { "FourBytes", "\U0001F600", std::nullopt },
        SeparatorCase { "Empty", "", NotOneCharacter },
        SeparatorCase { "TwoCharacters", "ab", NotOneCharacter },
        SeparatorCase { "CharacterAndMore", "\u00b7x", NotOneCharacter },
        SeparatorCase { "NotUtf8", "\xff", NotOneCharacter },
        SeparatorCase { "CutShort", "\xc2", NotOneCharacter },
        SeparatorCase { "Overlong", "\xc0\xae", NotOneCharacter },
        SeparatorCase { "Surrogate", "\xed\xa0\x80", NotOneCharacter },
        SeparatorCase { "Digit", "5", BreaksTheTable },
        SeparatorCase { "Minus", "-", BreaksTheTable },
        SeparatorCase { "Tab", "\t", BreaksTheTable },
        SeparatorCase { "Nul", std::string(1, '\0'), BreaksTheTable },
        SeparatorCase { "Delete", "\x7f", BreaksTheTable },
        SeparatorCase { "C1Control", "\u0085", BreaksTheTable },
        SeparatorCase { "LineSeparator", "\u2028", BreaksTheTable },
        SeparatorCase { "ParagraphSeparator", "\u2029", BreaksTheTable }),
    [](const testing::TestParamInfo<SeparatorCase> &info) { return info.param.name; });

TEST(SeparatorTest, WordsEachProblemAsTheAnalyser)
{
    EXPECT_EQ(report::SeparatorProblemText(NotOneCharacter),
        "--decimal-separator takes exactly one character");
    EXPECT_EQ(report::SeparatorProblemText(BreaksTheTable),
        "--decimal-separator cannot be a control character, a line break, a digit or '-'");
}

TEST(SeparatorTest, OneWrittenInTheCodeIsTheSameAsOneChecked)
{
    // constexpr makes the compiler check that a literal converts without running code.
    constexpr report::DecimalSeparator comma = ",";
    EXPECT_EQ(comma.Text(), ",");
    EXPECT_EQ(std::get<report::DecimalSeparator>(report::CheckDecimalSeparator(",")), comma);
}

} // namespace
