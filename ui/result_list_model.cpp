/*
 * Feeds a Qt view from one graph::ResultTable. Changes of the table's shape run between Qt's begin
 * and end calls, so that the views' rows and columns stay in step with it. They also drop routes_,
 * whose cells are found by position and might no longer match. Column 0 shows the row's caption
 * and column c its text c - 1, a shift that data(), appendText() and the route lookups share.
 * Routes come in after the table through setRoutes(), and isHopCount() then decides which cells
 * have a tooltip and a route.
 */
#include "ui/result_list_model.h"

#include "ui/texts.h"

namespace ui {

namespace {

    // A string_view need not end in a zero, so its length goes along with the pointer.
    QString fromUtf8(std::string_view text)
    {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }

    Qt::Alignment qtAlignment(graph::Alignment alignment)
    {
        return (alignment == graph::Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft)
            | Qt::AlignVCenter;
    }

} // namespace

// Routes for the new table have to be set after this call, which discards those set before it.
void ResultListModel::setTable(const graph::ResultTable &table)
{
    beginResetModel();
    routes_.reset();
    table_ = table;
    // The first column holds the row captions and is always left-aligned.
    if (!table_.Columns.empty())
        table_.Columns.front().Align = graph::Alignment::Left;
    endResetModel();
}

void ResultListModel::removeAllColumns()
{
    beginResetModel();
    routes_.reset();
    table_.Columns.clear();
    endResetModel();
}

void ResultListModel::removeAllRows()
{
    // Without rows the call below would announce the range 0 to -1, which Qt does not accept.
    if (table_.Rows.empty())
        return;
    beginRemoveRows({}, 0, rowCount() - 1);
    routes_.reset();
    table_.Rows.clear();
    endRemoveRows();
}

void ResultListModel::addColumn(const QString &caption, graph::Alignment alignment)
{
    // The count before the insertion is the new column's index: after columns 0 to 2 comes column
    // 3.
    const int column = columnCount();
    routes_.reset();
    beginInsertColumns({}, column, column);
    table_.Columns.push_back(
        { caption.toStdString(), column == 0 ? graph::Alignment::Left : alignment });
    endInsertColumns();
}

int ResultListModel::addRow(const QString &caption)
{
    const int row = rowCount();
    routes_.reset();
    beginInsertRows({}, row, row);
    table_.Rows.emplace_back(caption.toStdString());
    endInsertRows();
    return row;
}

void ResultListModel::appendText(int row, const QString &text)
{
    routes_.reset();
    // For a row that does not exist, at() throws before anything is appended.
    graph::ResultRow &target = table_.Rows.at(row);
    target.Append(text.toStdString());
    // The caption takes column 0, so the text just appended stands in column TextCount(): the
    // second text in column 2. A text beyond the last column is kept in the row but has no valid
    // index, so no change is announced for it.
    const QModelIndex changed = index(row, target.TextCount());
    if (changed.isValid())
        emit dataChanged(changed, changed);
}

int ResultListModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent has no rows; Qt expects this of a table model.
    return parent.isValid() ? 0 : static_cast<int>(table_.Rows.size());
}

int ResultListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(table_.Columns.size());
}

QString ResultListModel::text(const graph::ResultRow &row, int column) const
{
    if (column == 0)
        return fromUtf8(row.Caption);
    // A row may hold fewer texts than there are columns, or more.
    return column <= row.TextCount() ? fromUtf8(row.Text(column - 1)) : QString();
}

QVariant ResultListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    // The editor of a caption opens with the text the cell shows.
    case Qt::EditRole:
        return text(table_.Rows[index.row()], index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(qtAlignment(table_.Columns[index.column()].Align));
    case Qt::ToolTipRole:
        // The double click on a hop count has no other sign on the screen.
        if (isHopCount(index))
            return routes_->toolTip(index.row(), index.column() - 1) + QLatin1Char('\n')
                + ui::text(texts::kWatchHint);
        return {};
    default:
        return {};
    }
}

// Nothing is announced to the views, since a tooltip is asked for through data() when it is due. A
// null pointer leaves the table without routes.
void ResultListModel::setRoutes(std::shared_ptr<const AnalysedRoutes> routes)
{
    routes_ = std::move(routes);
}

bool ResultListModel::isHopCount(const QModelIndex &index) const
{
    if (!routes_ || !index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    // With three nodes the matrix is rows 0 to 2 and columns 1 to 3. Row 1, column 2 is node 1 to
    // itself and drops out, as 2 - 1 equals the row; row 3 lies below the matrix.
    const int nodes = routes_->NodeCount();
    return index.row() < nodes && index.column() >= 1 && index.column() <= nodes
        && index.column() - 1 != index.row();
}

std::vector<int32_t> ResultListModel::routeAt(const QModelIndex &index) const
{
    if (!isHopCount(index))
        return {};
    return routes_->route(index.row(), index.column() - 1);
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const graph::ResultColumn &column = table_.Columns[section];
    switch (role) {
    case Qt::DisplayRole:
        return fromUtf8(column.Caption);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(qtAlignment(column.Align));
    default:
        return {};
    }
}

Qt::ItemFlags ResultListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The row caption can be edited in place; nothing reads the edit back.
    if (index.isValid() && index.column() == 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ResultListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != 0)
        return false;
    // A new caption moves no cell, so routes_ can stay.
    table_.Rows[index.row()].Caption = value.toString().toStdString();
    emit dataChanged(index, index);
    return true;
}

} // namespace ui
