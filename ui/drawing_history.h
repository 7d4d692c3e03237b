#pragma once

// The steps of the drawing's history, one for every change a user makes, for the document's
// QUndoStack: a node placed, a drag that moved a node, a join, a stroke of cell painting, the
// cross, a fit onto the panel, the unsaved drawing brought back. Each holds what it changed,
// not a copy of the drawing; only the cross and the drawing brought back hold the drawing they
// replaced. The numbers stay positions: a node goes only from the end of the list, as the
// placement that made it is undone, and links keep their order, so that undoing and redoing
// gives the network, and so its table, exactly as it was.

#include "graph/Node.h"
#include "network/network_file.h"
#include "network/node_link_reader.h"
#include "ui/node_layer.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QUndoCommand;

namespace ui {

// A whole drawing as the cross leaves it behind or the unsaved drawing brings it: the nodes
// with their links in order, which of them showed their total, the ids and the file they belong
// to, and the cells where they change with it.
struct DrawingState
{
    std::vector<graph::TNode> Nodes; // copies, without predecessors
    std::vector<bool> Labelled; // per node: its total label was shown
    std::vector<network::NodeId> Ids; // as the document keeps them; placed nodes may lack one
    QString File;
    std::optional<network::CellValues> Cells; // none: the cells stay as they are
};

// The drawing the cross takes away: its nodes off the panel, and the ids and the file they
// belong to.
struct ClearedDrawing
{
    NodeLayer::Detached Nodes;
    std::vector<network::NodeId> Ids;
    QString File;
};

// What the steps change: the form, through the operations a step needs.
class DrawingEditor
{
public:
    // Appends a node centred there, as a click places one.
    virtual void placeNode(QPoint centre) = 0;
    // Takes away the last node, whose placement is undone; nothing links to it any more.
    virtual void removeLastNode() = 0;
    virtual void moveNode(int32_t node, QPoint centre) = 0;
    // The node's links, in order, as they were before or after a join.
    virtual void setLinks(int32_t node, std::vector<int32_t> links) = 0;
    // Paints the cell with the value, or wipes it where there is none.
    virtual void setCell(int32_t cell, std::optional<int32_t> value) = 0;
    virtual DrawingState drawing() const = 0;
    virtual void showDrawing(const DrawingState &state) = 0;
    // A step's changes are all made: the links are drawn once for them.
    virtual void drawn() = 0;
    // The cross: the drawing taken away whole, a drawing of no file left; and given back.
    virtual ClearedDrawing takeDrawing() = 0;
    virtual void giveBackDrawing(ClearedDrawing drawing) = 0;

protected:
    ~DrawingEditor() = default;
};

// A cell as one stroke found it and left it.
struct PaintedCell
{
    int32_t Cell = 0;
    std::optional<int32_t> Before, After;
};

// The steps, each already done by the gesture that makes it unless said otherwise; pushing one
// onto a QUndoStack does nothing more, and undo and redo then take it back and forth.
QUndoCommand *PlacedStep(DrawingEditor &editor, int32_t node, QPoint centre);
QUndoCommand *MovedStep(DrawingEditor &editor, int32_t node, QPoint from, QPoint to);
// The links of the two nodes before the join and after it.
QUndoCommand *JoinedStep(DrawingEditor &editor, int32_t source, int32_t target,
    std::vector<int32_t> sourceBefore, std::vector<int32_t> targetBefore,
    std::vector<int32_t> sourceAfter, std::vector<int32_t> targetAfter);
// A cell of stroke; the steps of one stroke merge into one.
QUndoCommand *PaintedStep(DrawingEditor &editor, int32_t stroke, PaintedCell cell);
// The drawing goes from before to after, which pushing the step does: the cross, the unsaved
// drawing brought back, and a fit of the nodes onto the panel, named by text.
QUndoCommand *ReplacedStep(
    DrawingEditor &editor, const QString &text, DrawingState before, DrawingState after);
// The cross, which pushing the step does: the drawing it took away is kept, controls and all.
QUndoCommand *ClearedStep(DrawingEditor &editor);
// Every node moves from its centre in from to the one in to, which pushing the step does.
QUndoCommand *FittedStep(DrawingEditor &editor, std::vector<QPoint> from, std::vector<QPoint> to);

// The history keeps at least this many steps; the oldest go beyond it.
inline constexpr int kHistoryLimit = 1000;

} // namespace ui
