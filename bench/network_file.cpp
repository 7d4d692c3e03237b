/*
 * Converts between a graph whose nodes each keep an ordered list of neighbours and a flat form
 * with coordinates and one list of links, and stores the flat form as JSON. The order of the links
 * carries meaning: ToNetworkFile works out an order of joins that fits every node's list, writing
 * and reading keep it, and ToNodeList replays it. Nodes are known by their position throughout.
 */
#include "bench/network_file.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace bench {

NetworkFile ToNetworkFile(const graph::NodeList &nodes)
{
    NetworkFile network;
    for (const auto &node : nodes) {
        network.X.push_back(node->CentreX);
        network.Y.push_back(node->CentreY);
    }
    // A link can be made next when it is the next unread entry at both of its ends. Such pairs
    // never share a node, so taking them in any order gives the same lists back.
    const auto count = static_cast<int32_t>(nodes.size());
    // For each node, the position of its first unread link entry.
    std::vector<size_t> next(count, 0);
    auto ready = [&](int32_t a) {
        if (next[a] == nodes[a]->Links.size())
            return false;
        const int32_t b = nodes[a]->Links[next[a]];
        return next[b] < nodes[b]->Links.size() && nodes[b]->Links[next[b]] == a;
    };
    // Nodes whose next entry may be ready. One may be listed twice or too early, since ready is
    // asked again when it is taken out.
    std::vector<int32_t> pending;
    for (int32_t a = 0; a < count; ++a)
        pending.push_back(a);
    // With the lists 0: [1, 2], 1: [0] and 2: [0], node 2 is taken first but must wait, as node 0
    // wants 1. Node 1 then gives the link (1, 0), which puts 2 back, and (2, 0) follows.
    while (!pending.empty()) {
        const int32_t a = pending.back();
        pending.pop_back();
        if (!ready(a))
            continue;
        const int32_t b = nodes[a]->Links[next[a]];
        network.Links.emplace_back(a, b);
        ++next[a];
        ++next[b];
        pending.push_back(a);
        pending.push_back(b);
        // Only a join at a or b can make a new pair ready, so it is enough to look again at these
        // two and the neighbours they now wait for.
        for (const int32_t end : { a, b })
            if (next[end] < nodes[end]->Links.size())
                pending.push_back(nodes[end]->Links[next[end]]);
    }
    // Entries are left over when nodes wait in a circle: 0: [1, 2], 1: [2, 0], 2: [0, 1] has no
    // first join.
    for (int32_t a = 0; a < count; ++a)
        if (next[a] != nodes[a]->Links.size())
            throw std::logic_error("link lists that no order of joins can make");
    return network;
}

// All nodes are added before the first link, since links name them by position.
graph::NodeList ToNodeList(const NetworkFile &network)
{
    graph::NodeList nodes;
    for (size_t i = 0; i < network.X.size(); ++i)
        graph::AddNode(nodes, network.X[i], network.Y[i]);
    for (const auto &[source, target] : network.Links)
        graph::Connect(nodes, source, target);
    return nodes;
}

void WriteNetworkFile(const std::string &path, const NetworkFile &network)
{
    std::ofstream out(path);
    out << R"({"directed": false, "multigraph": true, "graph": {}, "nodes": [)";
    for (size_t i = 0; i < network.X.size(); ++i)
        out << (i ? ", " : "") << R"({"id": )" << i << R"(, "x": )" << network.X[i] << R"(, "y": )"
            << network.Y[i] << '}';
    out << R"(], "links": [)";
    for (size_t i = 0; i < network.Links.size(); ++i)
        out << (i ? ", " : "") << R"({"source": )" << network.Links[i].first << R"(, "target": )"
            << network.Links[i].second << '}';
    out << "]}\n";
    // A failed open leaves the stream in its failed state through all the writes, so this check
    // reports it too.
    if (!out)
        throw std::runtime_error(path + ": cannot be written");
}

NetworkFile ReadNetworkFile(const std::string &path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(path + ": cannot be opened");
    NetworkFile network;
    try {
        const nlohmann::json document = nlohmann::json::parse(in);
        for (const auto &node : document.at("nodes")) {
            // Links refer to nodes by id and the rest of the code by position, so the two must
            // agree.
            if (node.at("id").get<size_t>() != network.X.size())
                throw std::runtime_error("node ids must count up from 0");
            network.X.push_back(node.at("x").get<int32_t>());
            network.Y.push_back(node.at("y").get<int32_t>());
        }
        const auto count = static_cast<int32_t>(network.X.size());
        for (const auto &link : document.at("links")) {
            const auto source = link.at("source").get<int32_t>();
            const auto target = link.at("target").get<int32_t>();
            // Checked here because ToNodeList passes both ends on without a check.
            if (source < 0 || source >= count || target < 0 || target >= count)
                throw std::runtime_error("a link names a node that does not exist");
            network.Links.emplace_back(source, target);
        }
    } catch (const std::exception &error) {
        // Puts the path before parse errors, missing keys and the errors thrown above alike.
        throw std::runtime_error(path + ": " + error.what());
    }
    return network;
}

} // namespace bench
