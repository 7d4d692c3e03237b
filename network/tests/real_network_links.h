#pragma once

// The real files, read by a parse of their own, so that what the tests and the layout's benchmark
// find on them does not hang on the program's readers: GraphML's nodes in order and its edges by
// their ends' ids, JSON's links (or edges) by node index or by id, as d3 and sigma.js write them.

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace real_networks {

struct NodesAndLinks
{
    int32_t Count = 0;
    std::vector<std::pair<int32_t, int32_t>> Links; // by position, as the file gives them
};

// GraphML for a ".graphml" or ".gml" file (OGDF's and OSMnx's are GraphML), JSON otherwise;
// throws std::runtime_error or nlohmann's exceptions for a file that is neither.
inline NodesAndLinks ReadNodesAndLinks(const std::filesystem::path &path)
{
    NodesAndLinks network;
    if (path.extension() == ".graphml" || path.extension() == ".gml") {
        pugi::xml_document document;
        if (!document.load_file(path.c_str()))
            throw std::runtime_error(path.string() + ": not XML");
        const pugi::xml_node graph = document.child("graphml").child("graph");
        std::map<std::string, int32_t> position;
        for (pugi::xml_node node = graph.child("node"); node; node = node.next_sibling("node"))
            position.emplace(node.attribute("id").value(), static_cast<int32_t>(position.size()));
        network.Count = static_cast<int32_t>(position.size());
        for (pugi::xml_node edge = graph.child("edge"); edge; edge = edge.next_sibling("edge"))
            network.Links.emplace_back(position.at(edge.attribute("source").value()),
                position.at(edge.attribute("target").value()));
        return network;
    }
    std::ifstream in(path);
    const nlohmann::json json = nlohmann::json::parse(in);
    const nlohmann::json &nodes = json.at("nodes");
    network.Count = static_cast<int32_t>(nodes.size());
    std::map<std::string, int32_t> position;
    for (const nlohmann::json &node : nodes) {
        if (node.contains("id"))
            position.emplace(node["id"].dump(), static_cast<int32_t>(position.size()));
    }
    const auto end = [&](const nlohmann::json &named) {
        return position.empty() ? named.get<int32_t>() : position.at(named.dump());
    };
    for (const nlohmann::json &link : json.contains("links") ? json["links"] : json.at("edges"))
        network.Links.emplace_back(end(link.at("source")), end(link.at("target")));
    return network;
}

} // namespace real_networks
