// Runs every implementation of the all-pairs analysis on the same generated networks, each in a
// child process of its own, and prints one table: median seconds, ratios to the literal search
// and to Boost's A*, the grand total of hops and the peak resident memory. The networks are the
// benchmark's random geometric ones, which fall apart into a few parts (a search between parts
// ends at once), and the same made connected, where every search runs.
// Usage: velmora_bench_compare [--quick] [--work DIR]
//        velmora_bench_compare --write-network N FILE [--connected]
//                                            (only writes the N-node network, or its connected
//                                            form)

#include "network/node_link_writer.h"
#include "network/random_networks.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sizes past this one are run only by the implementations expected to stay under kRunLimit.
constexpr int32_t kAlwaysRunUpTo = 1000;
// Seconds, compared in skipNote with a predicted time before a run starts. It is no timeout:
// runChild waits for a started child however long it takes.
constexpr double kRunLimit = 60;

// The first argument is the path handed to execv, so it must name the program file itself; no PATH
// search takes place.
struct Implementation
{
    // Also a lookup key: printTable asks for "literal" and "Boost A*", and sameHopsAsLiteral goes
    // by the prefixes "ours" and "velmora-analyze". A renamed entry must be renamed there too.
    std::string Name;
    std::vector<std::string> Arguments; // the network file goes last
    bool Tool = false; // velmora-analyze: timed from outside, hops read from its table
};

struct Run
{
    // The wall time taken by runChild at first; readTimedOutput overwrites it with the program's
    // own figure, while a Tool run keeps it.
    double Seconds = 0;
    int64_t Hops = 0;
    long PeakKiB = 0;
};

// One row of the final table, also made for runs that failed or were skipped.
struct Result
{
    std::string Network; // "geometric" or "connected"
    int32_t Count = 0;
    std::string Name;
    // Empty when the run failed or was skipped; the table then shows dashes, and the hop check
    // passes over the row.
    std::optional<double> Median;
    int64_t Hops = 0;
    long PeakKiB = 0;
    // The number of runs behind the median, "failed", or the reason from skipNote.
    std::string Note;
};

// A file that cannot be opened gives an empty string, which both output readers below turn down.
std::string readFile(const fs::path &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the program with its output going to a file and waits for it; the child's own resource
// use gives its peak resident memory.
std::optional<Run> runChild(const std::vector<std::string> &arguments, const fs::path &output)
{
    // execv wants non-const pointers ending in a null. They point into the strings of arguments,
    // which outlive the call.
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    // Started before the fork, so the wall time includes starting the process and loading the
    // program.
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    // The child leaves by _exit, not exit, so that it does not flush the parent's buffered output
    // a second time.
    if (pid == 0) {
        // Truncating drops what the repeat before wrote, so the file holds the latest run alone.
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
            _exit(127);
        // Returns only when the program could not be started; the status 127 then reaches the
        // parent as a failure.
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    if (pid < 0)
        return std::nullopt;
    int status = 0;
    rusage usage {};
    // wait4 rather than waitpid, because it also hands over the resource use of this one child.
    // Death by a signal and a non-zero exit status both count as failure.
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - begin;
    Run run;
    run.Seconds = wall.count();
    // Linux gives ru_maxrss in KiB, which printTable divides by 1024.
    run.PeakKiB = usage.ru_maxrss;
    return run;
}

// "seconds S hops H" from the benchmark programs.
bool readTimedOutput(const fs::path &output, Run &run)
{
    long long hops = 0;
    // Both numbers must be read: "seconds 0.125 hops 4200" gives 0.125 and 4200, while an empty or
    // cut text gives fewer than two and is refused.
    if (std::sscanf(readFile(output).c_str(), "seconds %lf hops %lld", &run.Seconds, &hops) != 2)
        return false;
    run.Hops = hops;
    return true;
}

// The grand total is the last but one field of the table's last row.
bool readToolOutput(const fs::path &output, Run &run)
{
    std::string text = readFile(output);
    // Without this the text after the last newline would be empty and no row would be found.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    // With a single line rfind gives npos, and npos + 1 wraps to 0, so the whole text is taken as
    // the row.
    std::string last = text.substr(text.rfind('\n') + 1);
    std::vector<std::string> fields;
    std::stringstream row(last);
    for (std::string field; std::getline(row, field, '\t');)
        fields.push_back(field);
    if (fields.size() < 2)
        return false;
    // A last row with the fields "a", "12", "340" and "7" gives 340.
    run.Hops = std::stoll(fields[fields.size() - 2]);
    return true;
}

// Takes a copy because it sorts. The list must not be empty; measure sees to that by returning
// early on a failure. Three values give the middle one, four the mean of the second and third.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Fewer repeats for the long runs, so that the whole comparison stays within minutes.
int repeatsAfter(double firstSeconds, int repeats)
{
    // With 5 repeats asked for, a first run of 8 s gives 3 and one of 25 s gives 1. The min below
    // keeps a smaller request from being raised.
    if (firstSeconds > 20)
        return 1;
    if (firstSeconds > 5)
        return std::min(repeats, 3);
    return repeats;
}

// measure writes to this path and sameToolOutputs finds the file again by it, while clearOutputs
// goes by the "out-" prefix. "velmora-analyze --jobs 1" becomes "velmora-analyze---jobs-1"; two
// names that differ only in punctuation would share a file.
fs::path outputPath(
    const fs::path &work, const Implementation &impl, const std::string &kind, int32_t count)
{
    std::string name = impl.Name;
    // The cast is needed because isalnum is undefined for a negative char.
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '-';
    return work / ("out-" + kind + "-" + std::to_string(count) + "-" + name + ".txt");
}

// Runs one implementation up to repeats times on a network already written, and makes its table
// row. The median is set only at the end, so a row cut short by a failure has none.
Result measure(const Implementation &impl, const std::string &kind, int32_t count,
    const fs::path &network, const fs::path &work, int repeats)
{
    Result result;
    result.Network = kind;
    result.Count = count;
    result.Name = impl.Name;
    std::vector<double> seconds;
    const fs::path output = outputPath(work, impl, kind, count);
    for (int i = 0; i < repeats; ++i) {
        std::vector<std::string> arguments = impl.Arguments;
        arguments.push_back(network.string());
        std::optional<Run> run = runChild(arguments, output);
        // A run that exits well but prints something unreadable counts as failed too.
        if (run && !(impl.Tool ? readToolOutput(output, *run) : readTimedOutput(output, *run)))
            run.reset();
        // One failure gives up the remaining repeats, and the times already taken are not used.
        if (!run) {
            result.Note = "failed";
            return result;
        }
        seconds.push_back(run->Seconds);
        result.Hops = run->Hops;
        result.PeakKiB = std::max(result.PeakKiB, run->PeakKiB);
        // The loop reads repeats afresh on each pass, so the first run's time shortens it: after a
        // 25 s run the bound becomes 1 and the loop ends.
        if (i == 0)
            repeats = repeatsAfter(run->Seconds, repeats);
    }
    result.Median = median(seconds);
    result.Note = std::to_string(seconds.size()) + (seconds.size() == 1 ? " run" : " runs");
    return result;
}

// The exponent b of seconds = a * N^b fitted over the sizes measured.
std::optional<double> fitExponent(const std::vector<std::pair<double, double>> &points)
{
    if (points.size() < 2)
        return std::nullopt;
    // Taking logarithms turns the power law into the line log s = log a + b log N, and b is its
    // least-squares slope. The points (100, 1 s) and (1000, 1000 s) give b = 3.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto &[n, s] : points) {
        const double x = std::log(n), y = std::log(s);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double k = static_cast<double>(points.size());
    // The divisor is zero if all sizes are equal; compareAt adds each size once per key, so two
    // points always differ in N.
    return (k * sxy - sx * sy) / (k * sxx - sx * sx);
}

// Above 1 means that this row is faster than the reference: 2 s against 0.5 s gives "4.0".
std::string ratio(std::optional<double> reference, std::optional<double> value)
{
    if (!reference || !value || *value <= 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *reference / *value);
    return text;
}

// velmora-analyze must print the same bytes whatever the number of threads.
bool sameToolOutputs(const std::vector<Implementation> &impls, const std::string &kind,
    int32_t count, const fs::path &work)
{
    std::optional<std::string> first;
    for (const Implementation &impl : impls) {
        const fs::path output = outputPath(work, impl, kind, count);
        // A skipped implementation has no file here, because clearOutputs removed the old ones.
        // With fewer than two files there is nothing to differ.
        if (!impl.Tool || !fs::exists(output))
            continue;
        const std::string text = readFile(output);
        if (!first)
            first = text;
        else if (text != *first)
            return false;
    }
    return true;
}

// Fourteen characters hold the three averages when each has one digit before the point, as in
// "0.52 0.58 0.59".
std::string loadAverage() { return readFile("/proc/loadavg").substr(0, 14); }

// What the command line asks for. --write-network ends it: only that network is written.
struct Command
{
    bool Quick = false;
    fs::path Work = fs::temp_directory_path() / "velmora-bench";
    const char *WriteCount = nullptr;
    // Non-null selects the writing mode in main and also stops the parse.
    const char *WriteFile = nullptr;
    bool WriteConnected = false;
    bool Wrong = false;
};

Command parseCommand(int argc, char **argv)
{
    Command command;
    // Setting WriteFile ends the loop, so N, FILE and --connected are not taken for options of
    // their own.
    for (int i = 1; i < argc && !command.Wrong && command.WriteFile == nullptr; ++i) {
        const std::string argument = argv[i];
        if (argument == "--quick") {
            command.Quick = true;
        } else if (argument == "--work" && i + 1 < argc) {
            command.Work = argv[++i];
        } else if (argument == "--write-network" && i + 2 < argc) {
            command.WriteCount = argv[i + 1];
            command.WriteFile = argv[i + 2];
            command.WriteConnected = i + 3 < argc && argv[i + 3] == std::string("--connected");
        } else {
            command.Wrong = true;
        }
    }
    return command;
}

int printUsage()
{
    std::fprintf(stderr,
        "usage: velmora_bench_compare [--quick] [--work DIR]\n"
        "       velmora_bench_compare --write-network N FILE [--connected]\n");
    return 2;
}

int writeNetworkOnly(const char *countText, const char *file, bool connected)
{
    // atoi gives 0 for text that does not start with a number, so the check below refuses it.
    const int32_t count = std::atoi(countText);
    if (count < 1) {
        std::fprintf(stderr, "velmora_bench_compare: '%s' is not a node count\n", countText);
        return 2;
    }
    network::WriteNodeLinkFile(file,
        connected ? network::ConnectedBenchmarkNetwork(count) : network::BenchmarkNetwork(count));
    return 0;
}

// The outputs of an earlier comparison would be taken for this one's.
void clearOutputs(const fs::path &work)
{
    // Comes first because iterating over a folder that does not exist throws.
    fs::create_directories(work);
    for (const auto &entry : fs::directory_iterator(work))
        if (entry.path().filename().string().rfind("out-", 0) == 0)
            fs::remove(entry.path());
}

// Every implementation built beside this program, each peer said to be missing when it is.
std::vector<Implementation> implementations(const fs::path &bin)
{
    const std::string core = (bin / "velmora_bench_core").string();
    // The core program takes a method and a number of jobs, and measure appends the network file
    // as its third argument.
    std::vector<Implementation> impls = {
        { "literal", { core, "literal", "1" } },
        { "ours, 1 thread", { core, "fast", "1" } },
        { "ours, 2 threads", { core, "fast", "2" } },
    };
    const fs::path tool = bin / "velmora-analyze";
    if (fs::exists(tool)) {
        impls.push_back({ "velmora-analyze --jobs 1", { tool.string(), "--jobs", "1" }, true });
        impls.push_back({ "velmora-analyze --jobs 2", { tool.string(), "--jobs", "2" }, true });
    } else {
        std::printf("velmora-analyze not built: its rows are left out\n");
    }
    for (const char *peer : { "velmora_peer_boost_astar", "velmora_peer_bfs" }) {
        // Compared through std::string, since == on two char pointers would compare addresses.
        const std::string name = peer == std::string("velmora_peer_bfs") ? "BFS floor" : "Boost A*";
        if (fs::exists(bin / peer))
            impls.push_back({ name, { (bin / peer).string() } });
        else
            std::printf("%s not built (Boost Graph Library missing?): left out\n", peer);
    }
    return impls;
}

using TimingPoints = std::vector<std::pair<double, double>>; // (N, median seconds) per size run

// Past kAlwaysRunUpTo nodes, an implementation whose time, extrapolated from the sizes it ran,
// would pass kRunLimit is left out; the note says how long it would have taken.
std::optional<std::string> skipNote(const TimingPoints &points, int32_t count)
{
    if (count <= kAlwaysRunUpTo || points.empty())
        return std::nullopt;
    // The last point is the largest size only because compareAll goes through its sizes in
    // ascending order.
    const auto &[lastCount, lastSeconds] = points.back();
    // One point has no slope, so cubic growth is assumed.
    const double exponent = fitExponent(points).value_or(3.0);
    // lastCount is a double, so this is no integer division. From 10 s at 1000 nodes with exponent
    // 3, 2000 nodes are expected to take 10 * 2^3 = 80 s, which is past the limit.
    const double expected = lastSeconds * std::pow(count / lastCount, exponent);
    if (expected > kRunLimit) {
        char note[64];
        std::snprintf(note, sizeof note, "skipped: about %.0f s expected", expected);
        return note;
    }
    return std::nullopt;
}

struct Comparison
{
    std::vector<Result> Results;
    // Keyed by kind and name, as in "geometric literal", so the two kinds of network are
    // extrapolated apart. Holds measured sizes only.
    std::map<std::string, TimingPoints> Timings;
    bool ToolOutputsDiffer = false;
};

void printProgress(
    const std::string &kind, int32_t count, const std::string &name, const std::string &outcome)
{
    std::printf("%-9s %5d %-26s %s\n", kind.c_str(), count, name.c_str(), outcome.c_str());
    // Output to a pipe or file is buffered; without the flush, progress would show up long after
    // the run it reports.
    std::fflush(stdout);
}

// Writes the count-node network of the kind and runs every implementation on it.
void compareAt(const std::string &kind, int32_t count, const std::vector<Implementation> &impls,
    const fs::path &work, int repeats, Comparison &comparison)
{
    const fs::path file = work / (kind + "-" + std::to_string(count) + ".json");
    network::WriteNodeLinkFile(file.string(),
        kind == "connected" ? network::ConnectedBenchmarkNetwork(count)
                            : network::BenchmarkNetwork(count));
    for (const Implementation &impl : impls) {
        // Makes an empty list on the first visit, for which skipNote skips nothing.
        TimingPoints &points = comparison.Timings[kind + " " + impl.Name];
        if (const std::optional<std::string> note = skipNote(points, count)) {
            comparison.Results.push_back({ kind, count, impl.Name, std::nullopt, 0, 0, *note });
            printProgress(kind, count, impl.Name, *note);
            continue;
        }
        const Result result = measure(impl, kind, count, file, work, repeats);
        // A failed size adds no point, so later predictions rest on the sizes that did finish.
        if (result.Median)
            points.emplace_back(count, *result.Median);
        printProgress(kind, count, impl.Name,
            result.Median ? std::to_string(*result.Median) + " s" : result.Note);
        comparison.Results.push_back(result);
    }
    // Gathers over all sizes: once two tables differed, the flag stays set.
    comparison.ToolOutputsDiffer |= !sameToolOutputs(impls, kind, count, work);
}

// Finds the row of the named implementation for the same network and size as row. The pointer is
// into results and holds only while that vector is unchanged.
const Result *resultOf(
    const std::vector<Result> &results, const Result &row, const std::string &name)
{
    for (const Result &other : results)
        if (other.Network == row.Network && other.Count == row.Count && other.Name == name)
            return &other;
    return nullptr;
}

// Empty both when there is no such row and when it has no median; ratio prints "-" for either.
std::optional<double> medianOf(
    const std::vector<Result> &results, const Result &row, const std::string &name)
{
    const Result *result = resultOf(results, row, name);
    return result ? result->Median : std::nullopt;
}

// Ours must find the literal search's routes, so each of its hop totals must equal that one.
bool sameHopsAsLiteral(const std::vector<Result> &results)
{
    for (const Result &r : results) {
        const bool ours = r.Name.rfind("ours", 0) == 0 || r.Name.rfind("velmora-analyze", 0) == 0;
        const Result *literal = resultOf(results, r, "literal");
        // Compares only where both sides were measured; a skipped or failed run on either side is
        // no mismatch.
        if (ours && r.Median && literal && literal->Median && r.Hops != literal->Hops)
            return false;
    }
    return true;
}

void printTable(const std::vector<Result> &results)
{
    std::printf("| network | N | implementation | median s | literal / this | Boost / this | hops "
                "| peak MiB | runs |\n|---|---:|---|---:|---:|---:|---:|---:|---|\n");
    for (const Result &r : results) {
        // The dashes stay for a row without a median, so a failed run shows no partial figures.
        char seconds[32] = "-", peak[32] = "-", hops[32] = "-";
        if (r.Median) {
            std::snprintf(seconds, sizeof seconds, "%.3f", *r.Median);
            std::snprintf(peak, sizeof peak, "%.1f", r.PeakKiB / 1024.0);
            std::snprintf(hops, sizeof hops, "%lld", static_cast<long long>(r.Hops));
        }
        std::printf("| %s | %d | %s | %s | %s | %s | %s | %s | %s |\n", r.Network.c_str(), r.Count,
            r.Name.c_str(), seconds, ratio(medianOf(results, r, "literal"), r.Median).c_str(),
            ratio(medianOf(results, r, "Boost A*"), r.Median).c_str(), hops, peak, r.Note.c_str());
    }
}

void printGrowth(const std::map<std::string, TimingPoints> &timings)
{
    std::printf("\nHow the cost grows (microseconds per search; exponent b of time ~ N^b):\n");
    for (const auto &[key, points] : timings) {
        std::printf("%-36s", key.c_str());
        TimingPoints perSearch;
        for (const auto &[n, s] : points) {
            // The analysis searches once per ordered pair of nodes: 0.999 s at 1000 nodes is 0.999
            // / 999000 s, or 1.00 us each.
            std::printf("  N=%-4.0f %8.2f us", n, s / (n * (n - 1)) * 1e6);
            perSearch.emplace_back(n, s / (n * (n - 1)));
        }
        // perSearch has as many points as points, so when the first fit exists the second does too
        // and may be dereferenced.
        if (const auto b = fitExponent(points))
            std::printf("  analysis b=%.2f, per search b=%.2f", *b, *fitExponent(perSearch));
        std::printf("\n");
    }
}

// The result is the program's exit status, 1 on either disagreement. Both checks report before it
// returns, so one does not hide the other.
int printVerdict(const Comparison &comparison)
{
    const bool identical = sameHopsAsLiteral(comparison.Results);
    if (comparison.ToolOutputsDiffer)
        std::printf("\nvelmora-analyze printed different tables for different --jobs\n");
    if (!identical)
        std::printf("\nours and the literal search gave different hop totals\n");
    if (!identical || comparison.ToolOutputsDiffer)
        return 1;
    std::printf("\nours and the literal search gave the same hop totals at every size; "
                "velmora-analyze printed the same bytes with 1 and 2 threads\n");
    return 0;
}

int compareAll(const Command &command)
{
    // The other programs are looked for beside this executable, whatever the current folder is.
    const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
    clearOutputs(command.Work);
    const std::vector<Implementation> impls = implementations(bin);
    // Must stay ascending: skipNote predicts each size from the smaller ones before it.
    const std::vector<int32_t> counts = command.Quick
        ? std::vector<int32_t> { 100, 300 }
        : std::vector<int32_t> { 100, 300, 1000, 2000 };
    const std::vector<int32_t> connectedCounts = command.Quick
        ? std::vector<int32_t> { 100, 300 }
        : std::vector<int32_t> { 100, 300, 1000 };
    const int repeats = command.Quick ? 3 : 5;
    std::printf("load average before: %s\n", loadAverage().c_str());
    Comparison comparison;
    for (const int32_t count : counts)
        compareAt("geometric", count, impls, command.Work, repeats, comparison);
    for (const int32_t count : connectedCounts)
        compareAt("connected", count, impls, command.Work, repeats, comparison);
    std::printf("load average after: %s\n\n", loadAverage().c_str());
    printTable(comparison.Results);
    printGrowth(comparison.Timings);
    return printVerdict(comparison);
}

} // namespace

int main(int argc, char **argv)
{
    const Command command = parseCommand(argc, argv);
    if (command.Wrong)
        return printUsage();
    // Errors thrown by the file system calls or the network writer end here as a message and
    // status 1; wrong usage returns 2.
    try {
        if (command.WriteFile != nullptr)
            return writeNetworkOnly(command.WriteCount, command.WriteFile, command.WriteConnected);
        return compareAll(command);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "velmora_bench_compare: %s\n", error.what());
        return 1;
    }
}
