#include "network/centre_rule.h"

#include <cmath>
#include <limits>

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
        return c.Value >= low && c.Value <= high;
    }

} // namespace

ReadProblem CheckCentre(const WrittenNumber &c, CentreRule rule, const std::string &where)
{
    if (!std::isfinite(c.Value))
        return { problems::kNotFinite, { { where }, { c.Describe() } }, {} };
    const bool whole = c.Integer || std::trunc(c.Value) == c.Value;
    if (!whole) {
        if (rule == CentreRule::Integers)
            return { problems::kNotWholeNumber, { { where }, { c.Describe() } }, {} };
        return {};
    }
    if (rule == CentreRule::Any)
        return {};
    if (!fits32Bits(c))
        return { problems::kBeyond32Bits, { { where }, { c.Describe() } }, {} };
    const double value = c.Integer ? static_cast<double>(*c.Integer) : c.Value;
    if (value < -kCentreBound || value > kCentreBound)
        return { value < 0 ? problems::kBelowBound : problems::kAboveBound,
            { { where }, { c.Describe() }, { std::to_string(kCentreBound) } }, {} };
    return {};
}

} // namespace network
