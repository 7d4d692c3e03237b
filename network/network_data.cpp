#include "network/network_data.h"

#include <numeric>
#include <stdexcept>
#include <string>

namespace network {

namespace {

    using Joins = std::vector<std::pair<int32_t, int32_t>>;

    void checkLinkEnds(const graph::NodeList &nodes)
    {
        const auto count = static_cast<int32_t>(nodes.size());
        for (int32_t a = 0; a < count; ++a)
            for (const int32_t b : nodes[a]->Links) {
                if (b < 0 || b >= count)
                    throw std::invalid_argument("node " + std::to_string(a) + " links to node "
                        + std::to_string(b) + ", which does not exist");
                if (b == a)
                    throw std::invalid_argument("node " + std::to_string(a) + " links to itself");
            }
    }

    // The node that the next join at a has to reach, after next[a] of its links have been made;
    // -1 when all of them have.
    int32_t nextLink(const graph::NodeList &nodes, const std::vector<size_t> &next, int32_t a)
    {
        return next[a] < nodes[a]->Links.size() ? nodes[a]->Links[next[a]] : -1;
    }

    [[noreturn]] void throwNoOrder(
        const graph::NodeList &nodes, const std::vector<size_t> &next, int32_t a)
    {
        const int32_t b = nextLink(nodes, next, a);
        const int32_t c = nextLink(nodes, next, b);
        throw std::invalid_argument("no order of joins gives these link lists: node "
            + std::to_string(a) + " lists node " + std::to_string(b) + " next, but node "
            + std::to_string(b)
            + (c < 0 ? std::string(" lists no more links")
                     : " lists node " + std::to_string(c) + " next"));
    }

    // A link can be made next when it is the next unmade entry at both of its ends. Such links
    // never share a node, so taking them in any order gives the same lists back. A join can only
    // make ready its two ends and the nodes their next entries name, so only those are looked at
    // again.
    Joins joinOrder(const graph::NodeList &nodes)
    {
        const auto count = static_cast<int32_t>(nodes.size());
        std::vector<size_t> next(count, 0);
        std::vector<int32_t> pending(count);
        std::iota(pending.begin(), pending.end(), 0);
        Joins joins;
        while (!pending.empty()) {
            const int32_t a = pending.back();
            pending.pop_back();
            const int32_t b = nextLink(nodes, next, a);
            if (b < 0 || nextLink(nodes, next, b) != a)
                continue;
            joins.emplace_back(a, b);
            ++next[a];
            ++next[b];
            for (const int32_t end : { a, b, nextLink(nodes, next, a), nextLink(nodes, next, b) })
                if (end >= 0)
                    pending.push_back(end);
        }
        for (int32_t a = 0; a < count; ++a)
            if (next[a] != nodes[a]->Links.size())
                throwNoOrder(nodes, next, a);
        return joins;
    }

} // namespace

NetworkData ToNetworkData(const graph::NodeList &nodes)
{
    checkLinkEnds(nodes);
    NetworkData network;
    for (const auto &node : nodes) {
        network.X.push_back(node->CentreX);
        network.Y.push_back(node->CentreY);
    }
    network.Links = joinOrder(nodes);
    return network;
}

graph::NodeList ToNodeList(const NetworkData &network)
{
    graph::NodeList nodes;
    for (size_t i = 0; i < network.X.size(); ++i)
        graph::AddNode(nodes, network.X[i], network.Y[i]);
    for (const auto &[source, target] : network.Links)
        graph::Connect(nodes, source, target);
    return nodes;
}

} // namespace network
