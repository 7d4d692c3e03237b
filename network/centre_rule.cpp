/*
 * Decides whether a coordinate as the input wrote it can serve as a node centre, and builds the
 * refusal message when it cannot. Both CheckCentre overloads get a pattern or null from
 * centreProblem, and centreRefused fills the pattern in. The tests run from finite to whole to 32
 * bits to bound, and the later ones lean on the earlier. The remaining functions recognise
 * longitude and latitude names and turn a network's y values north up.
 */
#include "network/centre_rule.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace network {

std::string WrittenNumber::Describe() const
{
    return Text.empty() && Integer ? std::to_string(*Integer) : QuoteInput(Text);
}

namespace {

    bool fits32Bits(const WrittenNumber &c)
    {
        constexpr auto low = std::numeric_limits<int32_t>::min();
        constexpr auto high = std::numeric_limits<int32_t>::max();
        if (c.Integer)
            return *c.Integer >= low && *c.Integer <= high;
        // Both limits are exact as doubles, so nothing is lost at the edges.
        return c.Value >= low && c.Value <= high;
    }

    // Whether text, a decimal number as written, is a whole number, decided on its digits: a
    // double may round a fraction to a whole number (1e-400 to 0). None when text is not
    // written so (INF, or no text at all).
    std::optional<bool> writtenWhole(std::string_view text)
    {
        // Blank text gives npos, cut back to the size so that the index tests below stop at once.
        size_t at = std::min(text.find_first_not_of(" \t\r\n"), text.size());
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        const auto isDigit
            = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
        // The digits without the point, and how many of them stand after it.
        std::string digits;
        // The number is digits times 10 to the power -scale. For 12.50e1 the digits are 1250 and
        // scale is 2 - 1 = 1; dropping one trailing zero leaves 0, so it is whole (125).
        int64_t scale = 0;
        for (; isDigit(at); ++at)
            digits += text[at];
        if (at < text.size() && text[at] == '.') {
            for (++at; isDigit(at); ++at, ++scale)
                digits += text[at];
        }
        if (digits.empty())
            return std::nullopt;
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            ++at;
            const bool negative = at < text.size() && text[at] == '-';
            if (at < text.size() && (text[at] == '-' || text[at] == '+'))
                ++at;
            if (!isDigit(at))
                return std::nullopt;
            int64_t exponent = 0;
            // The cap keeps a very long exponent from overflowing, yet still outweighs the digit
            // count of any practical text.
            for (; isDigit(at); ++at)
                exponent = std::min<int64_t>(exponent * 10 + (text[at] - '0'), int64_t { 1 } << 40);
            scale += negative ? exponent : -exponent;
        }
        if (text.find_first_not_of(" \t\r\n", at) != std::string_view::npos)
            return std::nullopt;
        // Zero is whole whatever its exponent, and leaving here keeps npos out of the subtraction
        // below.
        const size_t last = digits.find_last_not_of('0');
        if (last == std::string::npos)
            return true;
        scale -= static_cast<int64_t>(digits.size() - 1 - last);
        return scale <= 0;
    }

    bool isWhole(const WrittenNumber &c)
    {
        if (c.Integer)
            return true;
        // Must come before the look at Value, which is zero here and would pass as whole.
        if (c.Underflowed)
            return false;
        if (const std::optional<bool> written = writtenWhole(c.Text))
            return *written;
        return std::trunc(c.Value) == c.Value;
    }

    // The pattern of what is wrong with c under rule; null when it is taken.
    const char *centreProblem(const WrittenNumber &c, CentreRule rule)
    {
        if (!std::isfinite(c.Value))
            return problems::kNotFinite;
        const bool whole = isWhole(c);
        // A fraction that is taken leaves here, so the range checks below apply to whole numbers
        // only.
        if (!whole)
            return rule == CentreRule::Integers ? problems::kNotWholeNumber : nullptr;
        if (rule == CentreRule::Any)
            return nullptr;
        if (!fits32Bits(c))
            return problems::kBeyond32Bits;
        // Exact, since the integer has just been found to fit 32 bits.
        const double value = c.Integer ? static_cast<double>(*c.Integer) : c.Value;
        if (value < -kCentreBound)
            return problems::kBelowBound;
        if (value > kCentreBound)
            return problems::kAboveBound;
        return nullptr;
    }

    ReadProblem centreRefused(const char *pattern, const std::string &where, std::string said)
    {
        ReadProblem problem { pattern, { { where }, { std::move(said) } }, {} };
        // Patterns are compared by address, so centreProblem must return these very constants.
        if (pattern == problems::kBelowBound || pattern == problems::kAboveBound)
            problem.Parts.push_back({ std::to_string(kCentreBound) });
        return problem;
    }

} // namespace

ReadProblem CheckCentre(const WrittenNumber &c, CentreRule rule, const std::string &where)
{
    const char *const pattern = centreProblem(c, rule);
    return pattern ? centreRefused(pattern, where, c.Describe()) : ReadProblem();
}

ReadProblem CheckCentre(
    const WrittenNumber &c, CentreRule rule, const std::string &where, const std::string &said)
{
    const char *const pattern = centreProblem(c, rule);
    return pattern ? centreRefused(pattern, where, said) : ReadProblem();
}

namespace {

    bool equalIgnoringCase(std::string_view name, std::string_view lower)
    {
        // Only name is lowered, so the second argument must already be lower case. The cast
        // matters because tolower is undefined for negative char values.
        return std::equal(name.begin(), name.end(), lower.begin(), lower.end(),
            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    }

} // namespace

bool IsLongitudeName(std::string_view name)
{
    return equalIgnoringCase(name, "lon") || equalIgnoringCase(name, "lng")
        || equalIgnoringCase(name, "longitude");
}

bool IsLatitudeName(std::string_view name)
{
    return equalIgnoringCase(name, "lat") || equalIgnoringCase(name, "latitude");
}

bool IsLongitudeLatitudeCrs(std::string_view crs) { return equalIgnoringCase(crs, "epsg:4326"); }

void TurnLatitudes(NetworkFile &network)
{
    network.Geographic = true;
    // A second call would turn the signs back while Geographic stays set, so call this once per
    // network.
    for (double &y : network.Y)
        y = -y;
}

} // namespace network
