#pragma once

// The command line of velmora-analyze: what it asks for, and what is wrong with it, in one line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

inline constexpr int kMaxJobs = 256;

struct AnalyzeOptions
{
    bool Help = false;
    bool Version = false;
    std::string DecimalSeparator;
    int Jobs = 0; // 0 until given
    std::string File; // empty or "-" for standard input
    bool Trace = false;
    int32_t TraceStart = -1, TraceTarget = -1;
    bool Rows = false;
    int32_t FirstRow = 0, LastRow = 0;
    bool Merge = false;
    std::vector<std::string> Parts;
    bool Progress = false;
    bool Detours = false;
};

// Reads the arguments after the program's name, argv[1] to argv[argc - 1]; returns an empty
// string, or what is wrong with the command line.
std::string ParseArguments(int argc, const char *const *argv, AnalyzeOptions &options);

// What is wrong with --trace, or with --rows, for a network of count nodes; empty when nothing.
std::string TraceNodesError(const AnalyzeOptions &options, int32_t count);
std::string RowsError(const AnalyzeOptions &options, int32_t count);

// text with its control characters written as escapes ("\n", "\x1b"), so that a message that
// quotes it stays on one line.
std::string Printable(std::string_view text);

} // namespace tools
