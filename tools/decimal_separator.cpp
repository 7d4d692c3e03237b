#include "tools/decimal_separator.h"

#include <algorithm>
#include <cstdlib>

namespace tools {

namespace {

    // Languages whose usual number format puts a comma before the decimals. The territory is not
    // looked at: de_CH gives a comma like de_DE.
    constexpr std::string_view kCommaLanguages[] = {
        "bg",
        "ca",
        "cs",
        "da",
        "de",
        "el",
        "es",
        "fi",
        "fr",
        "hr",
        "hu",
        "it",
        "nb",
        "nl",
        "nn",
        "no",
        "pl",
        "pt",
        "ro",
        "ru",
        "sk",
        "sl",
        "sv",
        "tr",
        "uk",
    };

} // namespace

std::string DecimalSeparatorOfLocale(std::string_view locale)
{
    // language[_territory][.codeset][@modifier]
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    return std::ranges::find(kCommaLanguages, language) != std::end(kCommaLanguages) ? "," : ".";
}

std::string EnvironmentDecimalSeparator()
{
    for (const char *name : { "LC_ALL", "LC_NUMERIC", "LANG" }) {
        const char *value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return DecimalSeparatorOfLocale(value);
    }
    return ".";
}

} // namespace tools
