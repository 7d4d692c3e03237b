#pragma once

// The decimal separator of the user's locale, worked out from the environment alone: only the
// C and POSIX locales may be installed, so the C++ locale machinery cannot be asked.

#include <string>
#include <string_view>

namespace tools {

// "," for a locale name whose language writes a decimal comma ("de_DE.UTF-8", "fr", "pt_BR"),
// "." for any other, for "C" and "POSIX", and for an empty name.
std::string DecimalSeparatorOfLocale(std::string_view locale);

// The separator of the first of LC_ALL, LC_NUMERIC and LANG that is set and not empty.
std::string EnvironmentDecimalSeparator();

} // namespace tools
