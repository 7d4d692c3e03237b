#pragma once

// The terrain cells that tile the drawing panel: how many there are, their names, what a
// Shift-move paints into them, where the pointer was last seen over them, and the table a
// cell query shows. What a release on a cell means is the form's.

#include "network/node_link_reader.h"
#include "terrain/Cell.h"

#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

class QMouseEvent;
class QWidget;

namespace ui {

class ResultList;

class CellGrid
{
public:
    // The number of columns and rows comes from the panel's outer size; the cells are laid
    // out from the origin of its client area, which clips the last column and row.
    CellGrid(QWidget *panelClient, QSize panelSize);

    // The last pointer position reported to any cell, in panel coordinates. It follows a
    // left-button drag that began on a cell wherever it goes, even outside the panel.
    int32_t PointerX = 0;
    int32_t PointerY = 0;
    int32_t GridCols = 0;
    int32_t GridRows = 0;
    // The number in the next cell's name.
    int32_t CellCounter = 0;

    // Creates the cells row by row, named tc0, tc1, ..., each handing its moves and releases
    // to the given handlers.
    void build(const TCell::MouseHandler &onMove, const TCell::MouseHandler &onUp);

    // A move over a cell: with Shift held the cell's value changes by -strength, kept within
    // 0 ... 255, and the cell is repainted; in every case the pointer position is recorded.
    void pointerMoved(TCell &cell, QMouseEvent *event, int32_t strength);

    // The cell query: a table of its own with the cell's name and colour value.
    static void showProperties(const TCell &cell, ResultList &list);

    // The paint strength that a position of the strength slider stands for.
    static int32_t strengthAt(int sliderPosition);

    // The cells in the order of their numbers.
    const std::vector<TCell *> &cells() const { return cells_; }
    // Each cell's value, none for a cell never painted.
    network::CellValues values() const;
    // Paints each cell with its value, or wipes it where there is none; one value per cell.
    void restore(const network::CellValues &values);
    // The same for one cell.
    void setValue(int32_t cell, std::optional<int32_t> value);

private:
    QWidget *panelClient_;
    std::vector<TCell *> cells_;
};

} // namespace ui
