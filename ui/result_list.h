#pragma once

// The result list in report style: columns with a caption, an alignment and a width, rows of
// texts, one whole row selectable at a time. Widths follow one rule: a header-fit column fits
// its caption, except the last, which takes what is left of the list's width; the rule is
// applied again whenever a column is added or the list changes size.

#include "ui/result_list_model.h"

#include <QTableView>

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

protected:
    bool viewportEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static constexpr int kHeaderFit = -1;

    void applyWidthRule();
    void fitRowHeight();
    void showSelection(bool shown);

    ResultListModel model_;
    std::vector<int> widths_; // pixels, or kHeaderFit
    QColor highlight_, highlightedText_;
    bool applyingWidths_ = false;
};

} // namespace ui
