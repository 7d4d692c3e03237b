#pragma once

// The drawing as a web page: a copy of Velmora's web page with the network in it, which opens in
// a browser with the drawing drawn. The page is found as velmora-analyze --html finds it, and the
// network is in it as "Speichern" writes it to a JSON file.

#include "graph/Node.h"
#include "network/network_file.h"
#include "network/node_link_reader.h"

#include <QString>

#include <vector>

namespace ui {

// VELMORA_WEB_PAGE where it is set, else the page installed beside the program, in
// ../share/velmora/web/velmora.html.
QString WebPagePath();

// Writes the page at pagePath with the drawing in it to path, whole or not at all: the old file
// stays as it was when anything fails. Returns false and sets error, in the window's language and
// naming the page or path, when the page cannot be read or the copy cannot be saved.
bool WriteDrawingPage(const QString &path, const QString &pagePath, const graph::NodeList &nodes,
    const network::CellValues &cells, const std::vector<network::NodeId> &ids, QString &error);

} // namespace ui
