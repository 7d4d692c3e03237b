/*
 * Replays a route search by running it again. The constructor runs it once to the end, to count
 * its passes and to get the fewest-hops route for comparison, and then returns to pass 0. Buttons,
 * keys and the play timer all end in goTo(), which brings search_ to the wanted pass, refills the
 * table and the status line and emits the marks for the drawing. The state shared by these is
 * search_ together with iteration_, which goTo() keeps in step.
 */
#include "ui/search_watch.h"

#include "graph/fewest_hops.h"
#include "ui/texts.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>

#include <algorithm>
#include <map>
#include <set>

namespace ui {

namespace {

    const QColor kExpandedRing(128, 128, 128);
    const QColor kOpenRing(0, 90, 255);
    const QColor kNextRing(255, 140, 0);
    const QColor kNextRow(255, 215, 160);
    const QColor kTieRow(205, 225, 255);
    constexpr int kSlowestPace = 1; // passes a second
    constexpr int kFastestPace = 20;
    constexpr int kStartPace = 4;
    constexpr int kSideGap = 8;
    constexpr int kShownRows = 12;
    constexpr int kColumnPadding = 6;

    QString hops(int count) { return text(count == 1 ? texts::kOneHop : texts::kHops).arg(count); }

    QPushButton *addButton(QBoxLayout *row, const char *caption)
    {
        auto *button = new QPushButton(text(caption));
        // The keys belong to the window: a focused button would take Space for itself.
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
        return button;
    }

} // namespace

SearchWatch::SearchWatch(graph::RouteSearch search, int32_t start, int32_t target,
    CentreOf centreOf, QWidget *owner, std::vector<QString> names)
    : QWidget(owner, Qt::Window)
    , search_(std::move(search))
    , start_(start)
    , target_(target)
    , centreOf_(std::move(centreOf))
    , names_(std::move(names))
{
    // Closing the window deletes it, so a pointer kept elsewhere has to notice the deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    if (owner)
        setFont(owner->font()); // a window of its own does not take its owner's font
    setWindowTitle(text(texts::kWatchTitle).arg(start).arg(target));
    search_.ResetSearch(start_, target_);
    // This run only counts the passes; it leaves search_ at its end while iteration_ is still 0.
    while (search_.Searching()) {
        search_.ExpandNode();
        ++count_;
    }
    fewestHops_ = graph::FewestHopsRoute(search_, start_, target_);
    buildControls();
    connect(&timer_, &QTimer::timeout, this, [this] {
        step();
        // The beat that reaches the last pass also ends the playing: the timer is still active
        // here, so togglePlay() stops it.
        if (iteration_ == count_)
            togglePlay();
    });
    if (owner)
        move(owner->frameGeometry().topRight() + QPoint(kSideGap, 0));
    // This comes after buildControls(), because goTo() writes to the table and the status line.
    // Nobody can be connected to marksChanged yet, so the creator has to fetch the first marks
    // with marks().
    goTo(0);
}

void SearchWatch::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    connect(addButton(buttons, texts::kStep), &QPushButton::clicked, this, &SearchWatch::step);
    connect(addButton(buttons, texts::kBack), &QPushButton::clicked, this, &SearchWatch::back);
    play_ = addButton(buttons, texts::kPlay);
    connect(play_, &QPushButton::clicked, this, &SearchWatch::togglePlay);
    connect(addButton(buttons, texts::kToEnd), &QPushButton::clicked, this, &SearchWatch::toEnd);
    layout->addLayout(buttons);

    auto *paceRow = new QHBoxLayout;
    paceRow->addWidget(new QLabel(text(texts::kPace)));
    pace_ = new QSlider(Qt::Horizontal);
    pace_->setRange(kSlowestPace, kFastestPace);
    pace_->setValue(kStartPace);
    pace_->setFocusPolicy(Qt::NoFocus);
    // The slider's range starts at 1, so the division never meets a zero. Its ends give 1000 ms
    // and 50 ms between passes.
    connect(pace_, &QSlider::valueChanged, this,
        [this](int passes) { timer_.setInterval(1000 / passes); });
    // The slider got its value before the connection was made, so the first interval is set by
    // hand: 1000 / 4 = 250 ms.
    timer_.setInterval(1000 / kStartPace);
    paceRow->addWidget(pace_);
    layout->addLayout(paceRow);

    table_ = new QTableWidget(0, 4);
    table_->setHorizontalHeaderLabels({ text(texts::kNodeColumn), text(texts::kPathCostColumn),
        text(texts::kEstimateColumn), text(texts::kTotalCostColumn) });
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    // With the focus, the table would take the arrow keys and End for its own scrolling.
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView *header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    // Room for every column and a dozen rows without scrolling.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    // The scroll bar's width is counted from the start, so that its appearance does not cut into
    // the columns once there are more than a dozen rows.
    int width = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < table_->columnCount(); ++column)
        width += header->sectionSizeHint(column) + 2 * kColumnPadding;
    table_->setMinimumSize(width,
        header->sizeHint().height() + kShownRows * table_->verticalHeader()->defaultSectionSize());
    layout->addWidget(table_);

    status_ = new QLabel;
    layout->addWidget(status_);
    setFocusPolicy(Qt::StrongFocus);
}

void SearchWatch::step() { goTo(std::min(iteration_ + 1, count_)); }

void SearchWatch::back() { goTo(std::max(iteration_ - 1, 0)); }

void SearchWatch::toEnd() { goTo(count_); }

void SearchWatch::togglePlay()
{
    if (timer_.isActive()) {
        timer_.stop();
    } else {
        // Playing from the last pass starts over, since there is no pass left to show.
        if (iteration_ == count_)
            goTo(0);
        timer_.start();
    }
    play_->setText(text(timer_.isActive() ? texts::kPause : texts::kPlay));
}

void SearchWatch::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
        step();
        break;
    case Qt::Key_Left:
        back();
        break;
    case Qt::Key_Space:
        togglePlay();
        break;
    case Qt::Key_End:
        toEnd();
        break;
    default:
        // Returning here skips accept(), so the base class decides whether the key travels on.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Expects an iteration from 0 to count_; the callers clamp to that range. Going forward from pass
// 3 to 5 makes two passes more, while going back from 5 to 4 resets the search and makes four.
void SearchWatch::goTo(int iteration)
{
    // The search is deterministic, so any pass is reached again from the start.
    if (iteration < iteration_ || iteration == 0) {
        // Pass 0 resets even when iteration_ is already 0, because after the constructor's
        // counting run the search stands at its end.
        search_.ResetSearch(start_, target_);
        iteration_ = 0;
    }
    for (; iteration_ < iteration; ++iteration_)
        search_.ExpandNode();
    showOpenList();
    showStatus();
    emit marksChanged(marks());
}

void SearchWatch::showOpenList()
{
    const std::span<const graph::OpenEntry> open = search_.OpenList();
    // Counting the entries by TotalCost first lets a row know of a tie anywhere in the list: for
    // totals 9, 7, 7 both rows with 7 are ties.
    std::map<int32_t, int> costs;
    for (const graph::OpenEntry &entry : open)
        ++costs[entry.TotalCost];
    table_->setRowCount(static_cast<int>(open.size()));
    for (int row = 0; row < static_cast<int>(open.size()); ++row) {
        const graph::OpenEntry &entry = open[row];
        // The search takes its next node from the end of the open list, so that is the last row,
        // as long as the search is still running.
        const bool next = row + 1 == static_cast<int>(open.size()) && search_.Searching();
        const bool tie = costs[entry.TotalCost] > 1;
        const int values[] = { entry.Node, search_.PathCost(entry.Node),
            search_.Estimate(entry.Node), entry.TotalCost };
        for (int column = 0; column < 4; ++column) {
            auto *item = new QTableWidgetItem(QString::number(values[column]));
            if (next || tie)
                item->setBackground(next ? kNextRow : kTieRow);
            // The next row is bold throughout, a tie only in the total cost that makes it one.
            // Where a row is both, the colour of the next row wins above, but the tooltip names
            // both.
            if (next || (tie && column == 3)) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            QStringList notes;
            const auto node = static_cast<size_t>(entry.Node);
            // names_ may be empty or shorter than the network, hence the bound. The name is put in
            // last, so a percent sign in it is not taken for a placeholder.
            if (column == 0 && node < names_.size() && !names_[node].isEmpty())
                notes << QStringLiteral("%1: %2").arg(entry.Node).arg(names_[node]);
            if (next)
                notes << text(texts::kNextToExpand);
            if (tie)
                notes << text(texts::kTie);
            item->setToolTip(notes.join(QStringLiteral("; ")));
            // The table takes ownership of the item and deletes the one it replaces.
            table_->setItem(row, column, item);
        }
    }
}

void SearchWatch::showStatus()
{
    QStringList parts { text(texts::kIteration).arg(iteration_).arg(count_) };
    if (iteration_ == count_) {
        const std::vector<int32_t> route = foundRoute();
        if (route.empty()) {
            parts << text(texts::kNotFound);
        } else {
            // A route lists its nodes, so it has one hop fewer than entries: four nodes are 3
            // hops. Against a fewest-hops route of three nodes, 2 hops, the difference shown is 1.
            const int found = static_cast<int>(route.size()) - 1;
            const int fewest = static_cast<int>(fewestHops_.size()) - 1;
            parts << text(texts::kFound).arg(hops(found))
                  << text(texts::kFewestHops).arg(hops(fewest)).arg(found - fewest);
        }
    }
    status_->setText(parts.join(QStringLiteral(" – ")));
}

std::vector<int32_t> SearchWatch::foundRoute() const
{
    if (iteration_ != count_)
        return {};
    return search_.Route();
}

SearchMarks SearchWatch::marks() const
{
    SearchMarks marks;
    for (int32_t n = 0; n < search_.NodeCount(); ++n) {
        if (!search_.Reached(n))
            continue;
        // The start is reached without a predecessor, so no line leads from it.
        if (n != start_)
            marks.Predecessors << QLine(centreOf_(n), centreOf_(search_.Predecessor(n)));
        if (search_.Closed(n))
            marks.Rings << SearchMarks::Ring { centreOf_(n), kExpandedRing };
    }
    const std::span<const graph::OpenEntry> open = search_.OpenList();
    for (const graph::OpenEntry &entry : open)
        marks.Rings << SearchMarks::Ring { centreOf_(entry.Node), kOpenRing };
    // This ring goes in after the open ones, so it is painted over the open ring the same node
    // already has.
    if (search_.Searching())
        marks.Rings << SearchMarks::Ring { centreOf_(open.back().Node), kNextRing };

    const std::vector<int32_t> route = foundRoute();
    std::set<std::pair<int32_t, int32_t>> routeLinks;
    for (size_t i = 0; i < route.size(); ++i) {
        marks.Route << centreOf_(route[i]);
        // A link counts the same in both directions: minmax turns 5 to 2 and 2 to 5 into the one
        // key (2, 5).
        if (i > 0)
            routeLinks.insert(std::minmax(route[i - 1], route[i]));
    }
    if (!route.empty()) {
        // For the route 0, 1, 2, 3 and the fewest-hops route 0, 1, 3, the link 0-1 is shared and
        // only 1-3 is dashed. Before the last pass, or when no route was found, nothing is
        // compared.
        for (size_t i = 1; i < fewestHops_.size(); ++i) {
            if (!routeLinks.count(std::minmax(fewestHops_[i - 1], fewestHops_[i])))
                marks.FewestHops << QLine(centreOf_(fewestHops_[i - 1]), centreOf_(fewestHops_[i]));
        }
    }
    return marks;
}

} // namespace ui
