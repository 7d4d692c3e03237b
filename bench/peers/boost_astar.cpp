// Boost Graph Library's A*, run once per ordered pair of nodes: link lengths and the estimate are
// the same rounded straight-line distances as ours, the search stops when the target is taken
// off the queue, and the property maps are kept from one search to the next.
// Usage: velmora_peer_boost_astar FILE; prints the seconds of all searches and the hop total.

#include "bench/timed_run.h"
#include "network/network_data.h"

#include <cstdio>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include <limits>

namespace {

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS,
    boost::no_property, boost::property<boost::edge_weight_t, int32_t>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

// Thrown out of the running search to end it early, because Boost's A* has no return value or flag
// by which a visitor can stop it.
struct TargetReached
{ };

class StraightLine : public boost::astar_heuristic<Graph, int32_t>
{
public:
    StraightLine(const network::NetworkData &network, Vertex target)
        : network_(&network)
        , target_(target)
    { }
    int32_t operator()(Vertex v) const
    {
        const auto &x = network_->X, &y = network_->Y;
        return graph::Distance(x[v], y[v], x[target_], y[target_]);
    }

private:
    const network::NetworkData *network_;
    Vertex target_;
};

class StopAtTarget : public boost::default_astar_visitor
{
public:
    explicit StopAtTarget(Vertex target)
        : target_(target)
    { }
    // Runs when a vertex is taken off the queue, not when it is first seen: until then a shorter
    // way to the target may still replace its predecessor.
    void examine_vertex(Vertex u, const Graph &) const
    {
        if (u == target_)
            throw TargetReached {};
    }

private:
    Vertex target_;
};

class AllPairsAStar
{
public:
    explicit AllPairsAStar(const network::NetworkData &network)
        : network_(network)
        , graph_(network.X.size())
        , predecessor_(network.X.size())
        , distance_(network.X.size())
        , cost_(network.X.size())
        , colour_(network.X.size())
    {
        // Node numbers serve directly as vertex descriptors, since the vertices are stored in a
        // vector.
        for (const auto &[a, b] : network.Links)
            boost::add_edge(a, b,
                graph::Distance(network.X[a], network.Y[a], network.X[b], network.Y[b]), graph_);
    }

    int32_t HopCount(Vertex start, Vertex target)
    {
        constexpr int32_t kInfinity = std::numeric_limits<int32_t>::max();
        // The no_init search resets none of its maps, so colours, distances and costs left by the
        // last pair must be cleared here. The predecessors may stay stale: the walk back reads
        // only entries that this search has written.
        std::fill(colour_.begin(), colour_.end(), boost::white_color);
        std::fill(distance_.begin(), distance_.end(), kInfinity);
        std::fill(cost_.begin(), cost_.end(), kInfinity);
        const StraightLine estimate(network_, target);
        // The start needs its own values too: distance 0, and a cost that is the estimate alone.
        distance_[start] = 0;
        cost_[start] = estimate(start);
        const auto index = boost::get(boost::vertex_index, graph_);
        try {
            boost::astar_search_no_init(graph_, start, estimate, StopAtTarget(target),
                predecessor_.data(), cost_.data(), distance_.data(),
                boost::get(boost::edge_weight, graph_),
                boost::make_iterator_property_map(colour_.begin(), index), index,
                std::less<int32_t>(), std::plus<int32_t>(), kInfinity, 0);
        } catch (const TargetReached &) {
            int32_t hops = 0;
            // Walks back from the target: with predecessor_[target] = a and predecessor_[a] =
            // start, it counts 2 hops. When start equals target it counts 0.
            for (Vertex v = target; v != start; v = predecessor_[v])
                ++hops;
            return hops;
        }
        // The queue ran empty without reaching the target, so the pair adds nothing to the hop
        // total.
        return 0;
    }

private:
    // Held by reference, so the network must outlive this object.
    const network::NetworkData &network_;
    Graph graph_;
    std::vector<Vertex> predecessor_;
    std::vector<int32_t> distance_, cost_;
    std::vector<boost::default_color_type> colour_;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora_peer_boost_astar FILE\n");
        return 2;
    }
    return bench::TimedRun(
        "velmora_peer_boost_astar", argv[1], [](const network::NetworkData &network) {
            // Built inside the timed work, so making the graph counts towards the printed seconds.
            AllPairsAStar search(network);
            const auto count = static_cast<Vertex>(network.X.size());
            int64_t total = 0;
            // Both directions of a pair are searched: 3 nodes make 6 searches.
            for (Vertex s = 0; s < count; ++s)
                for (Vertex t = 0; t < count; ++t)
                    if (s != t)
                        total += search.HopCount(s, t);
            return total;
        });
}
