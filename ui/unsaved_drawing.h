#pragma once

// A drawing that was never saved is kept when the window closes or is cleared, so that closing
// by mistake loses nothing: one file in the user's state folder, replaced each time.

#include "graph/Node.h"
#include "network/network_file.h"
#include "network/node_link_reader.h"

#include <QString>

namespace ui {

// $XDG_STATE_HOME/velmora/unsaved.json, or ~/.local/state/velmora/unsaved.json where the
// variable is unset or not an absolute path.
QString UnsavedDrawingPath();

// Writes the drawing there whole, as a save does, in a folder made for the user alone (mode
// 0700); false, with one line of warning on standard error, when it cannot, or when the folder
// belongs to someone else or others may write in it. Nothing that asks for it waits on its success.
bool KeepUnsavedDrawing(const graph::NodeList &nodes, const network::CellValues &cells,
    const std::vector<network::NodeId> &ids);

} // namespace ui
