// The window's side of the work: an analysis from the click on "fP" to the table on screen,
// next to the core analysis alone; a large table appearing; a pointer move of a drag with
// hundreds of nodes and links; and a 2000-node network placed, dragged and analysed.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "graph/reachability.h"
#include "graph/tests/random_networks.h"
#include "ui/main_window.h"
#include "ui/node_control.h"
#include "ui/result_list.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int32_t kNearest = 3;
constexpr uint32_t kSeed = 2024;

// The window holding the same network as the generator, its nodes placed as clicks would.
std::unique_ptr<TForm1> windowWith(const graph::NodeList &network)
{
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qFatal("the window was not shown");
    for (const auto &node : network) {
        form->Module.PointerX = node->CentreX;
        form->Module.PointerY = node->CentreY;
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
    auto form = windowWith(graph::testing::RandomGeometricNetwork(
        static_cast<int32_t>(state.range(0)), kNearest, kSeed));
    for (auto _ : state)
        clickFindPath(*form);
}

void BM_CoreAnalysis(benchmark::State &state)
{
    graph::NodeList nodes = graph::testing::RandomGeometricNetwork(
        static_cast<int32_t>(state.range(0)), kNearest, kSeed);
    graph::SearchState search;
    graph::AnalysisDisplay display;
    for (auto _ : state)
        benchmark::DoNotOptimize(graph::AnalyseReachability(nodes, search, display));
}

void BM_TableAppears(benchmark::State &state)
{
    graph::NodeList nodes = graph::testing::RandomGeometricNetwork(
        static_cast<int32_t>(state.range(0)), kNearest, kSeed);
    graph::SearchState search;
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
    graph::NodeList network = graph::testing::RandomGeometricNetwork(count, kNearest, kSeed);
    // Three links per node: a drag's cost lies in the number of lines it redraws.
    std::mt19937 random(kSeed);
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

// A left click on a free spot of the panel between the nodes: the new node created and painted.
void BM_PlaceNode(benchmark::State &state)
{
    auto form = windowWith(graph::testing::RandomGeometricNetwork(
        static_cast<int32_t>(state.range(0)), kNearest, kSeed));
    // Spots at least 12 pixels from every node's centre, off every disc, and as far from each
    // other, so that every click lands on the panel's cells rather than on a node.
    std::vector<QPoint> freeSpots;
    const QSize panel = form->panelClient()->size();
    auto farFrom = [](QPoint a, int x, int y) {
        return (a.x() - x) * (a.x() - x) + (a.y() - y) * (a.y() - y) >= 12 * 12;
    };
    for (int y = 2; y + 2 < panel.height(); y += 2)
        for (int x = 2; x + 2 < panel.width(); x += 2) {
            bool free = true;
            for (const auto &node : form->Nodes)
                free = free && farFrom({ node->CentreX, node->CentreY }, x, y);
            for (const QPoint &spot : freeSpots)
                free = free && farFrom(spot, x, y);
            if (free)
                freeSpots.push_back({ x, y });
        }
    QWindow *win = form->windowHandle();
    const size_t nodesBefore = form->Nodes.size();
    size_t next = 0;
    for (auto _ : state) {
        if (next == freeSpots.size()) {
            state.SkipWithError("no free spot left on the panel");
            break;
        }
        const QPoint at = form->panelClient()->mapTo(form.get(), freeSpots[next++]);
        QTest::mouseMove(win, at);
        QTest::mouseClick(win, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    if (form->Nodes.size() != nodesBefore + next)
        state.SkipWithError("a click on a free spot did not make a node");
    state.counters["free_spots"] = static_cast<double>(freeSpots.size());
}

BENCHMARK(BM_WindowAnalysis)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreAnalysis)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableAppears)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragMove)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceNode)->Arg(2000)->Iterations(10)->Unit(benchmark::kMillisecond);
// A 2000-node window: the analysis of 4 million searches once.
BENCHMARK(BM_WindowAnalysis)
    ->Name("BM_Scale_WindowAnalysis")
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
