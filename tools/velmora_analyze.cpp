// velmora-analyze: reads a network from node-link JSON and prints its reachability table as
// tab-separated text, or with --trace the passes of one search, or with --detours how many hops
// longer the routes found are than they need be; with --rows and --merge the analysis of a
// large network is split across machines and put together again.

#include "graph/detours.h"
#include "graph/reachability.h"
#include "graph/search_trace.h"
#include "network/network_digest.h"
#include "network/node_link_reader.h"
#include "tools/analyze_options.h"
#include "tools/decimal_separator.h"
#include "tools/progress_line.h"
#include "tools/table_parts.h"
#include "tools/table_text.h"

#include <algorithm>
#include <cerrno>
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
const char *const kProgram = "velmora-analyze";

std::string helpText()
{
    const network::NodeLinkLimits limits;
    return R"(Usage: velmora-analyze [--decimal-separator C] [--jobs N] [--progress] [FILE|-]
  or:  velmora-analyze --trace S T [FILE|-]
  or:  velmora-analyze --detours [--jobs N] [--progress] [FILE|-]
  or:  velmora-analyze --rows FIRST-LAST [--jobs N] [--progress] [FILE|-] > PART
  or:  velmora-analyze --merge [--decimal-separator C] PART...

Reads a network and prints its reachability table: for every ordered pair of nodes the hop
count of the route that the best-first search finds, each start node's total and average route
length, and a totals row for the whole network. With --trace, prints instead how the search
from node S to node T went, pass by pass; with --detours, how many hops longer each route it
finds is than the fewest possible.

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

Detour output (--detours): laid out as the table, with for every ordered pair the hops of the
route that the search finds less the fewest hops between the two (counted breadth first over
the same links), 0 on the diagonal and where there is no route. The first line holds the
captions "von - nach ->", the node numbers, "Umwege" and "Summe"; each start node's line ends
in how many of its targets have a detour above 0 and the sum of its detours; the totals row,
with an empty caption and "-" for every node, in the pairs with a detour and the sum of all
detours. The columns stay for fewer than two nodes: for none, the first line is
"von - nach ->\tUmwege\tSumme" and the totals row "\t0\t0".

Splitting a large analysis (--rows, --merge): the rows of the table, one per start node, are
independent, so they can be computed on many machines and put together again.
"--rows FIRST-LAST" computes only the start rows FIRST to LAST (node numbers, both included)
and writes a part: a text that names the network by a digest of the network as read (its
nodes, centres and links in order, not the file's bytes) and holds the rows' hop counts, with a
check against damage. "--merge PART..." checks that the parts come from one network and hold
every row exactly once, and only then prints the whole table, byte for byte what one run
prints. It reads each part once, so a part may also be a pipe, and keeps a compact copy of the
rows (about a byte a pair) in a temporary file in TMPDIR (/tmp when it is not set) until the
table is written. For example, on the cores of one machine with GNU parallel:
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
        + std::to_string(tools::kMaxJobs) + R"(; the output is the same for
                         any N. Default: the number of processor cores.
  --trace S T            print the passes of the search from node S to node T (numbers
                         of nodes of the network, S not T) in place of the table.
  --detours              print the detour of every route in hops in place of the table;
                         not with --trace, --rows, --merge or --decimal-separator, which
                         have nothing to do with it.
  --rows FIRST-LAST      compute only these start rows and write them as a part.
  --merge PART...        put parts together into the whole table.
  --progress             write how far the analysis has got to standard error, rewritten in
                         place a few times a second: targets done of all, time elapsed and
                         time left. On by default when standard error is a terminal.
  --help                 show this text and exit.
  --version              print the version and exit.

Exit status:
  0 when the table, the detours, the trace or the part was printed; 2 for bad input or a bad
  command line, with one line on standard error and nothing on standard output; 1 when the
  analysis ran out of resources or the output could not be written.
)";
}

// The first line as help2man reads it for the manual page, then the licence.
const char *const kVersionText
    = "velmora-analyze " VELMORA_VERSION "\n"
      "Copyright (c) 2026 the Velmora authors\n"
      "This is free software, under the MIT License: <https://opensource.org/license/mit>.\n";

// A message names files and quotes arguments as given; it stays one line whatever they hold.
int fail(int status, const std::string &message)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, tools::Printable(message).c_str());
    return status;
}

void fillDefaults(tools::AnalyzeOptions &options)
{
    if (options.DecimalSeparator.empty())
        options.DecimalSeparator = tools::EnvironmentDecimalSeparator();
    if (options.Jobs == 0)
        options.Jobs
            = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, tools::kMaxJobs);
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

int trace(const tools::AnalyzeOptions &options, const graph::NodeList &nodes)
{
    if (const std::string error
        = tools::TraceNodesError(options, static_cast<int32_t>(nodes.size()));
        !error.empty())
        return fail(kExitBadInput, error);
    graph::RouteSearch search(nodes);
    std::ios::sync_with_stdio(false);
    graph::TraceSearch(search, options.TraceStart, options.TraceTarget, std::cout);
    if (!std::cout.flush())
        return writeFailed();
    return kExitOk;
}

// The hop counts of the rows asked for, with a progress line when one is asked for.
graph::HopMatrix hopCounts(const tools::AnalyzeOptions &options, const graph::NodeList &nodes)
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

// How many hops longer than the fewest the routes in hops are, over the same links.
int printDetours(const graph::NodeList &nodes, const graph::HopMatrix &hops)
{
    const graph::HopMatrix detours = graph::DetourMatrix(graph::RouteSearch(nodes), hops);
    if (!tools::WriteDetourText(detours, std::cout))
        return writeFailed();
    return kExitOk;
}

int analyse(const tools::AnalyzeOptions &options)
{
    network::NodeLinkResult input = readInput(options.File);
    if (!input.Error.empty())
        return fail(kExitBadInput, input.Error);
    if (options.Trace)
        return trace(options, input.Nodes);

    const auto count = static_cast<int32_t>(input.Nodes.size());
    if (options.Rows) {
        if (const std::string error = tools::RowsError(options, count); !error.empty())
            return fail(kExitBadInput, error);
        const graph::HopMatrix hops = hopCounts(options, input.Nodes);
        if (!tools::WritePart(hops, network::NetworkDigest(input.Nodes), std::cout))
            return writeFailed();
        return kExitOk;
    }

    const graph::HopMatrix hops = hopCounts(options, input.Nodes);
    if (options.Detours)
        return printDetours(input.Nodes, hops);
    graph::SearchPair pair;
    graph::AnalysisDisplay display;
    const graph::ResultTable table
        = graph::TabulateReachability(input.Nodes, hops, pair, display, options.DecimalSeparator);
    if (!tools::WriteTableText(table, std::cout))
        return writeFailed();
    return kExitOk;
}

int merge(const tools::AnalyzeOptions &options)
{
    const tools::MergeResult result
        = tools::MergeParts(options.Parts, options.DecimalSeparator, std::cout);
    if (!result.Error.empty())
        return fail(kExitBadInput, result.Error);
    if (!result.Failure.empty())
        return fail(kExitFailed, result.Failure);
    if (result.WriteFailed)
        return writeFailed();
    return kExitOk;
}

} // namespace

int main(int argc, char **argv)
{
    tools::AnalyzeOptions options;
    if (const std::string error = tools::ParseArguments(argc, argv, options); !error.empty())
        return fail(kExitBadInput, error);
    if (options.Help || options.Version) {
        const std::string text = options.Help ? helpText() : kVersionText;
        if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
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
