#pragma once

// The command line of velmora-analyze: what it asks for, and what is wrong with it, in one line.

#include "network/layout.h"
#include "network/network_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// --fit's panel can be no larger than a window's panel can grow.
inline constexpr int32_t kMaxFitSide = network::kMaxWidgetSide;
// --layout's panel without --fit: the window's drawing panel as it opens.
inline constexpr int32_t kLayoutWidth = network::kLayoutWidth,
                         kLayoutHeight = network::kLayoutHeight;
// --fit's least panel: one with room for the centres beside FitCentres's margins.
inline constexpr int32_t kMinFitSide = network::kMinFitSide;

struct AnalyzeOptions
{
    bool Help = false;
    bool Version = false;
    // As given, and checked (report::CheckDecimalSeparator); empty until given.
    std::string DecimalSeparator;
    int Jobs = 0; // 0 until given
    std::string File; // empty or "-" for standard input
    bool Trace = false;
    // The start and the target as given, each a node number or a node's id; as node numbers
    // where they were given as numbers, -1 otherwise, until FindTraceNodes finds them.
    std::string TraceStartText, TraceTargetText;
    int32_t TraceStart = -1, TraceTarget = -1;
    bool Rows = false;
    int32_t FirstRow = 0, LastRow = 0;
    bool Merge = false;
    std::vector<std::string> Parts;
    bool Progress = false;
    bool Detours = false;
    bool Ids = false;
    // --fit: the centres, whatever numbers they are, are brought onto a panel of this size.
    bool Fit = false;
    int32_t FitWidth = 0, FitHeight = 0;
    // --layout: nodes without a centre are taken, and a network with any such node is laid out
    // whole onto --fit's panel, or the window's without it.
    bool Layout = false;
    // --html: the web page with the network in it is written to this file, in place of a table.
    bool Html = false;
    std::string HtmlFile;
};

// Reads the arguments after the program's name, argv[1] to argv[argc - 1]; returns an empty
// string, or what is wrong with the command line.
std::string ParseArguments(int argc, const char *const *argv, AnalyzeOptions &options);

// Finds the nodes --trace names among the nodes of a network with these ids, each by its number
// first and by its id otherwise (report::FindTracePair), and sets TraceStart and TraceTarget to
// their numbers; returns what is wrong, or an empty string.
std::string FindTraceNodes(AnalyzeOptions &options, const std::vector<network::NodeId> &ids);

// What is wrong with --trace for a network of count nodes whose ids are their numbers, or with
// --rows for any network of count nodes; empty when nothing.
std::string TraceNodesError(const AnalyzeOptions &options, int32_t count);
std::string RowsError(const AnalyzeOptions &options, int32_t count);

} // namespace tools
