#include "tools/analyze_options.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace tools {

namespace {

    // The code point of text when it is exactly one character in well-formed UTF-8 (no overlong
    // form, no surrogate), nothing otherwise.
    std::optional<char32_t> singleCodePoint(std::string_view text)
    {
        if (text.empty())
            return std::nullopt;
        const auto lead = static_cast<unsigned char>(text[0]);
        const size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6          ? 2
            : (lead >> 4) == 0xE          ? 3
            : (lead >> 3) == 0x1E         ? 4
                                          : 0;
        if (length == 0 || text.size() != length)
            return std::nullopt;
        constexpr unsigned char kLeadBits[] = { 0, 0x7F, 0x1F, 0x0F, 0x07 };
        char32_t code = lead & kLeadBits[length];
        for (size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[i]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        constexpr char32_t kLeastOfLength[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if ((length > 1 && code < kLeastOfLength[length]) || code > 0x10FFFF
            || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        return code;
    }

    // A separator must not break the table's lines (control characters, the line and paragraph
    // separators) or make its numbers ambiguous (a digit, or the "-" of its totals row).
    bool isSeparatorCharacter(std::string_view text)
    {
        const std::optional<char32_t> code = singleCodePoint(text);
        if (!code)
            return false;
        const bool control = *code < 0x20 || (*code >= 0x7F && *code <= 0x9F);
        const bool lineBreak = *code == 0x2028 || *code == 0x2029;
        const bool partOfNumbers = (*code >= U'0' && *code <= U'9') || *code == U'-';
        return !control && !lineBreak && !partOfNumbers;
    }

    bool parseNodeNumber(std::string_view text, int32_t &number)
    {
        const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
        return result.ec == std::errc() && result.ptr == text.data() + text.size();
    }

    bool parseRows(std::string_view text, int32_t &first, int32_t &last)
    {
        const size_t dash = text.find('-');
        return dash != std::string_view::npos && parseNodeNumber(text.substr(0, dash), first)
            && parseNodeNumber(text.substr(dash + 1), last) && first >= 0 && first <= last;
    }

    bool parseJobs(std::string_view text, int &jobs)
    {
        const auto result = std::from_chars(text.data(), text.data() + text.size(), jobs);
        return result.ec == std::errc() && result.ptr == text.data() + text.size() && jobs >= 1
            && jobs <= kMaxJobs;
    }

    // An option is given as "--name value" or "--name=value".
    bool isOption(std::string_view argument, std::string_view name)
    {
        return argument.starts_with(name)
            && (argument.size() == name.size() || argument[name.size()] == '=');
    }

    bool optionValue(
        std::string_view name, int argc, const char *const *argv, int &i, std::string_view &value)
    {
        const std::string_view argument = argv[i];
        if (argument.size() > name.size()) {
            value = argument.substr(name.size() + 1);
            return true;
        }
        if (i + 1 >= argc)
            return false;
        value = argv[++i];
        return true;
    }

    // The detour table is worked out from the whole network in one run and holds only whole
    // numbers, so the options that trace, split or format the reachability table have nothing
    // to do with it; given, they are a mistake rather than something to ignore.
    std::string detoursConflict(const AnalyzeOptions &options)
    {
        if (!options.Detours)
            return {};
        if (options.Trace)
            return "--trace";
        if (options.Rows)
            return "--rows";
        if (options.Merge)
            return "--merge";
        if (!options.DecimalSeparator.empty())
            return "--decimal-separator";
        return {};
    }

    std::string nodesOf(int32_t count)
    {
        return count == 0 ? std::string("none") : "0 to " + std::to_string(count - 1);
    }

} // namespace

std::string ParseArguments(int argc, const char *const *argv, AnalyzeOptions &options)
{
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::string_view value;
        if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            options.Help = true;
        } else if (!optionsEnded && argument == "--version") {
            options.Version = true;
        } else if (!optionsEnded && isOption(argument, "--decimal-separator")) {
            if (!optionValue("--decimal-separator", argc, argv, i, value)
                || !singleCodePoint(value))
                return "--decimal-separator takes exactly one character";
            if (!isSeparatorCharacter(value))
                return "--decimal-separator cannot be a control character, a line break, a digit "
                       "or '-'";
            options.DecimalSeparator = value;
        } else if (!optionsEnded && isOption(argument, "--jobs")) {
            if (!optionValue("--jobs", argc, argv, i, value) || !parseJobs(value, options.Jobs))
                return "--jobs takes a whole number from 1 to " + std::to_string(kMaxJobs);
        } else if (!optionsEnded && argument == "--trace") {
            if (i + 2 >= argc || !parseNodeNumber(argv[i + 1], options.TraceStart)
                || !parseNodeNumber(argv[i + 2], options.TraceTarget))
                return "--trace takes two node numbers, the start and the target";
            options.Trace = true;
            i += 2;
        } else if (!optionsEnded && isOption(argument, "--rows")) {
            if (!optionValue("--rows", argc, argv, i, value)
                || !parseRows(value, options.FirstRow, options.LastRow))
                return "--rows takes a range of start rows FIRST-LAST, such as 0-99";
            options.Rows = true;
        } else if (!optionsEnded && argument == "--merge") {
            options.Merge = true;
        } else if (!optionsEnded && argument == "--progress") {
            options.Progress = true;
        } else if (!optionsEnded && argument == "--detours") {
            options.Detours = true;
        } else if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.starts_with('-')) {
            return "unknown option " + Printable(argument) + " (see --help)";
        } else {
            files.emplace_back(argument);
        }
    }
    if (const std::string conflict = detoursConflict(options); !conflict.empty())
        return "--detours cannot be given with " + conflict;
    if (options.Merge) {
        if (options.Rows || options.Trace)
            return "--merge cannot be given with --rows or --trace";
        if (files.empty())
            return "--merge takes the parts to merge (see --help)";
        options.Parts = std::move(files);
        return {};
    }
    if (options.Rows && options.Trace)
        return "--rows cannot be given with --trace";
    if (files.size() > 1)
        return "more than one input file given (see --help)";
    if (!files.empty())
        options.File = files[0];
    return {};
}

std::string TraceNodesError(const AnalyzeOptions &options, int32_t count)
{
    for (const int32_t n : { options.TraceStart, options.TraceTarget }) {
        if (n < 0 || n >= count)
            return "--trace: the network has no node " + std::to_string(n) + " (its nodes are "
                + nodesOf(count) + ")";
    }
    if (options.TraceStart == options.TraceTarget)
        return "--trace: the start and the target are the same node";
    return {};
}

std::string RowsError(const AnalyzeOptions &options, int32_t count)
{
    if (options.LastRow < count)
        return {};
    return "--rows: the network has no row " + std::to_string(options.LastRow)
        + (count == 0 ? std::string(" (it has no nodes)")
                      : " (its rows are 0 to " + std::to_string(count - 1) + ")");
}

std::string Printable(std::string_view text)
{
    std::string printable;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            printable += "\\n";
        else if (c == '\t')
            printable += "\\t";
        else if (c == '\r')
            printable += "\\r";
        else if (byte < 0x20 || byte == 0x7F) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            printable += escape;
        } else
            printable += c;
    }
    return printable;
}

} // namespace tools
