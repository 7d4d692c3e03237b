#pragma once

// A drawing on disk: the network, its nodes' ids and the terrain's cells, in the node-link JSON
// or the GraphML that velmora-analyze reads, with the cells kept in the graph's own data.

#include "graph/Node.h"
#include "network/network_file.h"
#include "network/node_link_reader.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ui {

struct Drawing
{
    graph::NodeList Nodes;
    std::vector<network::NodeId> Ids; // one per node, as the file gives them
    // Absent in a file that holds none, as one written by NetworkX.
    std::optional<network::CellValues> Cells;
    // The file's centres were not all whole numbers on the panel, and were fitted to it.
    bool Fitted = false;
    // Some of the file's nodes had no centre, and the whole network was laid out on the panel.
    bool LaidOut = false;
    // The nodes taken as the file places them that lie wholly outside the panel.
    int64_t Outside = 0;
    // The file's directed edges, each read as a link that joins both ways.
    int64_t DirectedEdges = 0;
};

// Reads and checks the whole file, JSON or GraphML. A network with nodes that have no centre
// is laid out on a panel of panelSize, as velmora-analyze --layout does; centres that are not
// all integers are fitted to it, as --fit does; integers are taken as they are. On failure returns
// nothing and sets error to one line that names the file and says what is wrong.
std::optional<Drawing> ReadDrawing(
    const QString &path, int32_t cellCount, QSize panelSize, QString &error);

// Writes the drawing whole or not at all, as GraphML for a path ending in .graphml and as
// node-link JSON otherwise: the old file stays as it was when anything fails. Returns false
// and sets error when it cannot be saved.
bool WriteDrawing(const QString &path, const graph::NodeList &nodes,
    const network::CellValues &cells, const std::vector<network::NodeId> &ids, QString &error);

} // namespace ui
