/*
 * Writes a node list as node-link JSON, streamed piece by piece rather than built as a JSON tree.
 * Both entry points pass through toWrite first, which checks the ids and turns the nodes into
 * NetworkData, so a refused network throws before a byte goes out. The file version then builds
 * the whole text in memory and leaves the replacing of the old file to WriteWhole.
 */
#include "network/node_link_writer.h"

#include "network/file_beside.h"
#include "network/network_data.h"
#include "network/node_index.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <stdexcept>

namespace network {

namespace {

    void writeGraph(std::ostream &out, const CellValues *cells)
    {
        out << R"("graph": {)";
        if (cells != nullptr) {
            out << R"("cells": [)";
            // The test is whether a cell holds a value, not what the value is: cells 5, none, 0
            // become [5, null, 0], so a cell painted 0 stays painted.
            for (size_t i = 0; i < cells->size(); ++i) {
                out << (i ? ", " : "");
                if ((*cells)[i])
                    out << *(*cells)[i];
                else
                    out << "null";
            }
            out << ']';
        }
        out << '}';
    }

    // The node's id as JSON: its position when no ids are given.
    void writeId(std::ostream &out, const std::vector<NodeId> *ids, int32_t node)
    {
        // A string id goes through the JSON library for its quotes and escapes. dump() throws on
        // text that is not UTF-8, so ids have to be checked before any output starts.
        if (ids == nullptr)
            out << node;
        else if (const auto *number = std::get_if<int64_t>(&(*ids)[node]))
            out << *number;
        else
            out << nlohmann::json(std::get<std::string>((*ids)[node])).dump();
    }

    // Indexes without bounds checks: X and Y must be equally long, ids must have one entry per
    // node, and link ends must be valid positions.
    void write(std::ostream &out, const NetworkData &network, const CellValues *cells,
        const std::vector<NodeId> *ids)
    {
        out << R"({"directed": false, "multigraph": true, )";
        writeGraph(out, cells);
        out << R"(, "nodes": [)";
        for (size_t i = 0; i < network.X.size(); ++i) {
            out << (i ? ", " : "") << R"({"id": )";
            writeId(out, ids, static_cast<int32_t>(i));
            out << R"(, "x": )" << network.X[i] << R"(, "y": )" << network.Y[i] << '}';
        }
        out << R"(], "links": [)";
        for (size_t i = 0; i < network.Links.size(); ++i) {
            out << (i ? ", " : "") << R"({"source": )";
            writeId(out, ids, network.Links[i].first);
            out << R"(, "target": )";
            writeId(out, ids, network.Links[i].second);
            out << '}';
        }
        out << "]}\n";
    }

    NetworkData toWrite(const graph::NodeList &nodes, const std::vector<NodeId> *ids)
    {
        if (ids != nullptr)
            CheckWrittenIds(*ids, nodes.size());
        return ToNetworkData(nodes);
    }

} // namespace

void WriteNodeLink(std::ostream &out, const graph::NodeList &nodes, const CellValues *cells,
    const std::vector<NodeId> *ids)
{
    write(out, toWrite(nodes, ids), cells, ids);
}

void WriteNodeLinkFile(const std::string &path, const graph::NodeList &nodes,
    const CellValues *cells, const std::vector<NodeId> *ids)
{
    // May throw, and does so before WriteWhole is called, so the file at path is untouched by a
    // refused network.
    const NetworkData network = toWrite(nodes, ids);
    std::ostringstream text;
    write(text, network, cells, ids);
    // Every ordinary failure reads the same, as it always did; only a link not followed says
    // why, since nothing else would tell the user.
    const WriteOutcome outcome = WriteWhole(path, text.str());
    if (!outcome.PlantedLink.empty())
        throw std::runtime_error(path + ": cannot be written: " + outcome.Reason());
    if (!outcome)
        throw std::runtime_error(path + ": cannot be written");
}

} // namespace network
