#pragma once

// The result list in report style: columns with a caption, an alignment and a width, rows of
// texts, one whole row selectable at a time. Widths follow one rule: a header-fit column fits
// its caption, except the last, which takes what is left of the list's width; the rule is
// applied again whenever a column is added or the list changes size.

#include "ui/result_list_model.h"

#include <QTableView>

#include <cstdint>
#include <memory>
#include <vector>

namespace ui {

class ResultList : public QTableView
{
    Q_OBJECT

public:
    explicit ResultList(QWidget *parent = nullptr);
    ~ResultList() override;

    const graph::ResultTable &table() const { return model_.table(); }

    void removeAllColumns();
    void removeAllRows();
    // A header-fit column.
    void addColumn(const QString &caption, graph::Alignment alignment);
    // A column of a fixed width in pixels.
    void addColumn(const QString &caption, graph::Alignment alignment, int width);
    // Returns the new row's index; its caption fills the first column.
    int addRow(const QString &caption);
    // Fills the row's next column.
    void appendText(int row, const QString &text);
    void setGridLines(bool on);
    void setReportView(bool on);

    // The whole table at once, all columns header-fit: the same result as building it with
    // the operations above, in a single model reset.
    void setTable(const graph::ResultTable &table);

    // The routes behind the hop counts of an analysis's table, for the tooltips and the route
    // under the pointer; dropped when the table changes.
    void setRoutes(std::shared_ptr<const AnalysedRoutes> routes);

signals:
    // The route behind the hop count under the pointer, the start first; empty when the
    // pointer is over no such count or has left the list.
    void hoveredRouteChanged(const std::vector<int32_t> &route);
    // A double click on a hop count of the matrix: the search from start to target behind it.
    void searchRequested(int32_t start, int32_t target);

protected:
    bool viewportEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Ctrl+C copies the whole table as tab-separated text.
    void keyPressEvent(QKeyEvent *event) override;

private:
    static constexpr int kHeaderFit = -1;

    void applyWidthRule();
    void fitRowHeight();
    void showSelection(bool shown);
    void hover(const QModelIndex &index);

    ResultListModel model_;
    std::vector<int> widths_; // pixels, or kHeaderFit
    QColor highlight_, highlightedText_;
    bool applyingWidths_ = false;
    QPersistentModelIndex hovered_;
    bool routeShown_ = false; // the last route announced was not empty
};

} // namespace ui
