#pragma once

// The result list's contents as one table value behind a Qt model, so that an analysis of a
// large network (about a million texts) is shown with one reset instead of an item per cell.

#include "graph/result_table.h"

#include <QAbstractTableModel>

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

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    QString text(const graph::ResultRow &row, int column) const;

    graph::ResultTable table_;
};

} // namespace ui
