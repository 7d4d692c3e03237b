#pragma once

// The real files that come without centres, read by a parse of their own, so that what the
// layout's tests and benchmark find on them does not hang on the program's readers: GraphML's
// nodes in order and its edges by their ends' ids, d3's links by node index.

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

// GraphML for a ".graphml" file, d3's JSON otherwise; throws std::runtime_error for a file
// that is neither.
inline NodesAndLinks ReadNodesAndLinks(const std::filesystem::path &path)
{
    NodesAndLinks network;
    if (path.extension() == ".graphml") {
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
    network.Count = static_cast<int32_t>(json.at("nodes").size());
    for (const nlohmann::json &link : json.at("links"))
        network.Links.emplace_back(
            link.at("source").get<int32_t>(), link.at("target").get<int32_t>());
    return network;
}

} // namespace real_networks
