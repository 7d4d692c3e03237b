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

    // The pattern of what is wrong with c under rule; null when it is taken.
    const char *centreProblem(const WrittenNumber &c, CentreRule rule)
    {
        if (!std::isfinite(c.Value))
            return problems::kNotFinite;
        const bool whole = c.Integer || std::trunc(c.Value) == c.Value;
        if (!whole)
            return rule == CentreRule::Integers ? problems::kNotWholeNumber : nullptr;
        if (rule == CentreRule::Any)
            return nullptr;
        if (!fits32Bits(c))
            return problems::kBeyond32Bits;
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

} // namespace network
