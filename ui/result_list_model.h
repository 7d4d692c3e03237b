#pragma once

// The result list's contents as one table value behind a Qt model, so that an analysis of a
// large network (about a million texts) is shown with one reset instead of an item per cell.

#include "graph/result_table.h"
#include "ui/analysed_routes.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <memory>
#include <vector>

namespace ui {

class ResultListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    const graph::ResultTable &table() const { return table_; }

    void setTable(const graph::ResultTable &table);
    void removeAllColumns();
    void removeAllRows();
    void addColumn(const QString &caption, graph::Alignment alignment);
    int addRow(const QString &caption);
    void appendText(int row, const QString &text);

    // The routes behind an analysis's hop counts, shown as the tooltips of the matrix (not of
    // the diagonal, the totals row or the last two columns), with the double click that
    // watches the search on a second line. Any change of the table but a
    // row's caption drops them.
    void setRoutes(std::shared_ptr<const AnalysedRoutes> routes);
    // The route behind the hop count at index, the start first; empty where there is none.
    std::vector<int32_t> routeAt(const QModelIndex &index) const;
    // Whether index is a hop count of the matrix with a route behind it: rows 0 ... N - 1 are
    // the starts, columns 1 ... N the targets, the diagonal left out.
    bool isHopCount(const QModelIndex &index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    QString text(const graph::ResultRow &row, int column) const;

    graph::ResultTable table_;
    std::shared_ptr<const AnalysedRoutes> routes_;
};

} // namespace ui
