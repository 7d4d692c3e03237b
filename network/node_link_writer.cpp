#include "network/node_link_writer.h"

#include "network/network_data.h"

#include <fstream>
#include <stdexcept>

namespace network {

namespace {

    void writeGraph(std::ostream &out, const CellValues *cells)
    {
        out << R"("graph": {)";
        if (cells != nullptr) {
            out << R"("cells": [)";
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

    void write(std::ostream &out, const NetworkData &network, const CellValues *cells)
    {
        out << R"({"directed": false, "multigraph": true, )";
        writeGraph(out, cells);
        out << R"(, "nodes": [)";
        for (size_t i = 0; i < network.X.size(); ++i)
            out << (i ? ", " : "") << R"({"id": )" << i << R"(, "x": )" << network.X[i]
                << R"(, "y": )" << network.Y[i] << '}';
        out << R"(], "links": [)";
        for (size_t i = 0; i < network.Links.size(); ++i)
            out << (i ? ", " : "") << R"({"source": )" << network.Links[i].first
                << R"(, "target": )" << network.Links[i].second << '}';
        out << "]}\n";
    }

} // namespace

void WriteNodeLink(std::ostream &out, const graph::NodeList &nodes, const CellValues *cells)
{
    write(out, ToNetworkData(nodes), cells);
}

void WriteNodeLinkFile(
    const std::string &path, const graph::NodeList &nodes, const CellValues *cells)
{
    const NetworkData network = ToNetworkData(nodes);
    std::ofstream out(path);
    write(out, network, cells);
    if (!out)
        throw std::runtime_error(path + ": cannot be written");
}

} // namespace network
