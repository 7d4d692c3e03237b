// The window's side of the work: an analysis from the click on "fP" to the table on screen,
// next to the core analysis alone, also on a connected 1000-node network on every core; a large
// table appearing; a pointer move of a drag with hundreds of nodes and links; a 2000-node network
// opened from a file; a 2000-node network placed, dragged and analysed; and the cross on a
// 5000-node drawing undone and redone. Runs on Qt's offscreen platform unless QT_QPA_PLATFORM
// says otherwise.

#include "graph/hop_matrix.h"
#include "graph/reachability.h"
#include "network/random_networks.h"
#include "terrain/Cell.h"
#include "ui/cell_grid.h"
#include "ui/main_window.h"
#include "ui/matrix_picture.h"
#include "ui/node_control.h"
#include "ui/node_layer.h"
#include "ui/result_list.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>

namespace {

// The window holding the same network as the generator, its nodes placed as clicks would.
std::unique_ptr<TForm1> windowWith(const graph::NodeList &network)
{
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qFatal("the window was not shown");
    for (const auto &node : network) {
        form->cellGrid().PointerX = node->CentreX;
        form->cellGrid().PointerY = node->CentreY;
        form->CreateNodeAtPointer();
    }
    for (size_t i = 0; i < network.size(); ++i)
        form->Nodes[i]->Links = network[i]->Links;
    form->DrawEdges();
    QCoreApplication::processEvents();
    return form;
}

// Everything the click causes, up to the window having painted what changed.
void clickFindPath(TForm1 &form)
{
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
        form.TB_findPath->mapTo(&form, form.TB_findPath->rect().center()));
    QCoreApplication::processEvents();
}

void BM_WindowAnalysis(benchmark::State &state)
{
    auto form = windowWith(network::BenchmarkNetwork(static_cast<int32_t>(state.range(0))));
    for (auto _ : state)
        clickFindPath(*form);
}

void BM_CoreAnalysis(benchmark::State &state)
{
    graph::NodeList nodes = network::BenchmarkNetwork(static_cast<int32_t>(state.range(0)));
    graph::SearchPair search;
    graph::AnalysisDisplay display;
    for (auto _ : state)
        benchmark::DoNotOptimize(graph::AnalyseReachability(nodes, search, display));
}

// A connected network, where every search runs: the click with the window's threads (one per
// core) and its progress dialog, against the analyser's core on one thread and on every core.
void BM_WindowAnalysisConnected(benchmark::State &state)
{
    auto form
        = windowWith(network::ConnectedBenchmarkNetwork(static_cast<int32_t>(state.range(0))));
    for (auto _ : state)
        clickFindPath(*form);
}

void BM_AnalyserConnected(benchmark::State &state)
{
    graph::NodeList nodes
        = network::ConnectedBenchmarkNetwork(static_cast<int32_t>(state.range(0)));
    graph::SearchPair search;
    graph::AnalysisDisplay display;
    graph::AnalysisOptions options;
    options.Jobs = static_cast<int>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(graph::AnalyseReachability(nodes, search, display, options));
}

void BM_TableAppears(benchmark::State &state)
{
    graph::NodeList nodes = network::BenchmarkNetwork(static_cast<int32_t>(state.range(0)));
    graph::SearchPair search;
    graph::AnalysisDisplay display;
    const graph::ResultTable table = graph::AnalyseReachability(nodes, search, display);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        qFatal("the window was not shown");
    for (auto _ : state) {
        form.DataView->setTable(table);
        QCoreApplication::processEvents();
    }
}

// One pointer move of a plain drag: the links redrawn, the node moved, what changed painted.
void BM_DragMove(benchmark::State &state)
{
    const auto count = static_cast<int32_t>(state.range(0));
    graph::NodeList network = network::BenchmarkNetwork(count);
    // Three links per node: a drag's cost lies in the number of lines it redraws.
    std::mt19937 random(network::kBenchmarkSeed);
    while (true) {
        size_t ends = 0;
        for (const auto &node : network)
            ends += node->Links.size();
        if (ends >= static_cast<size_t>(count) * 3 * 2)
            break;
        const int32_t a = static_cast<int32_t>(random() % count);
        const int32_t b = (a + 1 + static_cast<int32_t>(random() % 5)) % count;
        graph::Connect(network, a, b);
    }
    auto form = windowWith(network);
    QWindow *win = form->windowHandle();
    const graph::TNode &dragged = *form->Nodes[0];
    const QPoint start
        = form->panelClient()->mapTo(form.get(), QPoint(dragged.CentreX, dragged.CentreY));
    QTest::mouseMove(win, start);
    QTest::mousePress(win, Qt::LeftButton, {}, start);
    int step = 0;
    for (auto _ : state) {
        ++step;
        QTest::mouseMove(win, start + QPoint(step % 2 ? 3 : 0, 0));
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(win, Qt::LeftButton, {}, start);
}

// Spots of the panel at least 12 pixels from every node's centre and as far from each other,
// where a click lands on a cell (not on a node or a label), so each makes a node.
std::vector<QPoint> freeSpotsOf(const TForm1 &form)
{
    std::vector<QPoint> spots;
    const QSize panel = form.panelClient()->size();
    auto farFrom = [](QPoint a, int x, int y) {
        return (a.x() - x) * (a.x() - x) + (a.y() - y) * (a.y() - y) >= 12 * 12;
    };
    for (int y = 2; y + 2 < panel.height(); y += 2)
        for (int x = 2; x + 2 < panel.width(); x += 2) {
            bool free = true;
            for (const auto &node : form.Nodes)
                free = free && farFrom({ node->CentreX, node->CentreY }, x, y);
            for (const QPoint &spot : spots)
                free = free && farFrom(spot, x, y);
            free = free && qobject_cast<TCell *>(form.panelClient()->childAt(x, y)) != nullptr;
            if (free)
                spots.push_back({ x, y });
        }
    return spots;
}

void clickAt(TForm1 &form, QPoint panelPoint)
{
    const QPoint at = form.panelClient()->mapTo(&form, panelPoint);
    QTest::mouseMove(form.windowHandle(), at);
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

// A left click on a free spot of the panel between the nodes: the new node created and painted.
void BM_PlaceNode(benchmark::State &state)
{
    auto form = windowWith(network::BenchmarkNetwork(static_cast<int32_t>(state.range(0))));
    const std::vector<QPoint> freeSpots = freeSpotsOf(*form);
    const size_t nodesBefore = form->Nodes.size();
    size_t next = 0;
    for (auto _ : state) {
        if (next == freeSpots.size()) {
            state.SkipWithError("no free spot left on the panel");
            break;
        }
        clickAt(*form, freeSpots[next++]);
    }
    if (form->Nodes.size() != nodesBefore + next)
        state.SkipWithError("a click on a free spot did not make a node");
    state.counters["free_spots"] = static_cast<double>(freeSpots.size());
}

double millisecondsOf(const std::function<void()> &work)
{
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
        .count();
}

// A large window analysed once, from the click on "fP" to the painted table; afterwards, with
// every node labelled, a node is still placed by a click and dragged by the pointer.
void BM_ScaleWindow(benchmark::State &state)
{
    const auto count = static_cast<int32_t>(state.range(0));
    auto form = windowWith(network::BenchmarkNetwork(count));
    for (auto _ : state)
        clickFindPath(*form);
    if (form->DataView->model()->rowCount() != count + 1) {
        state.SkipWithError("the analysis did not fill the table");
        return;
    }
    const std::vector<QPoint> freeSpots = freeSpotsOf(*form);
    if (freeSpots.empty()) {
        state.SkipWithError("no free spot on the panel");
        return;
    }
    state.counters["place_ms"] = millisecondsOf([&] { clickAt(*form, freeSpots[0]); });
    if (form->Nodes.size() != static_cast<size_t>(count) + 1) {
        state.SkipWithError("after the analysis a click on a free spot made no node");
        return;
    }
    // A node whose centre no later node covers, so that the press lands on it.
    const std::vector<ui::NodeControl *> &controls = form->nodeLayer().controls();
    auto uncovered
        = std::find_if(controls.begin(), controls.end(), [&](const ui::NodeControl *control) {
              const graph::TNode &node = control->Node();
              return form->panelClient()->childAt(node.CentreX, node.CentreY) == control;
          });
    if (uncovered == controls.end()) {
        state.SkipWithError("no node shows its centre");
        return;
    }
    QWindow *win = form->windowHandle();
    const graph::TNode &dragged = (*uncovered)->Node();
    const QPoint from = QPoint(dragged.CentreX, dragged.CentreY);
    const QPoint start = form->panelClient()->mapTo(form.get(), from);
    QTest::mouseMove(win, start);
    QTest::mousePress(win, Qt::LeftButton, {}, start);
    state.counters["drag_move_ms"] = millisecondsOf([&] {
        QTest::mouseMove(win, start + QPoint(3, 0));
        QCoreApplication::processEvents();
    });
    QTest::mouseRelease(win, Qt::LeftButton, {}, start + QPoint(3, 0));
    if (QPoint(dragged.CentreX, dragged.CentreY) != from + QPoint(3, 0))
        state.SkipWithError("after the analysis a drag did not move the node");
}

// Opening a saved file: reading and checking it, the old drawing cleared, the nodes and links
// made and drawn, up to the window having painted them.
void BM_OpenNetworkFile(benchmark::State &state)
{
    const QString path = QDir::temp().filePath(QStringLiteral("velmora-open-bench.json"));
    {
        auto drawn = windowWith(network::BenchmarkNetwork(static_cast<int32_t>(state.range(0))));
        if (!drawn->SaveNetworkFile(path))
            return state.SkipWithError("the network could not be saved");
    }
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return state.SkipWithError("the window was not shown");
    for (auto _ : state) {
        if (!form.OpenNetworkFile(path))
            return state.SkipWithError("the saved network did not open");
        QCoreApplication::processEvents();
    }
    QFile::remove(path);
}

// The matrix picture of N nodes, or its detours, painted whole as the window and a saved PNG
// paint it. The painting does not depend on how the counts came about, so they are made up,
// some pairs without a route among them, rather than analysed for minutes.
void BM_MatrixPicture(benchmark::State &state)
{
    const auto count = static_cast<int32_t>(state.range(0));
    graph::HopMatrix hops { count, 0, count, std::vector<int32_t>(size_t(count) * count) };
    graph::HopMatrix detours = hops;
    for (int32_t s = 0; s < count; ++s) {
        for (int32_t t = 0; t < count; ++t) {
            const size_t pair = size_t(s) * count + t;
            hops.Hops[pair] = s == t || (s + t) % 97 == 0 ? 0 : 1 + (s * 7 + t * 13) % 40;
            detours.Hops[pair] = hops.Hops[pair] == 0 ? 0 : (s ^ t) % 5;
        }
    }
    for (auto _ : state) {
        const QImage picture = ui::MatrixImage({ &hops, &detours, state.range(1) != 0 });
        benchmark::DoNotOptimize(picture.constBits());
    }
}

// The cross on a large drawing taken back by Ctrl+Z and done again by Ctrl+Shift+Z, each up to
// the window having painted it: every node's control, kept hidden by the step, shown again or
// hidden.
void BM_UndoCross(benchmark::State &state)
{
    auto form = windowWith(network::BenchmarkNetwork(static_cast<int32_t>(state.range(0))));
    const size_t nodes = form->Nodes.size();
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
        form->ToolButton1->mapTo(form.get(), form->ToolButton1->rect().center()));
    if (!form->Nodes.empty())
        return state.SkipWithError("the cross left nodes");
    double undo = 0, redo = 0;
    for (auto _ : state) {
        undo += millisecondsOf([&] {
            QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
            QCoreApplication::processEvents();
        });
        if (form->Nodes.size() != nodes)
            return state.SkipWithError("undo did not bring the nodes back");
        redo += millisecondsOf([&] {
            QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCoreApplication::processEvents();
        });
        if (!form->Nodes.empty())
            return state.SkipWithError("redo did not clear the drawing");
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["undo_ms"] = undo / runs;
    state.counters["redo_ms"] = redo / runs;
}

BENCHMARK(BM_WindowAnalysis)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreAnalysis)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowAnalysisConnected)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_AnalyserConnected)
    ->Args({ 1000, 1 })
    ->Args({ 1000, 2 })
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_TableAppears)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragMove)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenNetworkFile)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixPicture)->Args({ 2000, 0 })->Args({ 2000, 1 })->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceNode)->Arg(2000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoCross)->Arg(5000)->Iterations(10)->Unit(benchmark::kMillisecond);
// A 2000-node window: the analysis of 4 million searches once, then a click and a drag.
BENCHMARK(BM_ScaleWindow)
    ->Name("BM_Scale_Window")
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
