/*
 * Tiles the panel with terrain cells and converts between them and a plain list of values. The
 * constructor only works out the grid's size; build() creates the cells and must run before there
 * is anything to save or restore. The values go by position in cells_, where after one build() a
 * cell's index is its row times GridCols plus its column.
 */
#include "ui/cell_grid.h"

#include "ui/result_list.h"
#include "ui/texts.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

    constexpr int kStrengthOffset = 50; // the slider's position minus this is the paint strength
    constexpr int kMinColour = 0;
    constexpr int kMaxColour = 255;

    // Whole cells as a real number's integer conversion gives them: halves go to the even side.
    int32_t roundToInt(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

} // namespace

// Sizes are rounded to whole cells, with halves going to the even number: a panel 4.5 cells wide
// gets 4 columns, one of 5.5 gets 6.
CellGrid::CellGrid(QWidget *panelClient, QSize panelSize)
    : GridCols(roundToInt(panelSize.width() / double(kCellSide)))
    , GridRows(roundToInt(panelSize.height() / double(kCellSide)))
    , panelClient_(panelClient)
{ }

void CellGrid::build(const TCell::MouseHandler &onMove, const TCell::MouseHandler &onUp)
{
    for (int32_t r = 0; r < GridRows; ++r)
        for (int32_t c = 0; c < GridCols; ++c) {
            auto *cell = new TCell(panelClient_);
            cell->setObjectName(QStringLiteral("tc%1").arg(CellCounter));
            ++CellCounter;
            cell->drawOutline();
            cell->move(c * kCellSide, r * kCellSide);
            cell->OnMouseMove = onMove;
            cell->OnMouseUp = onUp;
            cell->show();
            cells_.push_back(cell);
        }
}

void CellGrid::pointerMoved(TCell &cell, QMouseEvent *event, int32_t strength)
{
    if (event->modifiers() & Qt::ShiftModifier) {
        // A positive strength lowers the value: 100 with strength 30 becomes 70, and with -30 it
        // becomes 130. 20 with strength 30 stops at 0.
        cell.ColourValue = std::clamp(cell.ColourValue - strength, kMinColour, kMaxColour);
        cell.rePaint();
    }
    // The event's position is relative to the cell, so it is mapped to the panel before it is
    // recorded.
    const QPoint panel = cell.mapTo(panelClient_, event->position().toPoint());
    PointerX = panel.x();
    PointerY = panel.y();
}

void CellGrid::showProperties(const TCell &cell, ResultList &list)
{
    list.removeAllColumns();
    list.removeAllRows();
    list.addColumn(text(texts::kObjectColumn), graph::Alignment::Left);
    list.addColumn(text(texts::kPropertyColumn), graph::Alignment::Left);
    list.addColumn(text(texts::kValueColumn), graph::Alignment::Left);
    list.setGridLines(true);
    list.setReportView(true);
    const int row = list.addRow(cell.objectName());
    list.appendText(row, text(texts::kColourValue));
    list.appendText(row, QString::number(cell.ColourValue));
}

// Position 80 gives 30 and position 20 gives -30; 50 gives 0, which leaves a cell's value as it
// is.
int32_t CellGrid::strengthAt(int sliderPosition) { return sliderPosition - kStrengthOffset; }

network::CellValues CellGrid::values() const
{
    network::CellValues values;
    values.reserve(cells_.size());
    // An unpainted cell is saved as no value, whatever its ColourValue, so that restore() wipes
    // it.
    for (const TCell *cell : cells_)
        values.push_back(cell->isPainted() ? std::optional(cell->ColourValue) : std::nullopt);
    return values;
}

void CellGrid::restore(const network::CellValues &values)
{
    // Stops at the shorter list; cells beyond the last value stay as they are.
    for (size_t i = 0; i < cells_.size() && i < values.size(); ++i)
        setValue(static_cast<int32_t>(i), values[i]);
}

void CellGrid::setValue(int32_t cell, std::optional<int32_t> value)
{
    // at() throws for a number outside the grid, including a negative one, which turns into a huge
    // size_t.
    TCell &shown = *cells_.at(static_cast<size_t>(cell));
    if (value) {
        shown.ColourValue = *value;
        shown.rePaint();
    } else {
        shown.wipe();
    }
}

} // namespace ui
