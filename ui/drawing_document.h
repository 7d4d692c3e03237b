#pragma once

// The drawing as a document: the file it was opened from or saved to, the history of its
// changes since it was opened, whether it differs from the file, shown by the window's title and
// its mark, the ids its nodes carry, and what becomes of it when it is about to go: a changed
// drawing of a file asks to be saved, and a drawing of no file is kept aside. The nodes and the
// cells are the form's; the document reads them to save.

#include "graph/Node.h"
#include "network/network_file.h"
#include "ui/drawing_file.h"

#include <QPoint>
#include <QString>
#include <QUndoStack>

#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

namespace ui {

class CellGrid;

class DrawingDocument
{
public:
    // window shows the title and the mark, and is the parent of the question; nodes and cells
    // are what is drawn on panel.
    DrawingDocument(
        QWidget &window, const graph::NodeList &nodes, const CellGrid &cells, const QWidget &panel);
    DrawingDocument(const DrawingDocument &) = delete;
    DrawingDocument &operator=(const DrawingDocument &) = delete;

    // The file's drawing, read and checked whole, for the form to show; nothing, after the
    // message, when it cannot be read.
    std::optional<Drawing> read(const QString &path) const;
    // The form shows the drawing read from path: the document is that file's, with its ids,
    // changed from the start where its centres were fitted to the panel or laid out. What
    // reading changed, the centres fitted or laid out and directed edges read as links, is said
    // once, in one notice.
    void opened(const QString &path, std::vector<network::NodeId> ids, const Drawing &read);
    // Nodes lie wholly outside the panel, where the window never shows them: says how many and
    // offers to fit them; true when the user takes the offer.
    bool offerFit(int64_t outside) const;
    // Where the centres of nodes go when the drawing is fitted onto the panel, as a file's
    // centres are (network::FitCentres), in the nodes' order.
    std::vector<QPoint> fittedCentres() const;
    // Writes the drawing; false, after the message, when it cannot be saved, and the old file
    // stays whole. Saved, the document is the file's.
    bool save(const QString &path);
    // The drawing is about to go: a changed drawing of a file asks whether to save it first;
    // false when the user cancels or the save fails, and then nothing may go.
    bool maySetAside();
    // Keeps a drawing of at least one node that belongs to no file.
    void keepUnsaved() const;
    // The drawing is cleared: it belongs to no file, and its nodes have no ids of a file.
    void cleared();
    // The drawing belongs to the file at path, or to none for an empty path, unchanged.
    void setFile(const QString &path);
    // A change of the drawing, done by the form (or done by pushing it, as the step says): one
    // step of the history, which undo takes back.
    void record(QUndoCommand *step);
    // Undoes and redoes steps; its signals tell the buttons what there is to undo or redo.
    QUndoStack &history() { return history_; }
    // A new history, as a file opened or a drawing begun anew has: the drawing as it is now is
    // the file's where clean is true, and differs from it until saved otherwise.
    void beginHistory(bool clean);
    // The ids as the document keeps them (placed nodes may lack one), for a step to restore.
    const std::vector<network::NodeId> &keptIds() const { return ids_; }
    void restore(const QString &path, std::vector<network::NodeId> ids);

    const QString &file() const { return file_; }
    bool changed() const;
    // One per node: a file's as it gave them; a placed node takes its number, or the next
    // integer no node has.
    std::vector<network::NodeId> nodeIds() const;
    // For each node, its id where that is not its number ("Berlin", or 7 for node 3), as the
    // window shows it beside the number; empty where it is the number.
    std::vector<QString> nodeNames() const;

private:
    QWidget &window_;
    const graph::NodeList &nodes_;
    const CellGrid &cells_;
    const QWidget &panel_;
    // The title's mark: a drawing of a file that the history has taken away from the saved state.
    void showMark();

    QString file_;
    std::vector<network::NodeId> ids_; // as the file gave them; placed nodes may lack one
    QUndoStack history_;
};

} // namespace ui
