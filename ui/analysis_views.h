#pragma once

// What the window shows of its last analysis beyond the table: the route behind the hop count
// under the pointer, the watch that replays one pair's search with its marks on the panel, and
// the window of the whole matrix. A new analysis replaces them; "Einträge löschen" and the
// clear command take them away.

#include "graph/Node.h"
#include "graph/hop_matrix.h"
#include "graph/result_table.h"
#include "ui/matrix_picture.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

namespace ui {

class AnalysedRoutes;
class MatrixWindow;
class ResultList;
class RouteOverlay;
class SearchWatch;

class AnalysisViews : public QObject
{
    Q_OBJECT

public:
    // The analysis is of nodes, its table in list; its routes and marks are shown on overlay,
    // and its windows belong to window.
    AnalysisViews(
        const graph::NodeList &nodes, ResultList &list, RouteOverlay &overlay, QWidget &window);
    ~AnalysisViews() override;

    // The table of a new analysis and its hop counts, in place of the last one's; names as
    // AnalysedRoutes takes them.
    void analysed(
        const graph::ResultTable &table, graph::HopMatrix hops, std::vector<QString> names);
    // "Einträge löschen": the table goes, and with it the watch and the matrix.
    void clearEntries();
    // The nodes the routes ran through are gone; their numbers may be given to new ones.
    void nodesGone();
    // Nodes were taken from the end of the drawing (a placement undone, the cross redone): where
    // the analysed nodes are no longer all there, as after the cross.
    void nodesRemoved();
    // The window closes: the watch and the matrix are windows of their own and go with it.
    void closeWindows();

    // The route of a pair of the last analysis on the panel, as a hop count's hover shows it.
    void showPairRoute(int32_t start, int32_t target);
    // The window that replays the pair's search, with its marks on the panel, made but not shown
    // (nullptr when there is no analysis of the nodes shown).
    SearchWatch *watchPair(int32_t start, int32_t target);
    // Opens the window that replays the search from start to target, in place of any other.
    void watchSearch(int32_t start, int32_t target);
    void closeWatchedSearch();

    // The last analysis's matrix, or its detours, saved as a picture; false, with a line in
    // error, when it cannot be, or when there is no analysis.
    bool saveMatrixPicture(const QString &path, bool detours, QString &error) const;
    MatrixWindow *matrixWindow() const { return matrix_; }
    // The window of the last analysis's matrix, in place of any other.
    void showMatrix();

signals:
    // There is an analysis whose matrix can be shown, or there is none any more.
    void matrixAvailable(bool available);

private:
    // The route behind the hop count under the pointer, on the panel; none for an empty route.
    void showHoveredRoute(const std::vector<int32_t> &route);
    bool openWatch(int32_t start, int32_t target); // watchSearch without showing the window
    // The picture of the last analysis's matrix; detours, when asked for, are put in
    // detourMatrix, which the picture then refers to.
    MatrixPicture matrixPicture(bool detours, graph::HopMatrix &detourMatrix) const;

    const graph::NodeList &nodes_;
    ResultList &list_;
    RouteOverlay &overlay_;
    QWidget &window_;
    // The nodes of the last analysis are still there to draw its routes between.
    bool analysedNodesShown_ = false;
    size_t analysedCount_ = 0; // the nodes of the last analysis
    std::shared_ptr<AnalysedRoutes> analysedRoutes_;
    std::shared_ptr<const graph::HopMatrix> analysedHops_;
    QPointer<SearchWatch> watch_;
    QPointer<MatrixWindow> matrix_;
};

} // namespace ui
