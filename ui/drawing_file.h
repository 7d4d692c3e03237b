#pragma once

// A drawing on disk: the network and the terrain's cells in the node-link JSON that
// velmora-analyze reads, with the cells under "graph".

#include "graph/Node.h"
#include "network/node_link_reader.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace ui {

struct Drawing
{
    graph::NodeList Nodes;
    // Absent in a file that holds none, as one written by NetworkX.
    std::optional<network::CellValues> Cells;
};

// Reads and checks the whole file. On failure returns nothing and sets error to one line that
// names the file and says what is wrong.
std::optional<Drawing> ReadDrawing(const QString &path, int32_t cellCount, QString &error);

// Writes the drawing whole or not at all: the old file stays as it was when anything fails.
// Returns false and sets error when it cannot be saved.
bool WriteDrawing(const QString &path, const graph::NodeList &nodes,
    const network::CellValues &cells, QString &error);

} // namespace ui
