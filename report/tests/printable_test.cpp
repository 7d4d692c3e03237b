#include "report/printable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct EscapeCase
{
    const char *name;
    std::string text;
    std::string message; // Printable's text
    std::string id; // IdTexts's text of the same string as an id
};

void PrintTo(const EscapeCase &c, std::ostream *os) { *os << c.name; }

class EscapeTest : public testing::TestWithParam<EscapeCase>
{ };

TEST_P(EscapeTest, EscapesEveryLineBreak)
{
    const EscapeCase &c = GetParam();
    EXPECT_EQ(report::Printable(c.text), c.message);
    EXPECT_EQ(report::IdTexts({ network::NodeId(c.text) }), std::vector<std::string> { c.id });
}

INSTANTIATE_TEST_SUITE_P(Printable, EscapeTest,
    testing::Values(EscapeCase { "Plain", "Zürich 7", "Zürich 7", "Zürich 7" },
        EscapeCase { "NamedControls", "a\tb\nc\rd", "a\\tb\\nc\\rd", "a\\tb\\nc\\rd" },
        // A backslash is doubled in an id, so that a tab and a backslash then t differ there.
        EscapeCase { "Backslash", "a\\tb", "a\\tb", "a\\\\tb" },
        // \v, \f and \x1c to \x1e are lines to Python's str.splitlines().
        EscapeCase { "AsciiControls", std::string("\v\f\x1c\x1d\x1e\x1b\x7f\0", 8),
            "\\x0b\\x0c\\x1c\\x1d\\x1e\\x1b\\x7f\\x00",
            "\\x0b\\x0c\\x1c\\x1d\\x1e\\x1b\\x7f\\x00" },
        // NEL and the other C1 controls, and the line and paragraph separators.
        EscapeCase { "UnicodeBreaks", "a\u0085b\u2028c\u2029d\u0080\u009f",
            "a\\u0085b\\u2028c\\u2029d\\u0080\\u009f", "a\\u0085b\\u2028c\\u2029d\\u0080\\u009f" },
        // Their neighbours are text.
        EscapeCase { "UnicodeNeighbours", "\u00a0\u2027\u202a\U0001F600",
            "\u00a0\u2027\u202a\U0001F600", "\u00a0\u2027\u202a\U0001F600" },
        // Bytes that are not UTF-8 stay, even where they would spell a break in another form:
        // an overlong NEL, a cut sequence and a stray continuation byte.
        EscapeCase { "NotUtf8", "\xc0\x85|\xe2\x80|\x85", "\xc0\x85|\xe2\x80|\x85",
            "\xc0\x85|\xe2\x80|\x85" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IdTextsTest, PrintsIntegersInDecimal)
{
    EXPECT_EQ(report::IdTexts({ network::NodeId(int64_t { -12 }), network::NodeId("12") }),
        (std::vector<std::string> { "-12", "12" }));
}

} // namespace
