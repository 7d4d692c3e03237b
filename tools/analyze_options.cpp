/*
 * Turns the command line into an AnalyzeOptions in one pass over the arguments and reports the
 * first problem found as text, with an empty string for success. ParseArguments stores each value
 * as it meets it, then checks which options exclude each other, and only then decides whether the
 * file names are parts to merge or the one input. What depends on the network is checked
 * afterwards from the stored values: FindTraceNodes needs the ids, TraceNodesError and RowsError
 * only the number of nodes.
 */
#include "tools/analyze_options.h"

#include "graph/hop_matrix.h"
#include "network/node_index.h"
#include "report/decimal_separator.h"
#include "report/node_names.h"
#include "report/printable.h"

#include <charconv>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <variant>

namespace tools {

namespace {

    // The whole text must be a decimal int32_t: "12a" stops short of the end, an empty text or
    // "+5" has no number at the start, and an overflow sets ec. A minus sign is accepted, so
    // callers check the range themselves. number is written only on success.
    bool parseNodeNumber(std::string_view text, int32_t &number)
    {
        int32_t parsed = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size())
            return false;
        number = parsed;
        return true;
    }

    // Splits at the first dash, so "0-99" gives 0 and 99, while "-1-3" fails on the empty text
    // before its dash. "3--1" parses as 3 and -1 and is refused by first <= last. first may
    // already be changed when the result is false.
    bool parseRows(std::string_view text, int32_t &first, int32_t &last)
    {
        const size_t dash = text.find('-');
        return dash != std::string_view::npos && parseNodeNumber(text.substr(0, dash), first)
            && parseNodeNumber(text.substr(dash + 1), last) && first >= 0 && first <= last;
    }

    // Zero is refused because Jobs == 0 stands for an option not given. jobs can hold an
    // out-of-range number after a failure, so it counts only when the result is true.
    bool parseJobs(std::string_view text, int &jobs)
    {
        const auto result = std::from_chars(text.data(), text.data() + text.size(), jobs);
        return result.ec == std::errc() && result.ptr == text.data() + text.size() && jobs >= 1
            && jobs <= graph::kMaxJobs;
    }

    // Both bounds are allowed values. As the range is checked after parsing, side may be
    // overwritten even when the result is false.
    bool parseFitSide(std::string_view text, int32_t &side)
    {
        return parseNodeNumber(text, side) && side >= kMinFitSide && side <= kMaxFitSide;
    }

    // An option is given as "--name value" or "--name=value".
    bool isOption(std::string_view argument, std::string_view name)
    {
        // The character after the name keeps "--rowsX" from passing as "--rows". The size is
        // compared first, so the index is read only when the argument is longer than the name.
        return argument.starts_with(name)
            && (argument.size() == name.size() || argument[name.size()] == '=');
    }

    // Expects an argument that isOption has accepted, so anything longer than the name has "="
    // right after it: in "--rows=0-99" the name is 6 characters and the value starts at index 7.
    // In the separate form i moves on to the value, which keeps the caller's loop from reading it
    // again as an argument. "--rows=" succeeds with an empty value, and a following argument is
    // taken even if it starts with a dash.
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
        // The order of the list, not of the command line, decides which conflict is named.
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
        // --ids and --jobs are not in this list, so both can accompany --detours.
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

} // namespace

// Expects a freshly made options: flags are set here but never cleared. When an option is
// repeated, its later values replace the earlier ones. After an error, options may be partly
// filled and should not be used.
std::string ParseArguments(int argc, const char *const *argv, AnalyzeOptions &options)
{
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::string_view value;
        if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            // Parsing goes on after --help, so a mistake further along is still returned as an
            // error.
            options.Help = true;
        } else if (!optionsEnded && argument == "--version") {
            options.Version = true;
        } else if (!optionsEnded && isOption(argument, "--decimal-separator")) {
            if (!optionValue("--decimal-separator", argc, argv, i, value))
                return std::string(
                    report::SeparatorProblemText(report::SeparatorProblem::NotOneCharacter));
            const auto separator = report::CheckDecimalSeparator(value);
            if (const auto *problem = std::get_if<report::SeparatorProblem>(&separator))
                return std::string(report::SeparatorProblemText(*problem));
            options.DecimalSeparator = value;
        } else if (!optionsEnded && isOption(argument, "--jobs")) {
            if (!optionValue("--jobs", argc, argv, i, value) || !parseJobs(value, options.Jobs))
                return "--jobs takes a whole number from 1 to " + std::to_string(graph::kMaxJobs);
        } else if (!optionsEnded && argument == "--trace") {
            // Both nodes must follow: with argc 4, --trace at index 1 can read 2 and 3, but at
            // index 2 it would need index 4 and is refused.
            if (i + 2 >= argc)
                return "--trace takes two nodes, the start and the target, each by its number or "
                       "its id";
            options.TraceStartText = argv[++i];
            options.TraceTargetText = argv[++i];
            // A failed parse is no error here, since the text may be a node's id; FindTraceNodes
            // looks it up once the ids are known.
            parseNodeNumber(options.TraceStartText, options.TraceStart);
            parseNodeNumber(options.TraceTargetText, options.TraceTarget);
            options.Trace = true;
        } else if (!optionsEnded && argument == "--fit") {
            // The bounds test comes first, so the two arguments are read only if they exist. i
            // still points at --fit here and skips them once both are accepted.
            if (i + 2 >= argc || !parseFitSide(argv[i + 1], options.FitWidth)
                || !parseFitSide(argv[i + 2], options.FitHeight))
                return "--fit takes the width and the height of a panel, two whole numbers from "
                    + std::to_string(kMinFitSide) + " to " + std::to_string(kMaxFitSide);
            options.Fit = true;
            i += 2;
        } else if (!optionsEnded && argument == "--layout") {
            options.Layout = true;
        } else if (!optionsEnded && argument == "--ids") {
            options.Ids = true;
        } else if (!optionsEnded && isOption(argument, "--rows")) {
            if (!optionValue("--rows", argc, argv, i, value)
                || !parseRows(value, options.FirstRow, options.LastRow))
                return "--rows takes a range of start rows FIRST-LAST, such as 0-99";
            options.Rows = true;
        } else if (!optionsEnded && isOption(argument, "--html")) {
            // "--html=" passes optionValue with an empty value, hence the separate test for one.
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
            // From here on every argument is a file name, even "--help" or a second "--", because
            // each option branch tests this flag.
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.starts_with('-')) {
            // A lone "-" has size 1 and so falls through to the files, where it stands for
            // standard input.
            return "unknown option " + report::Printable(argument) + " (see --help)";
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
    // The same holds for centres laid out, or not.
    if (options.Layout && options.Merge)
        return "--layout cannot be given with --merge";
    // Merging returns from inside this block, so the limit of one input file below does not apply
    // to the parts.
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
    // Without a file name, File stays empty, which also means standard input.
    if (!files.empty())
        options.File = files[0];
    return {};
}

std::string FindTraceNodes(AnalyzeOptions &options, const std::vector<network::NodeId> &ids)
{
    const network::NodeIndex index(ids);
    const report::TracePair pair
        = report::FindTracePair(options.TraceStartText, options.TraceTargetText, index);
    // Both numbers are replaced together or not at all, so an error leaves them as ParseArguments
    // set them.
    if (pair.Error.empty()) {
        options.TraceStart = pair.Start;
        options.TraceTarget = pair.Target;
    }
    return pair.Error;
}

std::string TraceNodesError(const AnalyzeOptions &options, int32_t count)
{
    return report::FindTracePair(options.TraceStartText, options.TraceTargetText, count).Error;
}

// Comparing LastRow is enough, since parseRows has ensured 0 <= FirstRow <= LastRow. For 100
// nodes, 99 passes and 100 is refused. The result matters only when Rows is set: LastRow starts at
// 0, so an empty network gives a message even without --rows.
std::string RowsError(const AnalyzeOptions &options, int32_t count)
{
    if (options.LastRow < count)
        return {};
    // An empty network gets its own wording, as the range would otherwise read "0 to -1".
    return "--rows: the network has no row " + std::to_string(options.LastRow)
        + (count == 0 ? std::string(" (it has no nodes)")
                      : " (its rows are 0 to " + std::to_string(count - 1) + ")");
}

} // namespace tools
