#include "tools/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

namespace tools {

namespace {

    // Languages whose locales write a decimal comma in every territory but those listed below,
    // as the C library's locale sources give them.
    constexpr std::string_view kCommaLanguages[] = {
        "ab",
        "agr",
        "an",
        "ast",
        "az",
        "ayc",
        "be",
        "bg",
        "br",
        "bs",
        "ca",
        "ce",
        "crh",
        "cs",
        "csb",
        "cv",
        "da",
        "de",
        "dsb",
        "el",
        "es",
        "et",
        "eu",
        "ff",
        "fi",
        "fo",
        "fr",
        "fur",
        "fy",
        "gl",
        "hr",
        "hsb",
        "ht",
        "hu",
        "ia",
        "id",
        "is",
        "it",
        "ka",
        "kab",
        "kk",
        "kl",
        "ku",
        "ky",
        "lb",
        "li",
        "lij",
        "ln",
        "lt",
        "lv",
        "mg",
        "mhr",
        "mk",
        "mn",
        "nb",
        "nds",
        "nl",
        "nn",
        "no",
        "oc",
        "os",
        "pap",
        "pl",
        "pt",
        "quz",
        "ro",
        "ru",
        "rw",
        "sah",
        "sc",
        "se",
        "sgs",
        "sk",
        "sl",
        "sq",
        "sr",
        "sv",
        "szl",
        "tg",
        "tr",
        "tt",
        "uk",
        "vi",
        "wa",
        "wo",
    };

    struct TerritoryRule
    {
        std::string_view LanguageAndTerritory;
        report::DecimalSeparator Separator;
    };

    // Territories that write their decimals differently from the rest of their language.
    constexpr TerritoryRule kTerritoryRules[] = {
        { "az_IR", "." }, { "de_CH", "." }, { "de_LI", "." }, { "en_DK", "," }, { "es_DO", "." },
        { "es_GT", "." }, { "es_HN", "." }, { "es_MX", "." }, { "es_NI", "." }, { "es_PA", "." },
        { "es_PR", "." }, { "es_SV", "." }, { "es_US", "." }, { "fr_CH", "." }, { "it_CH", "." },
        { "ps_AF", "\u066B" }, // the Arabic decimal separator
    };

    // The separator of an installed locale, which may have been set up differently from the
    // defaults above; nothing when the locale is not installed or its separator is not ASCII
    // (its bytes would be in the locale's own character set, not in UTF-8), or would break the
    // table.
    std::optional<report::DecimalSeparator> installedSeparator(const std::string &locale)
    {
        const locale_t installed = newlocale(LC_NUMERIC_MASK, locale.c_str(), nullptr);
        if (installed == nullptr)
            return std::nullopt;
        const std::string separator = nl_langinfo_l(RADIXCHAR, installed);
        freelocale(installed);
        if (separator.size() != 1 || static_cast<unsigned char>(separator[0]) >= 0x80)
            return std::nullopt;
        const auto checked = report::CheckDecimalSeparator(separator);
        if (const auto *good = std::get_if<report::DecimalSeparator>(&checked))
            return *good;
        return std::nullopt;
    }

} // namespace

report::DecimalSeparator DecimalSeparatorOfLocale(std::string_view locale)
{
    if (locale.empty())
        return ".";
    if (const auto separator = installedSeparator(std::string(locale)))
        return *separator;
    // language[_territory][.codeset][@modifier]
    const std::string_view languageAndTerritory = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    for (const TerritoryRule &rule : kTerritoryRules)
        if (rule.LanguageAndTerritory == languageAndTerritory)
            return rule.Separator;
    if (std::ranges::find(kCommaLanguages, language) != std::end(kCommaLanguages))
        return ",";
    return ".";
}

report::DecimalSeparator EnvironmentDecimalSeparator()
{
    for (const char *name : { "LC_ALL", "LC_NUMERIC", "LANG" }) {
        const char *value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return DecimalSeparatorOfLocale(value);
    }
    return ".";
}

} // namespace tools
