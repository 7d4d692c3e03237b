#include "network/node_link_writer.h"

#include "network/file_beside.h"
#include "network/network_data.h"
#include "network/node_index.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

    // The node's id as JSON: its position when no ids are given.
    void writeId(std::ostream &out, const std::vector<NodeId> *ids, int32_t node)
    {
        if (ids == nullptr)
            out << node;
        else if (const auto *number = std::get_if<int64_t>(&(*ids)[node]))
            out << *number;
        else
            out << nlohmann::json(std::get<std::string>((*ids)[node])).dump();
    }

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

    // A stream's state is only final once its last buffer has been handed over and the file
    // closed; a full disc shows there first.
    bool writeFile(const std::string &path, const NetworkData &network, const CellValues *cells,
        const std::vector<NodeId> *ids)
    {
        std::ofstream out(path);
        write(out, network, cells, ids);
        out.close();
        return !out.fail();
    }

    // Written whole beside the file and put in its place only then, so that a failed write
    // leaves the old file as it was. A file that could not be written over is not replaced
    // either, and the old file's permissions carry over to the new one.
    bool replaceFile(const std::string &path, const struct stat *old, const NetworkData &network,
        const CellValues *cells, const std::vector<NodeId> *ids)
    {
        const std::string target = old ? ResolvedPath(path) : path;
        if (old && access(target.c_str(), W_OK) != 0)
            return false;
        std::string temporary;
        const int fd = CreateBeside(target, temporary);
        if (fd < 0)
            return false;
        // On the disc before the rename, so that a crash cannot leave an empty file in its place.
        bool written = writeFile(temporary, network, cells, ids)
            && (!old || fchmod(fd, old->st_mode & 07777) == 0) && fsync(fd) == 0;
        written = close(fd) == 0 && written;
        written = written && std::rename(temporary.c_str(), target.c_str()) == 0;
        if (!written)
            std::remove(temporary.c_str());
        return written;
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
    const NetworkData network = toWrite(nodes, ids);
    // A device or a pipe holds no old file to keep, and only it can take what is written; a
    // link that leads nowhere yet makes its file as it always did.
    struct stat old;
    const bool exists = stat(path.c_str(), &old) == 0;
    struct stat link;
    const bool inPlace = exists ? !S_ISREG(old.st_mode) : lstat(path.c_str(), &link) == 0;
    const bool written = inPlace ? writeFile(path, network, cells, ids)
                                 : replaceFile(path, exists ? &old : nullptr, network, cells, ids);
    if (!written)
        throw std::runtime_error(path + ": cannot be written");
}

} // namespace network
