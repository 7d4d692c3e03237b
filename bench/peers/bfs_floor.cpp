// The floor: one breadth-first search from every node gives a matrix of shortest hop counts, the
// least work that yields any hop matrix at all (not the routes the best-first search finds).
// Usage: velmora_peer_bfs FILE; prints the seconds of all searches and the hop total.

#include "bench/timed_run.h"
#include "network/network_data.h"

#include <cstdio>

namespace {

int64_t allPairsHops(const network::NetworkData &network)
{
    const auto count = static_cast<int32_t>(network.X.size());
    std::vector<int32_t> begin(count + 1, 0), neighbour(network.Links.size() * 2);
    for (const auto &[a, b] : network.Links) {
        ++begin[a + 1];
        ++begin[b + 1];
    }
    for (int32_t i = 0; i < count; ++i)
        begin[i + 1] += begin[i];
    std::vector<int32_t> fill(begin.begin(), begin.end() - 1);
    for (const auto &[a, b] : network.Links) {
        neighbour[fill[a]++] = b;
        neighbour[fill[b]++] = a;
    }

    // Unreached targets keep 0 hops, as in the analysis.
    std::vector<int32_t> hops(static_cast<size_t>(count) * count);
    std::vector<int32_t> queue(count);
    std::vector<uint8_t> seen(count);
    int64_t total = 0;
    for (int32_t s = 0; s < count; ++s) {
        int32_t *row = hops.data() + static_cast<size_t>(s) * count;
        std::fill(seen.begin(), seen.end(), 0);
        int32_t head = 0, tail = 0;
        queue[tail++] = s;
        seen[s] = 1;
        while (head < tail) {
            const int32_t u = queue[head++];
            for (int32_t i = begin[u]; i < begin[u + 1]; ++i) {
                const int32_t v = neighbour[i];
                if (seen[v])
                    continue;
                seen[v] = 1;
                row[v] = row[u] + 1;
                queue[tail++] = v;
            }
        }
        for (int32_t t = 0; t < count; ++t)
            total += row[t];
    }
    return total;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora_peer_bfs FILE\n");
        return 2;
    }
    return bench::TimedRun("velmora_peer_bfs", argv[1], allPairsHops);
}
