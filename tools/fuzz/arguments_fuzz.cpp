// Fuzzes the command line of velmora-analyze: the input is split at its zero bytes into the
// arguments after the program's name. Every command line must be either accepted with values in
// range (and, for --trace and --rows, checked against a network of some size the same way) or
// refused with one line, which the program prints with exit status 2.

#include "graph/hop_matrix.h"
#include "tools/analyze_options.h"
#include "tools/fuzz/fuzz_input.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t kMaxArguments = 16;

[[noreturn]] void fail(const char *what, const std::string &detail = {})
{
    std::fprintf(stderr, "%s %s\n", what, detail.c_str());
    std::abort();
}

void checkOneLine(const std::string &message)
{
    if (message.find_first_of("\r\n") != std::string::npos)
        fail("a message of several lines:", message);
}

void checkAccepted(const tools::AnalyzeOptions &options)
{
    if (options.Jobs != 0 && (options.Jobs < 1 || options.Jobs > graph::kMaxJobs))
        fail("--jobs accepted out of range:", std::to_string(options.Jobs));
    if (!options.DecimalSeparator.empty()
        && (options.DecimalSeparator.size() > 4
            || static_cast<unsigned char>(options.DecimalSeparator[0]) < 0x20
            || options.DecimalSeparator.find_first_of("-0123456789\r\n\t") != std::string::npos))
        fail("a decimal separator accepted that is none:", options.DecimalSeparator);
    if (options.Rows && (options.FirstRow < 0 || options.FirstRow > options.LastRow))
        fail("--rows accepted out of order");
    if (options.Merge == options.Parts.empty())
        fail("--merge and its parts disagree");
    if (options.Merge && (options.Rows || options.Trace))
        fail("--merge accepted with --rows or --trace");
    if (options.Rows && options.Trace)
        fail("--rows accepted with --trace");
}

// Against a network of count nodes, --trace and --rows are refused in one line, or in range.
void checkAgainstNetwork(const tools::AnalyzeOptions &options, int32_t count)
{
    const std::string trace = tools::TraceNodesError(options, count);
    checkOneLine(trace);
    if (options.Trace && trace.empty()
        && (options.TraceStart < 0 || options.TraceStart >= count || options.TraceTarget < 0
            || options.TraceTarget >= count || options.TraceStart == options.TraceTarget))
        fail("--trace accepted beyond the network");
    const std::string rows = tools::RowsError(options, count);
    checkOneLine(rows);
    if (options.Rows && rows.empty() && options.LastRow >= count)
        fail("--rows accepted beyond the network");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The last four bytes, when there are more, give the size of the network checked against.
    int32_t count = 3;
    if (size > 4) {
        size -= 4;
        fuzz::FuzzInput tail(data + size, 4);
        static const int32_t kCounts[]
            = { 0, 1, 2, 3, 100, 1'000'000, std::numeric_limits<int32_t>::max() };
        count = kCounts[tail.Below(std::size(kCounts))];
    }
    std::vector<std::string> arguments { "velmora-analyze" };
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    for (size_t begin = 0; begin <= text.size() && arguments.size() <= kMaxArguments;) {
        const size_t end = std::min(text.find('\0', begin), text.size());
        arguments.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    std::vector<const char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    tools::AnalyzeOptions options;
    const std::string error
        = tools::ParseArguments(static_cast<int>(arguments.size()), argv.data(), options);
    checkOneLine(error);
    if (!error.empty())
        return 0;
    checkAccepted(options);
    checkAgainstNetwork(options, count);
    return 0;
}
