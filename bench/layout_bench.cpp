// Lays out the real files that come without centres, with network::LayOut and with Graphviz's
// neato, fits both onto the panel by FitCentres and prints one table: the links that cross, the
// least distance between two centres and the time each took. neato's time is that of its whole
// process (reading the file, laying out, writing), ours that of LayOut alone, the median of
// kRuns. The files are read here by a parse of their own, not by the program's readers.
// Usage: velmora_layout_bench [REAL_NETWORKS_DIR]   (default: ../shared/real-networks beside the
//                                                  sources)

#include "network/layout.h"
#include "network/network_file.h"
#include "network/tests/real_network_links.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using LinkList = std::vector<std::pair<int32_t, int32_t>>;

constexpr int32_t kPanelWidth = 496, kPanelHeight = 396;
constexpr int kRuns = 5;
const char *const kFiles[] = { "graphtool_football.graphml", "igraph_got.graphml",
    "graphtool_two_cliques.graphml", "igraph_gnp.graphml", "javagraphml_igraph_test.graphml",
    "d3_miserables.json", "networkx_force_2011.json" };

struct Network
{
    int32_t Count = 0;
    LinkList Links; // without self-loops and each pair once, as both layouts see them
};

LinkList simple(LinkList links)
{
    for (auto &[a, b] : links)
        if (a > b)
            std::swap(a, b);
    std::erase_if(links, [](const auto &link) { return link.first == link.second; });
    std::sort(links.begin(), links.end());
    links.erase(std::unique(links.begin(), links.end()), links.end());
    return links;
}

Network readNetwork(const fs::path &path)
{
    real_networks::NodesAndLinks read = real_networks::ReadNodesAndLinks(path);
    return { read.Count, simple(std::move(read.Links)) };
}

using CentreList = std::vector<std::pair<double, double>>;

network::NetworkFile fitted(const CentreList &centres)
{
    network::NetworkFile file;
    for (auto [x, y] : centres) {
        file.X.push_back(x);
        file.Y.push_back(y);
    }
    network::FitCentres(file, kPanelWidth, kPanelHeight);
    return file;
}

// Pairs of links without a common end whose segments cross properly (each end strictly on
// either side of the other's line), in whole pixels, so exactly.
int64_t crossings(const network::NetworkFile &file, const LinkList &links)
{
    const auto side = [&](int32_t a, int32_t b, int32_t c) {
        const auto x
            = [&](int32_t i) { return static_cast<int64_t>(file.X[static_cast<size_t>(i)]); };
        const auto y
            = [&](int32_t i) { return static_cast<int64_t>(file.Y[static_cast<size_t>(i)]); };
        const int64_t cross = (x(b) - x(a)) * (y(c) - y(a)) - (y(b) - y(a)) * (x(c) - x(a));
        return (cross > 0) - (cross < 0);
    };
    int64_t count = 0;
    for (size_t i = 0; i < links.size(); ++i)
        for (size_t j = i + 1; j < links.size(); ++j) {
            const auto [a, b] = links[i];
            const auto [c, d] = links[j];
            if (a == c || a == d || b == c || b == d)
                continue;
            if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0)
                ++count;
        }
    return count;
}

double closest(const network::NetworkFile &file)
{
    double least = INFINITY;
    for (size_t i = 0; i < file.X.size(); ++i)
        for (size_t j = i + 1; j < file.X.size(); ++j)
            least = std::min(least, std::hypot(file.X[j] - file.X[i], file.Y[j] - file.Y[i]));
    return least;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Timed
{
    CentreList Centres;
    double Seconds = 0;
};

Timed ours(const Network &network)
{
    Timed timed;
    std::vector<double> seconds;
    for (int run = 0; run < kRuns; ++run) {
        const auto begin = std::chrono::steady_clock::now();
        timed.Centres = network::LayOut(network.Count, network.Links, kPanelWidth, kPanelHeight);
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    timed.Seconds = median(seconds);
    return timed;
}

// neato's positions from its plain output ("node NAME X Y ..."), the nodes named by position.
Timed neato(const Network &network, const fs::path &work)
{
    const fs::path dot = work / "layout.dot", plain = work / "layout.plain";
    {
        std::ofstream out(dot);
        out << "graph {\n";
        for (int32_t i = 0; i < network.Count; ++i)
            out << i << ";\n";
        for (auto [a, b] : network.Links)
            out << a << " -- " << b << ";\n";
        out << "}\n";
    }
    const std::string command = "neato -Tplain -o '" + plain.string() + "' '" + dot.string() + "'";
    Timed timed;
    timed.Centres.resize(static_cast<size_t>(network.Count));
    std::vector<double> seconds;
    for (int run = 0; run < kRuns; ++run) {
        const auto begin = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("neato failed: " + command);
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    timed.Seconds = median(seconds);
    std::ifstream in(plain);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        int32_t name = 0;
        double x = 0, y = 0;
        if (words >> kind && kind == "node" && words >> name >> x >> y)
            timed.Centres.at(static_cast<size_t>(name)) = { x, y };
    }
    return timed;
}

} // namespace

int main(int argc, char **argv)
{
    const fs::path folder = argc > 1
        ? fs::path(argv[1])
        : fs::path(VELMORA_SOURCE_DIR) / ".." / "shared" / "real-networks";
    const fs::path work = fs::temp_directory_path() / "velmora_layout_bench";
    fs::create_directories(work);
    std::printf("| file | nodes | links | crossings, ours | crossings, neato | least distance px, "
                "ours | least distance px, neato | ms, ours | ms, neato |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    try {
        for (const char *name : kFiles) {
            const fs::path path = folder / name;
            const Network network = readNetwork(path);
            const Timed mine = ours(network), theirs = neato(network, work);
            const network::NetworkFile a = fitted(mine.Centres), b = fitted(theirs.Centres);
            std::printf("| `%s` | %d | %zu | %lld | %lld | %.1f | %.1f | %.1f | %.1f |\n", name,
                network.Count, network.Links.size(),
                static_cast<long long>(crossings(a, network.Links)),
                static_cast<long long>(crossings(b, network.Links)), closest(a), closest(b),
                mine.Seconds * 1000, theirs.Seconds * 1000);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "velmora_layout_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
