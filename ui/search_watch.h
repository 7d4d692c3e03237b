#pragma once

// A small window beside the main one that replays one search of the last analysis pass by pass,
// on the network as it was when the analysis ran: the open list in its order after each pass,
// with the next node to expand and the entries whose TotalCost ties with another's, and marks on
// the drawing for what the search has reached. It closes itself when its owner says so.

#include "graph/route_search.h"
#include "ui/route_overlay.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QSlider;
class QTableWidget;

namespace ui {

class SearchWatch : public QWidget
{
    Q_OBJECT

public:
    // Where node n is on the drawing now, in panel coordinates.
    using CentreOf = std::function<QPoint(int32_t n)>;

    // names as AnalysedRoutes takes them: a node of the open list with a name of its own says
    // it in its number's tooltip.
    SearchWatch(graph::RouteSearch search, int32_t start, int32_t target, CentreOf centreOf,
        QWidget *owner, std::vector<QString> names = {});

    int32_t Start() const { return start_; }
    int32_t Target() const { return target_; }
    // Passes made so far, of all the search makes.
    int iteration() const { return iteration_; }
    int iterationCount() const { return count_; }
    bool playing() const { return timer_.isActive(); }
    // What paces "Abspielen": a pass at each timeout. Tests hold it back and give the beats.
    QTimer *playTimer() { return &timer_; }
    const graph::RouteSearch &search() const { return search_; }

    void step();
    void back();
    void toEnd();
    void togglePlay();

    // What the drawing shows of the current pass.
    SearchMarks marks() const;

    QTableWidget *openListTable() const { return table_; }
    QLabel *statusLine() const { return status_; }

signals:
    void marksChanged(const ui::SearchMarks &marks);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void goTo(int iteration);
    void showOpenList();
    void showStatus();
    std::vector<int32_t> foundRoute() const; // start first, empty before the end or when none

    graph::RouteSearch search_;
    const int32_t start_, target_;
    const CentreOf centreOf_;
    const std::vector<QString> names_;
    int iteration_ = 0;
    int count_ = 0;
    std::vector<int32_t> fewestHops_;

    QTableWidget *table_ = nullptr;
    QLabel *status_ = nullptr;
    QPushButton *play_ = nullptr;
    QSlider *pace_ = nullptr;
    QTimer timer_;
};

} // namespace ui
