// Runs every implementation of the all-pairs analysis on the same generated networks, each in a
// child process of its own, and prints one table: median seconds, ratios to the literal search
// and to Boost's A*, the grand total of hops and the peak resident memory.
// Usage: velmora_bench_compare [--quick] [--work DIR]
//        velmora_bench_compare --write-network N FILE   (only writes the N-node network)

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
constexpr double kRunLimit = 60;

struct Implementation
{
    std::string Name;
    std::vector<std::string> Arguments; // the network file goes last
    bool Tool = false; // velmora-analyze: timed from outside, hops read from its table
};

struct Run
{
    double Seconds = 0;
    int64_t Hops = 0;
    long PeakKiB = 0;
};

struct Result
{
    int32_t Count = 0;
    std::string Name;
    std::optional<double> Median;
    int64_t Hops = 0;
    long PeakKiB = 0;
    std::string Note;
};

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
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
            _exit(127);
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    if (pid < 0)
        return std::nullopt;
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - begin;
    Run run;
    run.Seconds = wall.count();
    run.PeakKiB = usage.ru_maxrss;
    return run;
}

// "seconds S hops H" from the benchmark programs.
bool readTimedOutput(const fs::path &output, Run &run)
{
    long long hops = 0;
    if (std::sscanf(readFile(output).c_str(), "seconds %lf hops %lld", &run.Seconds, &hops) != 2)
        return false;
    run.Hops = hops;
    return true;
}

// The grand total is the last but one field of the table's last row.
bool readToolOutput(const fs::path &output, Run &run)
{
    std::string text = readFile(output);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    std::string last = text.substr(text.rfind('\n') + 1);
    std::vector<std::string> fields;
    std::stringstream row(last);
    for (std::string field; std::getline(row, field, '\t');)
        fields.push_back(field);
    if (fields.size() < 2)
        return false;
    run.Hops = std::stoll(fields[fields.size() - 2]);
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Fewer repeats for the long runs, so that the whole comparison stays within minutes.
int repeatsAfter(double firstSeconds, int repeats)
{
    if (firstSeconds > 20)
        return 1;
    if (firstSeconds > 5)
        return std::min(repeats, 3);
    return repeats;
}

fs::path outputPath(const fs::path &work, const Implementation &impl, int32_t count)
{
    std::string name = impl.Name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '-';
    return work / ("out-" + std::to_string(count) + "-" + name + ".txt");
}

Result measure(const Implementation &impl, int32_t count, const fs::path &network,
    const fs::path &work, int repeats)
{
    Result result;
    result.Count = count;
    result.Name = impl.Name;
    std::vector<double> seconds;
    const fs::path output = outputPath(work, impl, count);
    for (int i = 0; i < repeats; ++i) {
        std::vector<std::string> arguments = impl.Arguments;
        arguments.push_back(network.string());
        std::optional<Run> run = runChild(arguments, output);
        if (run && !(impl.Tool ? readToolOutput(output, *run) : readTimedOutput(output, *run)))
            run.reset();
        if (!run) {
            result.Note = "failed";
            return result;
        }
        seconds.push_back(run->Seconds);
        result.Hops = run->Hops;
        result.PeakKiB = std::max(result.PeakKiB, run->PeakKiB);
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
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto &[n, s] : points) {
        const double x = std::log(n), y = std::log(s);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double k = static_cast<double>(points.size());
    return (k * sxy - sx * sy) / (k * sxx - sx * sx);
}

std::string ratio(std::optional<double> reference, std::optional<double> value)
{
    if (!reference || !value || *value <= 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *reference / *value);
    return text;
}

// velmora-analyze must print the same bytes whatever the number of threads.
bool sameToolOutputs(const std::vector<Implementation> &impls, int32_t count, const fs::path &work)
{
    std::optional<std::string> first;
    for (const Implementation &impl : impls) {
        const fs::path output = outputPath(work, impl, count);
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

std::string loadAverage() { return readFile("/proc/loadavg").substr(0, 14); }

} // namespace

int main(int argc, char **argv)
{
    bool quick = false;
    fs::path work = fs::temp_directory_path() / "velmora-bench";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--quick") {
            quick = true;
        } else if (argument == "--work" && i + 1 < argc) {
            work = argv[++i];
        } else if (argument == "--write-network" && i + 2 < argc) {
            const int32_t count = std::atoi(argv[i + 1]);
            if (count < 1) {
                std::fprintf(
                    stderr, "velmora_bench_compare: '%s' is not a node count\n", argv[i + 1]);
                return 2;
            }
            network::WriteNodeLinkFile(argv[i + 2], network::BenchmarkNetwork(count));
            return 0;
        } else {
            std::fprintf(stderr,
                "usage: velmora_bench_compare [--quick] [--work DIR]\n"
                "       velmora_bench_compare --write-network N FILE\n");
            return 2;
        }
    }
    const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
    fs::create_directories(work);
    for (const auto &entry : fs::directory_iterator(work))
        if (entry.path().filename().string().rfind("out-", 0) == 0)
            fs::remove(entry.path());

    const std::string core = (bin / "velmora_bench_core").string();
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
        const std::string name = peer == std::string("velmora_peer_bfs") ? "BFS floor" : "Boost A*";
        if (fs::exists(bin / peer))
            impls.push_back({ name, { (bin / peer).string() } });
        else
            std::printf("%s not built (Boost Graph Library missing?): left out\n", peer);
    }

    const std::vector<int32_t> counts
        = quick ? std::vector<int32_t> { 100, 300 } : std::vector<int32_t> { 100, 300, 1000, 2000 };
    const int repeats = quick ? 3 : 5;
    std::printf("load average before: %s\n", loadAverage().c_str());

    std::vector<Result> results;
    bool toolOutputsDiffer = false;
    std::map<std::string, std::vector<std::pair<double, double>>> timings;
    for (const int32_t count : counts) {
        const fs::path network = work / ("geometric-" + std::to_string(count) + ".json");
        network::WriteNodeLinkFile(network, network::BenchmarkNetwork(count));
        for (const Implementation &impl : impls) {
            auto &points = timings[impl.Name];
            if (count > kAlwaysRunUpTo && !points.empty()) {
                const auto &[lastCount, lastSeconds] = points.back();
                const double exponent = fitExponent(points).value_or(3.0);
                const double expected = lastSeconds * std::pow(count / lastCount, exponent);
                if (expected > kRunLimit) {
                    char note[64];
                    std::snprintf(note, sizeof note, "skipped: about %.0f s expected", expected);
                    results.push_back({ count, impl.Name, std::nullopt, 0, 0, note });
                    std::printf("%5d %-26s %s\n", count, impl.Name.c_str(), note);
                    continue;
                }
            }
            Result result = measure(impl, count, network, work, repeats);
            if (result.Median)
                points.emplace_back(count, *result.Median);
            std::printf("%5d %-26s %s\n", count, impl.Name.c_str(),
                result.Median ? (std::to_string(*result.Median) + " s").c_str()
                              : result.Note.c_str());
            std::fflush(stdout);
            results.push_back(result);
        }
        toolOutputsDiffer |= !sameToolOutputs(impls, count, work);
    }
    std::printf("load average after: %s\n\n", loadAverage().c_str());

    bool identical = true;
    std::printf("| N | implementation | median s | literal / this | Boost / this | hops | peak MiB "
                "| runs |\n|---:|---|---:|---:|---:|---:|---:|---|\n");
    for (const Result &r : results) {
        auto find = [&](const std::string &name) -> std::optional<double> {
            for (const Result &other : results)
                if (other.Count == r.Count && other.Name == name)
                    return other.Median;
            return std::nullopt;
        };
        const int64_t literalHops = [&] {
            for (const Result &other : results)
                if (other.Count == r.Count && other.Name == "literal" && other.Median)
                    return other.Hops;
            return int64_t { -1 };
        }();
        const bool ours = r.Name.rfind("ours", 0) == 0 || r.Name.rfind("velmora-analyze", 0) == 0;
        if (ours && r.Median && literalHops >= 0 && r.Hops != literalHops)
            identical = false;
        char seconds[32] = "-", peak[32] = "-", hops[32] = "-";
        if (r.Median) {
            std::snprintf(seconds, sizeof seconds, "%.3f", *r.Median);
            std::snprintf(peak, sizeof peak, "%.1f", r.PeakKiB / 1024.0);
            std::snprintf(hops, sizeof hops, "%lld", static_cast<long long>(r.Hops));
        }
        std::printf("| %d | %s | %s | %s | %s | %s | %s | %s |\n", r.Count, r.Name.c_str(), seconds,
            ratio(find("literal"), r.Median).c_str(), ratio(find("Boost A*"), r.Median).c_str(),
            hops, peak, r.Note.c_str());
    }

    std::printf("\nHow the cost grows (microseconds per search; exponent b of time ~ N^b):\n");
    for (const Implementation &impl : impls) {
        const auto &points = timings[impl.Name];
        std::printf("%-26s", impl.Name.c_str());
        for (const auto &[n, s] : points)
            std::printf("  N=%-4.0f %8.2f us", n, s / (n * (n - 1)) * 1e6);
        std::vector<std::pair<double, double>> perSearch;
        for (const auto &[n, s] : points)
            perSearch.emplace_back(n, s / (n * (n - 1)));
        if (const auto b = fitExponent(points))
            std::printf("  analysis b=%.2f, per search b=%.2f", *b, *fitExponent(perSearch));
        std::printf("\n");
    }
    if (toolOutputsDiffer)
        std::printf("\nvelmora-analyze printed different tables for different --jobs\n");
    if (!identical)
        std::printf("\nours and the literal search gave different hop totals\n");
    if (!identical || toolOutputsDiffer)
        return 1;
    std::printf("\nours and the literal search gave the same hop totals at every size; "
                "velmora-analyze printed the same bytes with 1 and 2 threads\n");
    return 0;
}
