#include "ui/result_list.h"

#include "ui/texts.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace ui {

ResultList::ResultList(QWidget *parent)
    : QTableView(parent)
    , model_(this)
{
    setModel(&model_);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(SelectedClicked | EditKeyPressed);
    setWordWrap(false);
    setGridLines(true);
    // The route under the pointer is drawn on the panel, so moves over the cells count.
    viewport()->setMouseTracking(true);
    // Where a cell has no tooltip of its own, the list names its copy key: nothing else on
    // the screen does.
    viewport()->setToolTip(text(texts::kCopyHint));
    // Emptied or replaced, the table has no hop count under the pointer any more.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] { hover({}); });
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, [this] { hover({}); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (model_.isHopCount(index))
            emit searchRequested(index.row(), index.column() - 1);
    });
    fitRowHeight();

    // A column whose divider the user drags keeps the width it is given from then on, and the
    // rule runs again for the others: the last column takes whatever is left.
    connect(
        horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
            if (applyingWidths_ || column >= static_cast<int>(widths_.size()))
                return;
            widths_[column] = width;
            applyWidthRule();
        });

    highlight_ = palette().color(QPalette::Highlight);
    highlightedText_ = palette().color(QPalette::HighlightedText);
    showSelection(false);
    // The editor of the first column takes the focus from the list, yet the row stays its.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        showSelection(now && (now == this || isAncestorOf(now)));
    });
}

ResultList::~ResultList()
{
    // The widget's own destructor gives the focus away, and by then this list is only a
    // QWidget: the focus watch must not see that.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void ResultList::removeAllColumns()
{
    model_.removeAllColumns();
    widths_.clear();
}

void ResultList::removeAllRows() { model_.removeAllRows(); }

void ResultList::addColumn(const QString &caption, graph::Alignment alignment)
{
    addColumn(caption, alignment, kHeaderFit);
}

void ResultList::addColumn(const QString &caption, graph::Alignment alignment, int width)
{
    model_.addColumn(caption, alignment);
    widths_.push_back(width);
    applyWidthRule();
}

int ResultList::addRow(const QString &caption) { return model_.addRow(caption); }

void ResultList::appendText(int row, const QString &text) { model_.appendText(row, text); }

void ResultList::setGridLines(bool on) { setShowGrid(on); }

void ResultList::setReportView(bool on) { horizontalHeader()->setVisible(on); }

void ResultList::setTable(const graph::ResultTable &table)
{
    model_.setTable(table);
    widths_.assign(table.Columns.size(), kHeaderFit);
    applyWidthRule();
}

void ResultList::setRoutes(std::shared_ptr<const AnalysedRoutes> routes)
{
    model_.setRoutes(std::move(routes));
}

bool ResultList::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        applyWidthRule();
        break;
    case QEvent::MouseMove:
        hover(indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()));
        break;
    case QEvent::Leave:
        hover({});
        break;
    default:
        break;
    }
    return QTableView::viewportEvent(event);
}

void ResultList::hover(const QModelIndex &index)
{
    if (index == hovered_ && (index.isValid() || !routeShown_))
        return;
    hovered_ = index;
    const std::vector<int32_t> route = model_.routeAt(index);
    if (route.empty() && !routeShown_)
        return;
    routeShown_ = !route.empty();
    emit hoveredRouteChanged(route);
}

void ResultList::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(graph::TableText(table())));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ResultList::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        fitRowHeight();
        applyWidthRule();
    }
    QTableView::changeEvent(event);
}

void ResultList::applyWidthRule()
{
    // Resizing a section can show or hide a scroll bar and so resize the viewport again.
    if (applyingWidths_)
        return;
    applyingWidths_ = true;
    QHeaderView *header = horizontalHeader();
    const int count = static_cast<int>(widths_.size());
    int others = 0;
    for (int i = 0; i < count; ++i) {
        int width = widths_[i];
        if (width == kHeaderFit) {
            width = header->sectionSizeHint(i);
            if (i == count - 1)
                width = std::max(viewport()->width() - others, width);
        }
        header->resizeSection(i, width);
        others += header->sectionSize(i);
    }
    applyingWidths_ = false;
}

void ResultList::fitRowHeight()
{
    // One fixed height for every row, so that a big table needs no measuring.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void ResultList::showSelection(bool shown)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, shown ? highlight_ : colours.color(QPalette::Base));
    colours.setColor(
        QPalette::HighlightedText, shown ? highlightedText_ : colours.color(QPalette::Text));
    setPalette(colours);
}

} // namespace ui
