#pragma once

// The decimal separator of the user's locale. The locale itself is asked when it is installed;
// often only C and POSIX are, so otherwise the separator is looked up by language and
// territory in a table taken from the C library's locale sources.

#include "report/decimal_separator.h"

#include <string_view>

namespace tools {

// "," for a locale name whose language and territory write a decimal comma ("de_DE.UTF-8",
// "fr", "pt_BR", "lt_LT"), "." for the others ("de_CH", "es_MX", "en_US"), for "C" and "POSIX",
// and for an empty name.
report::DecimalSeparator DecimalSeparatorOfLocale(std::string_view locale);

// The separator of the first of LC_ALL, LC_NUMERIC and LANG that is set and not empty.
report::DecimalSeparator EnvironmentDecimalSeparator();

} // namespace tools
