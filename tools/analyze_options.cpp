#include "tools/analyze_options.h"

#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <utility>
#include <variant>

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
        int32_t parsed = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size())
            return false;
        number = parsed;
        return true;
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

    bool parseFitSide(std::string_view text, int32_t &side)
    {
        return parseNodeNumber(text, side) && side >= 1 && side <= kMaxFitSide;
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

    // The first of these options that is given, by its name; empty when none is.
    std::string firstGiven(std::initializer_list<std::pair<bool, const char *>> given)
    {
        for (const auto &[isGiven, name] : given) {
            if (isGiven)
                return name;
        }
        return {};
    }

    // The detour table is worked out from the whole network in one run and holds only whole
    // numbers, so the options that trace, split or format the reachability table have nothing
    // to do with it; given, they are a mistake rather than something to ignore.
    std::string detoursConflict(const AnalyzeOptions &options)
    {
        if (!options.Detours)
            return {};
        return firstGiven({ { options.Trace, "--trace" }, { options.Rows, "--rows" },
            { options.Merge, "--merge" },
            { !options.DecimalSeparator.empty(), "--decimal-separator" } });
    }

    // The ids go with the tables of one run: a trace names its nodes by number, as the window's
    // watch window does, and a part holds hop counts alone, which leaves a merge no ids to print.
    std::string idsConflict(const AnalyzeOptions &options)
    {
        if (!options.Ids)
            return {};
        return firstGiven({ { options.Trace, "--trace" }, { options.Rows, "--rows" },
            { options.Merge, "--merge" } });
    }

    // The page carries the network as read and nothing worked out from it: the options that
    // trace, split, run or format the tables have nothing to do with it, and given, they are a
    // mistake rather than something to ignore.
    std::string htmlConflict(const AnalyzeOptions &options)
    {
        if (!options.Html)
            return {};
        return firstGiven({ { options.Trace, "--trace" }, { options.Rows, "--rows" },
            { options.Merge, "--merge" }, { options.Detours, "--detours" },
            { options.Ids, "--ids" }, { options.Jobs != 0, "--jobs" },
            { options.Progress, "--progress" },
            { !options.DecimalSeparator.empty(), "--decimal-separator" } });
    }

    std::string nodesOf(int32_t count)
    {
        return count == 0 ? std::string("none") : "0 to " + std::to_string(count - 1);
    }

    // An integer id is named by its decimal text, a string id by itself.
    bool names(std::string_view text, const network::NodeId &id)
    {
        if (const auto *number = std::get_if<int64_t>(&id))
            return text == std::to_string(*number);
        return text == std::get<std::string>(id);
    }

    bool idsAreNumbers(const std::vector<network::NodeId> &ids)
    {
        for (size_t i = 0; i < ids.size(); ++i) {
            const auto *number = std::get_if<int64_t>(&ids[i]);
            if (!number || *number != static_cast<int64_t>(i))
                return false;
        }
        return true;
    }

    // The node that a --trace argument names in a network of count nodes: the node of that
    // number, or else the one whose id it is; ids is null where the ids are the numbers.
    std::string findTraceNode(std::string_view text, int32_t count,
        const std::vector<network::NodeId> *ids, int32_t &node)
    {
        if (int32_t number = -1; parseNodeNumber(text, number) && number >= 0 && number < count) {
            node = number;
            return {};
        }
        if (!ids)
            return "--trace: the network has no node " + std::string(text) + " (its nodes are "
                + nodesOf(count) + ")";
        int32_t found = -1;
        for (int32_t i = 0; i < count; ++i) {
            if (!names(text, (*ids)[i]))
                continue;
            // An integer id and a string of the same digits are different ids, and both may be
            // in one file.
            if (found >= 0)
                return "--trace: " + std::string(text) + " could be node " + std::to_string(found)
                    + " (id " + network::DescribeId((*ids)[found]) + ") or node "
                    + std::to_string(i) + " (id " + network::DescribeId((*ids)[i])
                    + "); give its number";
            found = i;
        }
        if (found < 0)
            return "--trace: the network has no node " + std::string(text) + ", by number ("
                + nodesOf(count) + ") or by id";
        node = found;
        return {};
    }

    std::string findTraceNodes(const AnalyzeOptions &options, int32_t count,
        const std::vector<network::NodeId> *ids, int32_t &start, int32_t &target)
    {
        if (std::string error = findTraceNode(options.TraceStartText, count, ids, start);
            !error.empty())
            return error;
        if (std::string error = findTraceNode(options.TraceTargetText, count, ids, target);
            !error.empty())
            return error;
        if (start == target)
            return "--trace: the start and the target are the same node";
        return {};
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
            if (i + 2 >= argc)
                return "--trace takes two nodes, the start and the target, each by its number or "
                       "its id";
            options.TraceStartText = argv[++i];
            options.TraceTargetText = argv[++i];
            parseNodeNumber(options.TraceStartText, options.TraceStart);
            parseNodeNumber(options.TraceTargetText, options.TraceTarget);
            options.Trace = true;
        } else if (!optionsEnded && argument == "--fit") {
            if (i + 2 >= argc || !parseFitSide(argv[i + 1], options.FitWidth)
                || !parseFitSide(argv[i + 2], options.FitHeight))
                return "--fit takes the width and the height of a panel, two whole numbers from 1 "
                       "to "
                    + std::to_string(kMaxFitSide);
            options.Fit = true;
            i += 2;
        } else if (!optionsEnded && argument == "--ids") {
            options.Ids = true;
        } else if (!optionsEnded && isOption(argument, "--rows")) {
            if (!optionValue("--rows", argc, argv, i, value)
                || !parseRows(value, options.FirstRow, options.LastRow))
                return "--rows takes a range of start rows FIRST-LAST, such as 0-99";
            options.Rows = true;
        } else if (!optionsEnded && isOption(argument, "--html")) {
            if (!optionValue("--html", argc, argv, i, value) || value.empty())
                return "--html takes the file to write the web page to";
            options.Html = true;
            options.HtmlFile = value;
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
    if (const std::string conflict = htmlConflict(options); !conflict.empty())
        return "--html cannot be given with " + conflict;
    if (const std::string conflict = detoursConflict(options); !conflict.empty())
        return "--detours cannot be given with " + conflict;
    if (const std::string conflict = idsConflict(options); !conflict.empty())
        return "--ids cannot be given with " + conflict;
    // The rows of the parts were found from centres already fitted, or not.
    if (options.Fit && options.Merge)
        return "--fit cannot be given with --merge";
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

std::string FindTraceNodes(AnalyzeOptions &options, const std::vector<network::NodeId> &ids)
{
    int32_t start = -1, target = -1;
    const std::string error = findTraceNodes(options, static_cast<int32_t>(ids.size()),
        idsAreNumbers(ids) ? nullptr : &ids, start, target);
    if (error.empty()) {
        options.TraceStart = start;
        options.TraceTarget = target;
    }
    return error;
}

std::string TraceNodesError(const AnalyzeOptions &options, int32_t count)
{
    int32_t start = -1, target = -1;
    return findTraceNodes(options, count, nullptr, start, target);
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
