/*
 * Words the refusals of a decimal separator and turns checked text into a DecimalSeparator.
 */
#include "report/decimal_separator.h"

namespace report {

std::string_view SeparatorProblemText(SeparatorProblem problem)
{
    switch (problem) {
    case SeparatorProblem::NotOneCharacter:
        return "--decimal-separator takes exactly one character";
    case SeparatorProblem::BreaksTheTable:
        break;
    }
    return "--decimal-separator cannot be a control character, a line break, a digit or '-'";
}

std::variant<DecimalSeparator, SeparatorProblem> CheckDecimalSeparator(std::string_view text)
{
    if (const std::optional<SeparatorProblem> problem = FindSeparatorProblem(text))
        return *problem;
    // This constructor copies into four bytes without checking; the test above guarantees text is
    // one UTF-8 character, which fits.
    return DecimalSeparator(text);
}

} // namespace report
