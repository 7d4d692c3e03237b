// velmora-analyze: reads a network from node-link JSON and prints its reachability table as
// tab-separated text, or with --trace the passes of one search; with --rows and --merge the
// analysis of a large network is split across machines and put together again.

#include "graph/reachability.h"
#include "graph/search_trace.h"
#include "network/network_digest.h"
#include "network/node_link_reader.h"
#include "tools/decimal_separator.h"
#include "tools/progress_line.h"
#include "tools/table_parts.h"
#include "tools/table_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;
constexpr int kMaxJobs = 256;
const char *const kProgram = "velmora-analyze";

struct Options
{
    bool Help = false;
    std::string DecimalSeparator;
    int Jobs = 0;
    std::string File; // empty or "-" for standard input
    bool Trace = false;
    int32_t TraceStart = -1, TraceTarget = -1;
    bool Rows = false;
    int32_t FirstRow = 0, LastRow = 0;
    bool Merge = false;
    std::vector<std::string> Parts;
    bool Progress = false;
};

std::string helpText()
{
    const network::NodeLinkLimits limits;
    return R"(Usage: velmora-analyze [--decimal-separator C] [--jobs N] [--progress] [FILE|-]
  or:  velmora-analyze --trace S T [FILE|-]
  or:  velmora-analyze --rows FIRST-LAST [--jobs N] [--progress] [FILE|-] > PART
  or:  velmora-analyze --merge [--decimal-separator C] PART...

Reads a network and prints its reachability table: for every ordered pair of nodes the hop
count of the route that the best-first search finds, each start node's total and average route
length, and a totals row for the whole network. With --trace, prints instead how the search
from node S to node T went, pass by pass.

Input: FILE, or standard input when FILE is "-" or not given, in NetworkX's node-link JSON of a
multigraph:
  {"directed": false, "multigraph": true, "graph": {},
   "nodes": [{"id": 0, "x": 100, "y": 100}, ...],
   "links": [{"source": 0, "target": 1}, ...]}
- "nodes" in creation order: each "id" is the node's position in the list (0, 1, 2, ...);
  "x" and "y" are its centre in panel coordinates, 32-bit integers, negative allowed (the
  node's square reaches 10 further left and up, and that corner has to fit in 32 bits too).
- "links" in the order they were made: each joins "source" and "target" both ways. A self link
  does nothing; a pair given twice is joined twice. "edges" is read in place of "links".
- "multigraph": false, as NetworkX writes for a simple graph, is read the same way.
  "directed": true is refused: every link here joins its two nodes both ways, and reading arcs
  as such joins would change the network without a word.
- Other keys are ignored, also inside nodes and links (such as a link's "key"); a number
  anywhere must still lie within the range of a double.
- Limits: at most )"
        + std::to_string(limits.MaxBytes >> 20) + " MiB of input, "
        + std::to_string(limits.MaxNodes) + " nodes and " + std::to_string(limits.MaxLinks)
        + " links; arrays and objects\n  nested at most " + std::to_string(limits.MaxDepth)
        + R"( deep.

Output: tab-separated UTF-8 text, each line ending in "\n". The first line holds the column
captions ("von - nach ->", the node numbers, "Summe", "dLänge"); then one line per start node,
its number first, then its hop counts, its total and its average; last the totals row, with an
empty caption. With fewer than two nodes the first line is "von - nach ->" alone and the totals
row follows it (for one node: "\t-\t0\t0").

Trace output (--trace S T): three lines for every pass of the search's main loop, fields
separated by one space, "N:C" being a node's number and its TotalCost (route length so far plus
the straight-line distance left) as the search has them at that moment (the start's is 0):
  expand N:C          the node taken from the end of the open list, whose links come next;
  before N:C N:C ...  the open list after its links were processed, before the sort, in list
                      order (the expanded node still in it);
  after N:C N:C ...   the same list after the sort, in list order; the expanded node is removed
                      next, and the last entry is expanded in the next pass.
Last, "route S A B ... T" (the start first) when the search found the target, else "no route".
Each line ends in "\n". The search stops when the target is first put on the open list; entries
of equal TotalCost keep the order the sort leaves them in, and that order decides the route.
For a chain 0 - 1 - 2 on a line, "--trace 0 2" prints:
  expand 0:0
  before 0:0 1:200
  after 1:200 0:0
  expand 1:200
  before 1:200 2:200
  after 2:200 1:200
  route 0 1 2

Splitting a large analysis (--rows, --merge): the rows of the table, one per start node, are
independent, so they can be computed on many machines and put together again.
"--rows FIRST-LAST" computes only the start rows FIRST to LAST (node numbers, both included)
and writes a part: a text that names the network by a digest of the network as read (its
nodes, centres and links in order, not the file's bytes) and holds the rows' hop counts, with a
check against damage. "--merge PART..." checks that the parts come from one network and hold
every row exactly once, and only then prints the whole table, byte for byte what one run
prints. For example, on the cores of one machine with GNU parallel:
  parallel velmora-analyze --jobs 1 --rows {} net.json '>' part.{#} ::: 0-249 250-499 500-749 750-999
  velmora-analyze --merge part.* > table.txt

Options:
  --decimal-separator C  the one character written before the decimals of an average, not a
                         control character, a line break, a digit or "-". Default: that of
                         the first of LC_ALL, LC_NUMERIC and LANG that is set and not empty,
                         asked of the locale when it is installed, else looked up by its
                         language and territory ("," for de_DE, fr, es_ES, it, pt, ru, lt
                         and most of Europe; "." for de_CH, es_MX, en); "." for C, POSIX and
                         when none is set.
  --jobs N               threads for the route searches, 1 to )"
        + std::to_string(kMaxJobs) + R"(; the output is the same for
                         any N. Default: the number of processor cores.
  --trace S T            print the passes of the search from node S to node T (numbers
                         of nodes of the network, S not T) in place of the table.
  --rows FIRST-LAST      compute only these start rows and write them as a part.
  --merge PART...        put parts together into the whole table.
  --progress             write how far the analysis has got to standard error, rewritten in
                         place a few times a second: targets done of all, time elapsed and
                         time left. On by default when standard error is a terminal.
  --help                 show this text and exit.

Exit status:
  0 when the table, the trace or the part was printed; 2 for bad input or a bad command line,
  with one line on standard error and nothing on standard output; 1 when the analysis ran out
  of resources or the output could not be written.
)";
}

int fail(int status, const std::string &message)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return status;
}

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

bool optionValue(std::string_view name, int argc, char **argv, int &i, std::string_view &value)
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

// Returns an empty string, or what is wrong with the command line.
std::string parseArguments(int argc, char **argv, Options &options)
{
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::string_view value;
        if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            options.Help = true;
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
        } else if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.starts_with('-')) {
            return "unknown option " + std::string(argument) + " (see --help)";
        } else {
            files.emplace_back(argument);
        }
    }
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

void fillDefaults(Options &options)
{
    if (options.DecimalSeparator.empty())
        options.DecimalSeparator = tools::EnvironmentDecimalSeparator();
    if (options.Jobs == 0)
        options.Jobs
            = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxJobs);
    if (isatty(STDERR_FILENO))
        options.Progress = true;
}

network::NodeLinkResult readInput(const std::string &file)
{
    if (!file.empty() && file != "-")
        return network::ReadNodeLinkPath(file);
    network::NodeLinkResult input = network::ReadNodeLinkFile(stdin);
    if (!input.Error.empty())
        input.Error = "standard input: " + input.Error;
    return input;
}

int writeFailed()
{
    return fail(kExitFailed, std::string("cannot write the output: ") + std::strerror(errno));
}

int trace(const Options &options, const graph::NodeList &nodes)
{
    const auto count = static_cast<int32_t>(nodes.size());
    for (const int32_t n : { options.TraceStart, options.TraceTarget }) {
        if (n < 0 || n >= count)
            return fail(kExitBadInput,
                "--trace: the network has no node " + std::to_string(n) + " (its nodes are "
                    + (count == 0 ? std::string("none") : "0 to " + std::to_string(count - 1))
                    + ")");
    }
    if (options.TraceStart == options.TraceTarget)
        return fail(kExitBadInput, "--trace: the start and the target are the same node");
    graph::RouteSearch search(nodes);
    std::ios::sync_with_stdio(false);
    graph::TraceSearch(search, options.TraceStart, options.TraceTarget, std::cout);
    if (!std::cout.flush())
        return writeFailed();
    return kExitOk;
}

// The hop counts of the rows asked for, with a progress line when one is asked for.
graph::HopMatrix hopCounts(const Options &options, const graph::NodeList &nodes)
{
    const auto count = static_cast<int32_t>(nodes.size());
    graph::HopMatrixOptions matrix;
    // More threads than targets would have nothing to do.
    matrix.Jobs = std::max(1, std::min(options.Jobs, count));
    if (options.Rows) {
        matrix.FirstRow = options.FirstRow;
        matrix.RowCount = options.LastRow - options.FirstRow + 1;
    }
    graph::HopMatrixProgress progress;
    std::optional<tools::ProgressLine> line;
    if (options.Progress && count > 0)
        line.emplace(progress, count, stderr);
    matrix.Progress = &progress;
    return graph::BuildHopMatrix(graph::RouteSearch(nodes), matrix);
}

int analyse(const Options &options)
{
    network::NodeLinkResult input = readInput(options.File);
    if (!input.Error.empty())
        return fail(kExitBadInput, input.Error);
    if (options.Trace)
        return trace(options, input.Nodes);

    const auto count = static_cast<int32_t>(input.Nodes.size());
    if (options.Rows) {
        if (options.LastRow >= count)
            return fail(kExitBadInput,
                "--rows: the network has no row " + std::to_string(options.LastRow)
                    + (count == 0 ? std::string(" (it has no nodes)")
                                  : " (its rows are 0 to " + std::to_string(count - 1) + ")"));
        const graph::HopMatrix hops = hopCounts(options, input.Nodes);
        if (!tools::WritePart(hops, network::NetworkDigest(input.Nodes), stdout))
            return writeFailed();
        return kExitOk;
    }

    const graph::HopMatrix hops = hopCounts(options, input.Nodes);
    graph::SearchPair pair;
    graph::AnalysisDisplay display;
    const graph::ResultTable table
        = graph::TabulateReachability(input.Nodes, hops, pair, display, options.DecimalSeparator);
    if (!tools::WriteTableText(table, stdout))
        return writeFailed();
    return kExitOk;
}

int merge(const Options &options)
{
    const tools::MergeResult result
        = tools::MergeParts(options.Parts, options.DecimalSeparator, stdout);
    if (!result.Error.empty())
        return fail(kExitBadInput, result.Error);
    if (result.WriteFailed)
        return writeFailed();
    return kExitOk;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (const std::string error = parseArguments(argc, argv, options); !error.empty())
        return fail(kExitBadInput, error);
    if (options.Help) {
        if (std::fputs(helpText().c_str(), stdout) < 0 || std::fflush(stdout) != 0)
            return writeFailed();
        return kExitOk;
    }
    fillDefaults(options);
    try {
        return options.Merge ? merge(options) : analyse(options);
    } catch (const std::exception &e) {
        return fail(kExitFailed, std::string("the analysis failed: ") + e.what());
    }
}
