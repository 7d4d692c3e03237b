/*
 * Holds the results of the last analysis and keeps three views in step with them: the route on the
 * panel, the window that replays one search, and the matrix window. analysed() stores new routes
 * and hop counts, and signals from the list and the matrix window come back here to pick what is
 * shown. Routes and marks are placed by looking node numbers up in the live nodes_, so they depend
 * on analysedNodesShown_; the matrix does not.
 */
#include "ui/analysis_views.h"

#include "graph/detours.h"
#include "ui/analysed_routes.h"
#include "ui/matrix_window.h"
#include "ui/result_list.h"
#include "ui/route_overlay.h"
#include "ui/search_watch.h"

#include <QPoint>
#include <QVector>
#include <QWidget>

#include <utility>

namespace ui {

AnalysisViews::AnalysisViews(
    const graph::NodeList &nodes, ResultList &list, RouteOverlay &overlay, QWidget &window)
    : QObject(&window)
    , nodes_(nodes)
    , list_(list)
    , overlay_(overlay)
    , window_(window)
{
    connect(&list_, &ResultList::hoveredRouteChanged, this, &AnalysisViews::showHoveredRoute);
    connect(&list_, &ResultList::searchRequested, this, &AnalysisViews::watchSearch);
}

AnalysisViews::~AnalysisViews() = default;

void AnalysisViews::analysed(
    const graph::ResultTable &table, graph::HopMatrix hops, std::vector<QString> names)
{
    // The watch replays a search of the old analysis, so it goes before the routes are replaced.
    closeWatchedSearch();
    list_.setTable(table);
    analysedRoutes_ = std::make_shared<AnalysedRoutes>(nodes_, std::move(names));
    list_.setRoutes(analysedRoutes_);
    analysedNodesShown_ = true;
    analysedCount_ = nodes_.size();
    analysedHops_ = std::make_shared<const graph::HopMatrix>(std::move(hops));
    emit matrixAvailable(true);
    if (matrix_)
        showMatrix(); // the new analysis in place of the old
}

void AnalysisViews::clearEntries()
{
    closeWatchedSearch();
    list_.removeAllRows();
    // The matrix goes with the table it is a picture of.
    analysedHops_.reset();
    emit matrixAvailable(false);
    if (matrix_)
        matrix_->close();
}

void AnalysisViews::nodesGone()
{
    analysedNodesShown_ = false;
    closeWatchedSearch();
    overlay_.clearRoute();
}

void AnalysisViews::nodesRemoved()
{
    // Only a loss among the analysed nodes counts. With 10 analysed, going from 12 nodes to 11
    // keeps the routes, while going to 9 drops them.
    if (analysedNodesShown_ && nodes_.size() < analysedCount_)
        nodesGone();
}

void AnalysisViews::closeWindows()
{
    closeWatchedSearch();
    if (matrix_)
        matrix_->close();
}

void AnalysisViews::showHoveredRoute(const std::vector<int32_t> &route)
{
    // The flag is tested before nodes_ is indexed, because a route's numbers may lie past the end
    // of a list that has shrunk.
    if (route.empty() || !analysedNodesShown_) {
        overlay_.clearRoute();
        return;
    }
    // Between the nodes' centres where they are now.
    QVector<QPoint> centres;
    for (const int32_t n : route)
        centres << QPoint(nodes_[n]->CentreX, nodes_[n]->CentreY);
    overlay_.showRoute(std::move(centres));
}

void AnalysisViews::showPairRoute(int32_t start, int32_t target)
{
    // Before the first analysis an empty route stands in, which clears the panel.
    showHoveredRoute(
        analysedRoutes_ ? analysedRoutes_->route(start, target) : std::vector<int32_t>());
}

SearchWatch *AnalysisViews::watchPair(int32_t start, int32_t target)
{
    return openWatch(start, target) ? watch_.data() : nullptr;
}

void AnalysisViews::watchSearch(int32_t start, int32_t target)
{
    if (!openWatch(start, target))
        return;
    watch_->show();
    watch_->activateWindow(); // its keys work at once
}

bool AnalysisViews::openWatch(int32_t start, int32_t target)
{
    closeWatchedSearch();
    // Without the analysed nodes there is nothing to mark the search on.
    if (!analysedRoutes_ || !analysedNodesShown_)
        return false;
    // The watch gets a search of its own, so stepping it leaves the one behind route() alone. Its
    // lookup reads nodes_ at the time of each call, which is why nodesGone() has to close the
    // watch.
    watch_ = new SearchWatch(
        analysedRoutes_->search(), start, target,
        [this](int32_t n) { return QPoint(nodes_[n]->CentreX, nodes_[n]->CentreY); }, &window_,
        analysedRoutes_->names());
    connect(watch_, &SearchWatch::marksChanged, &overlay_, &RouteOverlay::showMarks);
    // Closed by its own close box; closeWatchedSearch() cuts these ties first, since a window
    // closed for another is deleted only after the other has drawn its marks.
    connect(watch_, &QObject::destroyed, &overlay_, &RouteOverlay::clearMarks);
    // Marks that the watch made before it was connected reached no slot, so the first ones are
    // handed over here.
    overlay_.showMarks(watch_->marks());
    return true;
}

void AnalysisViews::closeWatchedSearch()
{
    if (!watch_)
        return;
    disconnect(watch_, nullptr, &overlay_, nullptr);
    // With the ties cut, the window's destruction no longer clears the marks, so it is done here.
    overlay_.clearMarks();
    watch_->close();
}

MatrixPicture AnalysisViews::matrixPicture(bool detours, graph::HopMatrix &detourMatrix) const
{
    if (!analysedHops_)
        return {};
    // analysedRoutes_ needs no check: analysed() sets it along with analysedHops_, and only the
    // hop counts are ever reset.
    if (detours)
        detourMatrix = graph::DetourMatrix(analysedRoutes_->search(), *analysedHops_);
    // The picture holds plain pointers to the stored matrix and to the caller's detourMatrix, so
    // both must outlive it.
    return { analysedHops_.get(), detours ? &detourMatrix : nullptr, detours };
}

bool AnalysisViews::saveMatrixPicture(const QString &path, bool detours, QString &error) const
{
    graph::HopMatrix detourMatrix;
    const MatrixPicture picture = matrixPicture(detours, detourMatrix);
    return picture.Hops && SaveMatrixPicture(path, picture, error);
}

void AnalysisViews::showMatrix()
{
    if (!analysedHops_)
        return;
    // Position and detour choice are read before close(), after which the old window may no longer
    // exist.
    const QPoint at = matrix_ ? matrix_->pos() : QPoint();
    const bool detours = matrix_ && matrix_->showsDetours();
    if (matrix_)
        matrix_->close();
    graph::HopMatrix detourMatrix;
    // Called only to fill detourMatrix, which then moves into the window; the returned picture is
    // not used.
    matrixPicture(true, detourMatrix);
    matrix_ = new MatrixWindow(*analysedHops_, std::move(detourMatrix), &window_);
    connect(matrix_, &MatrixWindow::searchRequested, this, &AnalysisViews::watchSearch);
    if (!at.isNull()) {
        matrix_->move(at);
        matrix_->setShowDetours(detours);
    }
    matrix_->show();
}

} // namespace ui
