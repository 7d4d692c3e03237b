// velmora-analyze: reads a network from node-link JSON or GraphML and prints its reachability
// table as tab-separated text, or with --trace the passes of one search, or with --detours how
// many hops longer the routes found are than they need be; with --rows and --merge the analysis
// of a large network is split across machines and put together again; with --html it writes the
// web page with the network in it.

#include "graph/detours.h"
#include "graph/hop_matrix.h"
#include "graph/reachability.h"
#include "graph/search_trace.h"
#include "network/layout.h"
#include "network/network_digest.h"
#include "network/network_file.h"
#include "report/decimal_separator.h"
#include "report/node_names.h"
#include "report/printable.h"
#include "report/table_parts.h"
#include "report/table_text.h"
#include "report/web_page_file.h"
#include "tools/analyze_options.h"
#include "tools/decimal_separator.h"
#include "tools/progress_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include <unistd.h>

namespace {

// Turns one command line into one run and an exit status. main parses the arguments, answers
// --help and --version at once, fills in the defaults and hands over to merge or analyse. analyse
// reads a network, places its centres and then takes one way out: the web page, a trace, a part,
// the detours or the table; merge works from part files and reads no network. The order in analyse
// matters, since the nodes, the digest and the page take the centres as placed, and the ids are
// moved out of the file's data before that is dropped. Errors come back as texts or flags, which
// become a message and a status here.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
// For what the user can put right: the command line, the network, the row range, the trace's nodes
// or the parts to merge. Scripts can tell it from kExitFailed, which stands for a run that broke
// down on good input, so a new error has to be sorted into one of the two.
constexpr int kExitBadInput = 2;
// Stands in front of the messages and of the note on directed edges. The help text promises the
// note's beginning and a test compares it whole, so a change here has to be made there too.
const char *const kProgram = "velmora-analyze";

// The figures in the text come from the constants and limits themselves, so that a changed limit
// shows up here without an edit. Names of options, captions and examples are plain text and have
// to be kept in step by hand.
std::string helpText()
{
    // Made with its defaults, just to print them. MaxBytes is shifted right by 20 bits to give
    // whole MiB: 67108864 bytes would print as 64, and a remainder below one MiB would be dropped.
    const network::NodeLinkLimits limits;
    // In the raw pieces a backslash is an ordinary character, so "\t" reaches the reader as two
    // characters, and the line breaks are those of the source. A piece ends at the first closing
    // parenthesis followed by a double quote, so the text itself must not hold that pair.
    return R"(Usage: velmora-analyze [--decimal-separator C] [--jobs N] [--progress] [--ids] [--layout] [--fit W H] [FILE|-]
  or:  velmora-analyze --trace S T [--layout] [--fit W H] [FILE|-]
  or:  velmora-analyze --detours [--jobs N] [--progress] [--ids] [--layout] [--fit W H] [FILE|-]
  or:  velmora-analyze --rows FIRST-LAST [--jobs N] [--progress] [--layout] [--fit W H] [FILE|-] > PART
  or:  velmora-analyze --merge [--decimal-separator C] PART...
  or:  velmora-analyze --html OUT.html [--layout] [--fit W H] [FILE|-]

Reads a network and prints its reachability table: for every ordered pair of nodes the hop
count of the route that the best-first search finds, each start node's total and average route
length, and a totals row for the whole network. With --trace, prints instead how the search
from node S to node T went, pass by pass; with --detours, how many hops longer each route it
finds is than the fewest possible. With --html, writes instead the web page with the network in
it, to be opened in a browser.

Input: FILE, or standard input when FILE is "-" or not given: GraphML when its first character
other than white space is "<", else NetworkX's node-link JSON of a multigraph:
  {"directed": false, "multigraph": true, "graph": {},
   "nodes": [{"id": 0, "x": 100, "y": 100}, ...],
   "links": [{"source": 0, "target": 1}, ...]}
- "nodes" in creation order: each "id" is an integer or a string, no two the same (7 and "7"
  are two ids, as they are to NetworkX). The nodes are numbered by their place in the list, 0,
  1, 2, ...; the table, the trace and the parts count in these numbers, and --ids prints the
  ids beside them. "x" and "y" are a node's centre in panel coordinates, 32-bit integers,
  negative allowed (the node's square reaches 10 further left and up, and that corner has to
  fit in 32 bits too); any other number is refused unless --fit is given. A node with neither
  "x" nor "y" is refused unless --layout is given (one of the two alone is always refused).
  As in d3's force-layout data, the nodes may have no "id" at all (every node or none): each
  then has its number as its id.
- "links" in the order they were made: each joins the nodes whose ids are "source" and "target"
  both ways (where the nodes have no ids, their numbers; an end may also be a node object, with
  its "id" or its "index"). A self link does nothing; a pair given twice is joined twice.
  "edges" is read in place of "links".
- "multigraph": false, as NetworkX writes for a simple graph, is read the same way.
  "directed": true is read with each link joining both ways, as every link here does, and a
  line on standard error beginning "velmora-analyze: note: " says how many links were arcs.
- Other keys are ignored, also inside nodes and links (such as a link's "key"); a number
  anywhere must still lie within the range of a double.
- GraphML, as NetworkX, Gephi and yEd write it: the <node> elements in creation order, each
  with its "id" (a string) and its centre in the <data> of the keys for nodes named "x" and
  "y", or else in yEd's y:Geometry or y:RectD (its middle); the <edge> elements in the order
  the links were made, each joining its "source" and its "target" both ways (ports are passed
  over). A centre is taken as in JSON; a node with no x and y data and no yEd geometry is
  refused unless --layout is given. A directed edge (edgedefault="directed", as yEd and
  Cytoscape write for every graph, or directed="true") is read as one link, and a line on
  standard error beginning "velmora-analyze: note: " says how many were. A message names the
  line.
- Longitudes and latitudes: where no node has an x and a y, a node's "lon" and "lat" in JSON
  ("lng", "longitude" and "latitude" too, in any case), and in GraphML the data of the keys
  named so (the Topology Zoo's "Longitude" and "Latitude"), are its place on the earth; so are
  "x" and "y" where the graph's "crs" is "epsg:4326", as OSMnx writes. North is drawn up (the
  latitude's sign turned) and such centres are always fitted: they need --fit.
- Nodes without centres (--layout): where some or all nodes have none, the whole network is
  laid out by its links alone, the nodes that have centres too, so that it makes one drawing:
  each connected group of nodes by Kamada and Kawai's springs, the groups side by side in rows
  and the nodes without links in a grid below them, the same links giving the same drawing on
  every run. It is then fitted, as under Fitting, onto the panel --fit gives, or else the
  window's drawing panel, )"
        + std::to_string(tools::kLayoutWidth) + " by " + std::to_string(tools::kLayoutHeight)
        + R"(. A network whose nodes all have centres is
  read as without --layout.
- Limits, for both: at most )"
        + std::to_string(limits.MaxBytes >> 20) + " MiB of input, "
        + std::to_string(limits.MaxNodes) + " nodes and " + std::to_string(limits.MaxLinks)
        + " links; arrays, objects\n  and elements nested at most "
        + std::to_string(limits.MaxDepth) + R"( deep.

Output: tab-separated UTF-8 text, each line ending in "\n". The first line holds the column
captions ("von - nach ->", the node numbers, "Summe", "dLänge"); then one line per start node,
its number first, then its hop counts, its total and its average; last the totals row, with an
empty caption. With fewer than two nodes the first line is "von - nach ->" alone and the totals
row follows it (for one node: "\t-\t0\t0").

With --ids, the table (or the detour table) as it is, with a first column in front: "id" on the
first line; then a line of its own with "id" under "von - nach ->", each node's id under its
number and nothing under the captions after the numbers; the start node's id on each start
node's line, and nothing on the totals row. An id is printed as the file gives it, an integer in
decimal and a string without quotes, with every character in it that could break a field or a
line written as an escape, so that each line of the table is one line to any reader (Python's
str.splitlines() too) and each field reads back as one id: a tab, a line feed and a carriage
return as "\t", "\n" and "\r"; another ASCII control character (\v, \f and \x1c to \x1e
among them) as "\x" and two hex digits, such as "\x1b"; a C1 control character (U+0080 to
U+009F, NEL among them) and the line and paragraph separators U+2028 and U+2029 as "\u" and
four hex digits, such as "\u2028"; and a backslash as "\\", so that the id a\tb prints as
a\\tb and the id with a tab between a and b as a\tb. For the chain 0 - 1 - 2 under the ids
"a", "b" and "c", with the locale's ",":
  id\tvon - nach ->\t0\t1\t2\tSumme\tdLänge
  \tid\ta\tb\tc\t\t
  a\t0\t0\t1\t2\t3\t1,5
  b\t1\t1\t0\t1\t2\t1
  c\t2\t2\t1\t0\t3\t1,5
  \t\t-\t-\t-\t8\t1,33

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
S and T are each a node's id (its decimal digits for an integer id, the string exactly for a
string id) or, where they are none, a node number; the trace gives the nodes' numbers. Where
the start's or the target's id is not its number, a first line gives both of each, as
in: from 3 (id "Berlin") to 5 (id 7).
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

Fitting (--fit W H): with it, centres may be any numbers, fractions and integers beyond 32 bits
among them, and each is moved onto a panel W wide and H high before anything else is done:
  x' = 10 + round((x - minX) * s), y' = 10 + round((y - minY) * s),
  s = the lesser of (W - 20) / (maxX - minX) and (H - 20) / (maxY - minY),
where a span of 0 is left out, halves are rounded away from zero, and every centre is (10, 10)
when both spans are 0. The drawing keeps its shape, scaled alike both ways until it reaches two
opposite edges of the panel, 10 in from them, as a node's square needs, however small or
large the spans. W and H are at least )"
        + std::to_string(tools::kMinFitSide) + R"(, so that the centres have W - 20 and H - 20
to spread over: on a panel of 20 every node would be at one spot, and on a smaller one the
drawing mirrored.

The web page (--html OUT.html): the network as read, with its ids and, where the file has
them, the window's terrain cells ("graph": {"cells": [...]}, read and checked only here), is
written into a copy of Velmora's web page as node-link JSON, the bytes the window saves for it,
and the copy to OUT.html, which then opens with the network drawn. OUT.html is written whole
beside its place and only then put there, so that nothing is left of a failed write. The page
is the one installed beside the program, in ../share/velmora/web/velmora.html from its folder
(where the build puts it too), or the one the environment variable VELMORA_WEB_PAGE names. Not
with the options of the tables, which have nothing to do with the page: --trace, --rows,
--merge, --detours, --ids, --jobs, --progress and --decimal-separator.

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
        + std::to_string(graph::kMaxJobs) + R"(; the output is the same for
                         any N. Default: the number of processor cores.
  --trace S T            print the passes of the search from node S to node T (node
                         numbers, or else ids; S not T) in place of the table.
  --detours              print the detour of every route in hops in place of the table;
                         not with --trace, --rows, --merge or --decimal-separator, which
                         have nothing to do with it.
  --ids                  print the nodes' ids in front of the table or the detour table;
                         not with --trace, which names nodes by number, nor with --rows
                         or --merge, since a part holds no ids.
  --fit W H              move the centres onto a panel W wide and H high, whole numbers
                         from )"
        + std::to_string(tools::kMinFitSide) + " to " + std::to_string(tools::kMaxFitSide)
        + R"(, as under Fitting; needed for centres that
                         are not 32-bit integers. The least leaves one pixel beside the
                         margins of 10 on each side. Not with --merge.
  --layout               lay out a network in which some or all nodes have no centre, as
                         under Nodes without centres, onto the panel of --fit or the
                         window's. Not with --merge.
  --html OUT.html        write the web page with the network in it to OUT.html in place of
                         the table, as under The web page.
  --rows FIRST-LAST      compute only these start rows and write them as a part.
  --merge PART...        put parts together into the whole table.
  --progress             write how far the analysis has got to standard error, rewritten in
                         place a few times a second: targets done of all, time elapsed and
                         time left. On by default when standard error is a terminal.
  --help                 show this text and exit.
  --version              print the version and exit.

Exit status:
  0 when the table, the detours, the trace or the part was printed, or the web page written; 2
  for bad input or a bad command line, with one line on standard error and nothing on standard
  output; 1 when the analysis ran out of resources, the web page could not be read or the
  output could not be written, with one line on standard error.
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
    // The message is an argument of the format and not the format itself, so a percent sign in a
    // file name is printed as it stands. The status is handed back unchanged, which lets a caller
    // report and leave in one statement.
    std::fprintf(stderr, "%s: %s\n", kProgram, report::Printable(message).c_str());
    return status;
}

// Settles what the command line left open. It has to run after ParseArguments, since it tells a
// missing --jobs by the 0 still in Jobs, and before the analysis, which takes Jobs as a real
// number of threads.
void fillDefaults(tools::AnalyzeOptions &options)
{
    // hardware_concurrency may return 0 when the number of cores is not known; the clamp makes
    // that 1, and holds a machine with more than kMaxJobs cores to the limit that the help text
    // gives for --jobs.
    if (options.Jobs == 0)
        options.Jobs
            = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, graph::kMaxJobs);
    // Progress is switched on here but not off: with standard error sent to a file, a --progress
    // from the command line still holds.
    if (isatty(STDERR_FILENO))
        options.Progress = true;
}

// The separator of the table: the one given, which ParseArguments has checked, or the locale's.
report::DecimalSeparator tableSeparator(const tools::AnalyzeOptions &options)
{
    // Empty means that the option was not given, so the environment decides.
    if (options.DecimalSeparator.empty())
        return tools::EnvironmentDecimalSeparator();
    // std::get throws when the check returned its other alternative. Options that did not pass
    // through ParseArguments would therefore end in main's catch with status 1, not as a bad
    // command line.
    return std::get<report::DecimalSeparator>(
        report::CheckDecimalSeparator(options.DecimalSeparator));
}

// Centres that are not whole numbers, or that lie beyond what a panel holds, are read only to be
// fitted; without --fit the reader refuses them and names it.
network::NetworkFileResult readInput(const tools::AnalyzeOptions &options)
{
    // What the reader lets through here is what PlaceCentres has to deal with afterwards: Fit
    // admits centres of any kind and Layout admits nodes without one. analyse passes the same two
    // options to both steps, and they must agree, or centres would be admitted that nothing then
    // places.
    network::NetworkReadOptions read;
    read.Centres = options.Fit ? network::CentreRule::Any : network::CentreRule::Integers;
    // Nodes without centres are taken only to be laid out.
    read.MissingCentres = options.Layout;
    // The window's terrain goes into the page with the network; the tables have no use for it.
    read.Limits.ReadCells = options.Html;
    // No file name and "-" both mean standard input; a file that is really called "-" can be given
    // as "./-".
    if (!options.File.empty() && options.File != "-")
        return network::ReadNetworkPath(options.File, read);
    // Standard input has no file name for a message to show, so its source is put in front here.
    // This is done just for a real error: callers take an empty Error as success, and a prefix
    // added every time would turn good input into a failure.
    network::NetworkFileResult input = network::ReadNetworkFile(stdin, read);
    if (!input.Error.empty())
        input.Error = "standard input: " + input.Error;
    return input;
}

// Reads errno, so it has to be called straight after the write that failed, before anything else
// can change the value. The text is built before fail prints, so the printing cannot disturb it.
int writeFailed()
{
    return fail(kExitFailed, std::string("cannot write the output: ") + std::strerror(errno));
}

// Takes the options by value, so that the node numbers which FindTraceNodes settles for S and T
// stay in this call's copy while the caller's options remain as they were parsed.
int trace(tools::AnalyzeOptions options, const std::vector<network::NodeId> &ids,
    const graph::NodeList &nodes)
{
    // Comes before any output and before TraceStart and TraceTarget are used: S and T may be ids,
    // which can be matched to nodes only now that the network is read. A failure leaves standard
    // output empty, as the help text promises for status 2.
    if (const std::string error = tools::FindTraceNodes(options, ids); !error.empty())
        return fail(kExitBadInput, error);
    graph::RouteSearch search(nodes);
    // Lets std::cout buffer on its own, which matters for a trace of three lines per pass. It
    // stands before the first output, and from here on nothing on this path may write through
    // stdout, or the two buffers could come out in the wrong order.
    std::ios::sync_with_stdio(false);
    std::cout << report::TraceHeading(ids, options.TraceStart, options.TraceTarget);
    graph::TraceSearch(search, options.TraceStart, options.TraceTarget, std::cout);
    // One check covers the heading and the whole trace: a stream that failed in an earlier write
    // stays failed, and text still in the buffer meets a full disk only at the flush.
    if (!std::cout.flush())
        return writeFailed();
    return kExitOk;
}

// The hop counts of the rows asked for, with a progress line when one is asked for.
graph::HopMatrix hopCounts(const tools::AnalyzeOptions &options, const graph::NodeList &nodes)
{
    // Serves both as the cap on the threads and as the total that the progress line counts
    // towards, since every node is a target, also when only some start rows are computed.
    const auto count = static_cast<int32_t>(nodes.size());
    // With 8 jobs and 3 nodes, Jobs becomes 3. With no nodes the inner min gives 0, and the outer
    // max lifts it back to 1.
    graph::HopMatrixOptions matrix;
    // More threads than targets would have nothing to do.
    matrix.Jobs = std::max(1, std::min(options.Jobs, count));
    // Without --rows the two fields keep their defaults, which stand for the whole table. With it,
    // analyse has already had the range checked by RowsError against the number of nodes.
    if (options.Rows) {
        matrix.FirstRow = options.FirstRow;
        // LastRow is itself included, hence the 1: rows 250 to 499 make 499 - 250 + 1 = 250 rows.
        matrix.RowCount = options.LastRow - options.FirstRow + 1;
    }
    // Declared before the line that reads it, so that it is destroyed after it. The line writes
    // the last state when it ends, and needs the counter to be still there.
    graph::HopMatrixProgress progress;
    // Optional because a line that exists writes to its stream when it ends, even without an
    // update; a run without progress must therefore not make one at all.
    std::optional<tools::ProgressLine> line;
    // A network without nodes has no targets to count, so it gets no line even when one is asked
    // for.
    if (options.Progress && count > 0)
        line.emplace(progress, count, stderr);
    // Set whether or not a line is shown; without one the counts simply go unread.
    matrix.Progress = &progress;
    // The line ends as this function is left, after the matrix is built and before the caller
    // writes any result. When the build throws, unwinding ends it too, so the message that main
    // prints starts on a line of its own.
    return graph::BuildHopMatrix(graph::RouteSearch(nodes), matrix);
}

// How many hops longer than the fewest the routes in hops are, over the same links.
int printDetours(
    const graph::NodeList &nodes, const graph::HopMatrix &hops, const std::vector<std::string> *ids)
{
    // The hop counts already found are compared with the fewest over the same nodes: a route of 4
    // hops between nodes that are 3 apart gives 1. The nodes must be the ones that hops was built
    // from, or the differences would mean nothing.
    const graph::HopMatrix detours = graph::DetourMatrix(graph::RouteSearch(nodes), hops);
    // A null ids leaves out the id column; analyse passes one only for --ids.
    if (!report::WriteDetourText(detours, std::cout, ids))
        return writeFailed();
    return kExitOk;
}

// The network as the window's "Speichern" writes it, ids and cells included, in the web page.
int writePage(const tools::AnalyzeOptions &options, const network::NetworkFile &network)
{
    // The network is written out in memory first, since WriteNetworkPage takes it as one string to
    // put into the page.
    std::ostringstream json;
    // Cells is optional and is handed on as a pointer, null when the file had none. readInput asks
    // for the cells just for --html, so this is the one way out on which they can be present.
    network::WriteNetwork(json, network::NetworkFormat::NodeLink, network::ToNodes(network),
        network.Cells ? &*network.Cells : nullptr, &network.Ids);
    // Covers the reading of the installed page as well as the writing of the copy. The text
    // already says what went wrong, so it goes to fail directly and not through writeFailed, and
    // the status is 1 because the network itself was read without error.
    const std::string error = report::WriteNetworkPage(
        report::WebPagePath(report::ProgramDirectory()), json.str(), options.HtmlFile);
    if (!error.empty())
        return fail(kExitFailed, error);
    return kExitOk;
}

// Runs everything but --merge. The ways out are tried in a fixed order, those that need least
// first: the page needs no node list, a trace no hop matrix, a part just its own rows.
int analyse(const tools::AnalyzeOptions &options)
{
    network::NetworkFileResult input = readInput(options);
    if (!input.Error.empty())
        return fail(kExitBadInput, input.Error);
    // Printed once the read has succeeded, so that bad input still gives a single line on standard
    // error. It goes there and not to standard output, which keeps the table the same as that of
    // the file marked undirected.
    if (input.DirectedEdges > 0)
        std::fprintf(stderr, "%s: note: %s\n", kProgram,
            network::DirectedEdgesNote(input.DirectedEdges).c_str());
    // Has to come before the page, the nodes and the digest, which all take the centres as they
    // are after this step. Parts meant for one table should therefore be made with the same --fit
    // and --layout, since the centres count in the digest that merge compares.
    network::PlaceCentres(
        input.Network, { options.Layout, options.Fit, options.FitWidth, options.FitHeight });
    // Leaves before the ids are moved out below, because writePage still needs the complete
    // network.
    if (options.Html)
        return writePage(options, input.Network);
    graph::NodeList nodes = network::ToNodes(input.Network);
    // The nodes hold the centres and the links from here on; of the file only the ids are kept.
    const std::vector<network::NodeId> ids = std::move(input.Network.Ids);
    // Lets go of the file's copy before the hop matrix is built, which for a whole table grows
    // with the square of the number of nodes. input.Network must not be read after this.
    input.Network = {};
    if (options.Trace)
        return trace(options, ids, nodes);

    const auto count = static_cast<int32_t>(nodes.size());
    if (options.Rows) {
        // The range can be held against the network only now that its number of nodes is known,
        // and it is checked before the search so that a wrong one costs no computing time and
        // prints no output.
        if (const std::string error = tools::RowsError(options, count); !error.empty())
            return fail(kExitBadInput, error);
        // Holds just the rows asked for, which is why this branch ends in a part and does not go
        // on to the table or the detours, where every start node is needed.
        const graph::HopMatrix hops = hopCounts(options, nodes);
        // The digest travels with the rows, and lets a later --merge tell whether its parts belong
        // to one network.
        if (!report::WritePart(hops, network::NetworkDigest(nodes), std::cout))
            return writeFailed();
        return kExitOk;
    }

    // Kept in a variable of its own because printedIds points to it until the output is written.
    const std::vector<std::string> idTexts
        = options.Ids ? report::IdTexts(ids) : std::vector<std::string> {};
    // Null, and not an empty list, says that no ids were asked for: with --ids a network without
    // nodes also has an empty list, and its table still gets the id column.
    const std::vector<std::string> *printedIds = options.Ids ? &idTexts : nullptr;
    const graph::HopMatrix hops = hopCounts(options, nodes);
    // Detours are whole numbers, so this way out leaves before the decimal separator is looked up.
    if (options.Detours)
        return printDetours(nodes, hops, printedIds);
    const graph::ResultTable table
        = report::ReachabilityTable(nodes, hops, tableSeparator(options));
    if (!report::WriteTableText(table, std::cout, printedIds))
        return writeFailed();
    return kExitOk;
}

// Needs neither a network nor hop counts of its own, just the parts and the separator. The
// separator is chosen here as for a single run, since the averages are written at this point and
// not in the parts.
int merge(const tools::AnalyzeOptions &options)
{
    // MergeParts writes the table to std::cout itself, so the result holds no table, only how the
    // merge went. Three outcomes are kept apart because they differ in status and message.
    const report::MergeResult result
        = report::MergeParts(options.Parts, tableSeparator(options), std::cout);
    if (!result.Error.empty())
        return fail(kExitBadInput, result.Error);
    if (!result.Failure.empty())
        return fail(kExitFailed, result.Failure);
    // A flag without a text: the reason is still in errno, so nothing that could change it may be
    // put between the merge and this check.
    if (result.WriteFailed)
        return writeFailed();
    return kExitOk;
}

} // namespace

int main(int argc, char **argv)
{
    tools::AnalyzeOptions options;
    // Nothing has been read or printed yet, so a bad command line ends with one message and an
    // empty standard output.
    if (const std::string error = tools::ParseArguments(argc, argv, options); !error.empty())
        return fail(kExitBadInput, error);
    // Answered before any input is opened, so neither option waits for standard input. When both
    // are set, the help text is the one printed.
    if (options.Help || options.Version) {
        const std::string text = options.Help ? helpText() : kVersionText;
        // fputs may merely fill the buffer and report success; the fflush brings out a full disk
        // or a closed output while the status can still say so.
        if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
            return writeFailed();
        return kExitOk;
    }
    fillDefaults(options);
    // Exceptions, such as std::bad_alloc for a matrix too large for memory, become one line and
    // status 1 in place of an abort. Unwinding to this point also runs the destructors on the way,
    // among them the progress line's.
    try {
        return options.Merge ? merge(options) : analyse(options);
    } catch (const std::exception &e) {
        return fail(kExitFailed, std::string("the analysis failed: ") + e.what());
    }
}
