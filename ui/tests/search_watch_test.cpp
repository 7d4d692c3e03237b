// The window that replays one search of the analysis pass by pass: opened by a double click on a
// hop count, its open list and status after every pass, its keys and buttons, and its marks on
// the drawing.

#include "ui/main_window.h"

#include "graph/list_sort.h"
#include "graph/reference/step_by_step_search.h"
#include "ui/edge_image.h"
#include "ui/route_overlay.h"
#include "ui/search_watch.h"

#include "form_fixture.h"
#include "terrain/tests/offscreen_main.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace fixture;

namespace {

const QColor kGrey(128, 128, 128);
const QColor kBlue(0, 90, 255);
const QColor kOrange(255, 140, 0);

// S, A, C and T in a line, B off it: the search goes along the line in 3 hops, though S - B - T
// has 2.
const QList<QPoint> kDetourCentres { { 100, 200 }, { 200, 200 }, { 300, 200 }, { 400, 200 },
    { 250, 330 } };
const QList<QPoint> kDetourLinks { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 0, 4 }, { 4, 3 } };

// S with A and B symmetric to the line to T: A and B tie at TotalCost 162, and the list's
// quicksort leaves B before A, so A is expanded next.
const QList<QPoint> kTieCentres { { 100, 100 }, { 100, 50 }, { 100, 150 }, { 200, 100 } };
const QList<QPoint> kTieLinks { { 0, 1 }, { 0, 2 }, { 1, 3 }, { 2, 3 } };

struct WatchForm : Form
{
    void analysed(const QList<QPoint> &centres, const QList<QPoint> &links)
    {
        for (const QPoint &c : centres)
            addNode(c.x(), c.y());
        for (const QPoint &l : links)
            graph::Connect(w.Nodes, l.x(), l.y());
        w.DrawEdges();
        analyse();
        moveTo(kPark);
    }

    QPoint tableCell(int row, int column) const
    {
        const QRect cell = w.DataView->visualRect(w.DataView->model()->index(row, column));
        return w.DataView->viewport()->mapTo(&w, cell.center());
    }

    ui::SearchWatch *watch() const { return w.findChild<ui::SearchWatch *>(); }

    // Double-clicks the hop count, then parks the pointer, so that no route under it is drawn.
    ui::SearchWatch *open(int start, int target)
    {
        const QPoint at = tableCell(start, target + 1);
        moveTo(at);
        QTest::mouseDClick(win, Qt::LeftButton, {}, at);
        moveTo(kPark);
        return watch();
    }

    // The open list as the window shows it: "node:PathCost:Estimate:TotalCost" per row.
    QStringList shownList() const
    {
        QStringList rows;
        const QTableWidget *table = watch()->openListTable();
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << table->item(r, c)->text();
            rows << cells.join(':');
        }
        return rows;
    }

    // The open list as "node:TotalCost" per row, the trace's form.
    QStringList shownCosts() const
    {
        QStringList rows;
        for (const QString &row : shownList())
            rows << row.section(':', 0, 0) + ':' + row.section(':', 3, 3);
        return rows;
    }

    const ui::SearchMarks &marks() const { return w.findChild<ui::RouteOverlay *>()->marks(); }

    QPushButton *playButton() const
    {
        for (QPushButton *button : watch()->findChildren<QPushButton *>())
            if (button->text() == "Abspielen" || button->text() == "Anhalten")
                return button;
        return nullptr;
    }

    QColor panelPixel(QPoint panel) { return shownAt(fromPanel(panel)); }
};

// The open list of the step-by-step search after each pass, in the window's form.
QList<QStringList> referencePasses(graph::NodeList &nodes, int start, int target)
{
    graph::reference::SearchState state;
    state.SearchStart = nodes[start].get();
    state.SearchTarget = nodes[target].get();
    graph::reference::ResetSearch(state, nodes);
    state.OpenList.push_back(state.SearchStart);
    auto shown = [&] {
        QStringList rows;
        for (const graph::TNode *n : state.OpenList)
            rows << QStringLiteral("%1:%2:%3:%4")
                        .arg(n->Number)
                        .arg(n->PathCost)
                        .arg(n->Estimate)
                        .arg(n->TotalCost);
        return rows;
    };
    QList<QStringList> passes { shown() };
    while (!state.OpenList.empty() && !state.TargetFound) {
        graph::TNode *p = state.OpenList.back();
        p->Closed = true;
        graph::reference::ExpandNode(state, nodes, *p);
        graph::ListSort(state.OpenList, graph::reference::CompareByTotalCost);
        state.OpenList.erase(std::find(state.OpenList.begin(), state.OpenList.end(), p));
        passes << shown();
    }
    return passes;
}

} // namespace

class SearchWatchTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().size() <= 1); }

    void aDoubleClickOnAHopCountOpensItsSearch_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("title"); // empty: nothing opens
        QTest::newRow("hop count") << 0 << 4 << QString::fromUtf8("Suche 0 → 3");
        QTest::newRow("unreachable is a count too") << 3 << 1 << QString::fromUtf8("Suche 3 → 0");
        QTest::newRow("diagonal") << 1 << 2 << "";
        QTest::newRow("Summe") << 0 << 6 << "";
        QTest::newRow("dLänge") << 0 << 7 << "";
        QTest::newRow("totals row") << 5 << 2 << "";
    }

    void aDoubleClickOnAHopCountOpensItsSearch()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, title);
        WatchForm f;
        QVERIFY(f.show());
        f.analysed(kDetourCentres, kDetourLinks);
        const QPoint at = f.tableCell(row, column);
        f.moveTo(at);
        QTest::mouseDClick(f.win, Qt::LeftButton, {}, at);
        QCOMPARE(f.watch() ? f.watch()->windowTitle() : QString(), title);
        if (f.watch())
            f.watch()->close();
    }

    // Every pass shows the open list the step-by-step search holds, in its order, with its
    // costs; on the tie network B stays before A, and A, the last entry, is next.
    void everyPassShowsTheStepByStepSearchsOpenList()
    {
        WatchForm f;
        QVERIFY(f.show());
        f.analysed(kTieCentres, kTieLinks);
        ui::SearchWatch *watch = f.open(0, 3);
        QVERIFY(watch);
        const QList<QStringList> expected = referencePasses(f.w.Nodes, 0, 3);
        QCOMPARE(watch->iterationCount(), expected.size() - 1);
        for (int pass = 0; pass < expected.size(); ++pass) {
            QCOMPARE(watch->iteration(), pass);
            QCOMPARE(f.shownList(), expected[pass]);
            if (pass + 1 < expected.size())
                QTest::keyClick(watch, Qt::Key_Right);
        }
        QCOMPARE(expected[1], QStringList({ "2:50:112:162", "1:50:112:162" }));
        watch->close();
    }

    // The window and the analyser's --trace, run on the drawing saved to a file, show the same
    // numbers: after each pass the window's list is the trace's sorted list less the expanded
    // node, its last row the node the next pass expands, and the end the trace's route.
    void everyPassIsTheAnalysersTraceLineForLine()
    {
        WatchForm f;
        QVERIFY(f.show());
        f.analysed(kTieCentres, kTieLinks);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tie.json"));
        QVERIFY(f.w.SaveNetworkFile(path));
        QProcess analyser;
        analyser.start(QStringLiteral(VELMORA_ANALYZE), { "--trace", "0", "3", path });
        QVERIFY(analyser.waitForFinished());
        QCOMPARE(analyser.exitCode(), 0);
        QStringList lines = QString::fromUtf8(analyser.readAllStandardOutput()).split('\n');
        QCOMPARE(lines.takeLast(), QString());
        const QStringList route = lines.takeLast().split(' ');
        QCOMPARE(route.first(), QString("route"));
        QCOMPARE(lines.size() % 3, 0);

        ui::SearchWatch *watch = f.open(0, 3);
        QVERIFY(watch);
        QCOMPARE(watch->iterationCount(), lines.size() / 3);
        QCOMPARE(f.shownCosts(), QStringList({ "0:0" }));
        for (int pass = 0; pass < watch->iterationCount(); ++pass) {
            const QStringList expand = lines[3 * pass].split(' ');
            QStringList after = lines[3 * pass + 2].split(' ');
            QCOMPARE(expand.first(), QString("expand"));
            QCOMPARE(after.takeFirst(), QString("after"));
            QCOMPARE(f.shownCosts().last(), expand[1]); // the next to expand, marked
            after.removeOne(expand[1]);
            QTest::keyClick(watch, Qt::Key_Right);
            QCOMPARE(f.shownCosts(), after);
        }
        QVector<QPoint> routeCentres;
        for (const QString &n : route.mid(1))
            routeCentres << kTieCentres[n.toInt()];
        QCOMPARE(f.marks().Route, routeCentres);
        QVERIFY(lines.join('\n').contains("162 1:162")); // the tie the route turns on
        watch->close();
    }

    void stepsBackAndForthKeysAndButtons()
    {
        WatchForm f;
        QVERIFY(f.show());
        f.analysed(kDetourCentres, kDetourLinks);
        ui::SearchWatch *watch = f.open(0, 3);
        QVERIFY(watch);
        QTest::keyClick(watch, Qt::Key_Right);
        QTest::keyClick(watch, Qt::Key_Right);
        const QStringList second = f.shownList();
        const ui::SearchMarks marks = f.marks();
        QTest::keyClick(watch, Qt::Key_Left);
        QCOMPARE(watch->iteration(), 1);
        for (QPushButton *button : watch->findChildren<QPushButton *>())
            if (button->text() == "Schritt")
                button->click();
        QCOMPARE(watch->iteration(), 2);
        QCOMPARE(f.shownList(), second);
        QCOMPARE(f.marks().Rings.size(), marks.Rings.size());
        QCOMPARE(f.marks().Predecessors, marks.Predecessors);

        QTest::keyClick(watch, Qt::Key_End);
        QCOMPARE(watch->iteration(), watch->iterationCount());
        QCOMPARE(watch->statusLine()->text(),
            QString::fromUtf8("Iteration 3 von 3 – Gefunden: 3 Sprünge – Kürzeste Route: 2 "
                              "Sprünge (Umweg 1)"));
        HeldTimer beat(watch->playTimer());
        QTest::keyClick(watch, Qt::Key_Space);
        QVERIFY(watch->playing());
        QCOMPARE(watch->iteration(), 0); // played again from the start
        for (int pass = 1; pass <= watch->iterationCount(); ++pass) {
            QVERIFY(beat.fire());
            QCOMPARE(watch->iteration(), pass);
        }
        QVERIFY(!watch->playing()); // stopped by itself at the end
        QCOMPARE(f.playButton()->text(), QString("Abspielen"));
        watch->close();
    }

    // Each beat of "Abspielen" makes one pass, at the pace the slider sets, also when it is
    // moved while playing; Space pauses and plays on from where it stopped.
    void playGoesAtTheSlidersPaceAndPauses_data()
    {
        QTest::addColumn<int>("pace"); // passes a second; 0: the slider left as it opens
        QTest::addColumn<int>("interval"); // ms between passes
        QTest::newRow("as it opens") << 0 << 250;
        QTest::newRow("slowest") << 1 << 1000;
        QTest::newRow("fastest") << 20 << 50;
    }

    void playGoesAtTheSlidersPaceAndPauses()
    {
        QFETCH(int, pace);
        QFETCH(int, interval);
        WatchForm f;
        QVERIFY(f.show());
        f.analysed(kDetourCentres, kDetourLinks);
        ui::SearchWatch *watch = f.open(0, 3);
        QVERIFY(watch);
        QSlider *slider = watch->findChild<QSlider *>();
        QVERIFY(slider);
        if (pace > 0)
            slider->setValue(pace);
        HeldTimer beat(watch->playTimer());
        QTest::keyClick(watch, Qt::Key_Space);
        QVERIFY(watch->playing());
        QCOMPARE(f.playButton()->text(), QString("Anhalten"));
        QCOMPARE(watch->playTimer()->interval(), interval);
        QVERIFY(beat.fire());
        QCOMPARE(watch->iteration(), 1);

        QTest::keyClick(watch, Qt::Key_Space);
        QVERIFY(!watch->playing());
        QCOMPARE(f.playButton()->text(), QString("Abspielen"));
        QVERIFY(!beat.fire());
        QCOMPARE(watch->iteration(), 1);

        QTest::keyClick(watch, Qt::Key_Space);
        QCOMPARE(watch->iteration(), 1); // on from the pass it paused at
        slider->setValue(pace == 20 ? 1 : 20);
        QVERIFY(watch->playing());
        QCOMPARE(watch->playTimer()->interval(), pace == 20 ? 1000 : 50);
        QVERIFY(beat.fire());
        QCOMPARE(watch->iteration(), 2);
        watch->close();
    }

    void theMarksShowWhatTheSearchReachedAndGoWithTheWindow()
    {
        WatchForm f;
        QVERIFY(f.show());
        f.analysed(kDetourCentres, kDetourLinks);
        const QImage edges = f.w.EdgeLayer->bitmap();
        ui::SearchWatch *watch = f.open(0, 3);
        QVERIFY(watch);
        QTest::keyClick(watch, Qt::Key_Right);
        // Node 0 expanded, 1 and 4 on the list, 1 next: rings 13 pixels from the centres.
        QCOMPARE(f.panelPixel(QPoint(100, 187)), kGrey);
        QCOMPARE(f.panelPixel(QPoint(250, 317)), kBlue);
        QCOMPARE(f.panelPixel(QPoint(200, 187)), kOrange);
        QCOMPARE(f.panelPixel(QPoint(300, 187)), f.panelPixel(QPoint(300, 180))); // not reached
        QCOMPARE(f.w.EdgeLayer->bitmap(), edges);

        QTest::keyClick(watch, Qt::Key_End);
        // The route along the line in orange, the fewest hops through 4 dashed beside it.
        QCOMPARE(f.marks().Route.size(), 4);
        QCOMPARE(f.marks().FewestHops.size(), 2);
        QCOMPARE(f.panelPixel(QPoint(250, 200)), kOrange);
        // The marks take no clicks: one on the dashed line places a node, as anywhere else.
        f.click(f.fromPanel(QPoint(175, 265)));
        QCOMPARE(f.w.Nodes.size(), size_t(6));
        QCOMPARE(f.w.Nodes[5]->CentreX, 175);
        QVERIFY(f.watch());

        watch->close();
        QTRY_VERIFY(!f.watch());
        QVERIFY(f.marks().empty());
        QCOMPARE(f.panelPixel(QPoint(100, 187)), f.panelPixel(QPoint(100, 180)));
        QCOMPARE(f.panelPixel(QPoint(250, 200)), QColor(128, 0, 0));
        QCOMPARE(f.w.EdgeLayer->bitmap(), edges);
    }

    void theWindowClosesWithTheTable_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("new analysis") << "analyse";
        QTest::newRow("clear command") << "clear";
        QTest::newRow("entries deleted") << "delete";
        QTest::newRow("another search opened") << "another";
    }

    void theWindowClosesWithTheTable()
    {
        QFETCH(QString, how);
        WatchForm f;
        QVERIFY(f.show());
        f.analysed(kDetourCentres, kDetourLinks);
        QPointer<ui::SearchWatch> first = f.open(0, 3);
        QVERIFY(first);
        if (how == "analyse")
            f.w.TB_findPath->click();
        else if (how == "clear")
            f.w.ToolButton1->click();
        else if (how == "delete")
            f.w.B_DataDelete->click();
        else
            QVERIFY(f.open(4, 1));
        QTRY_VERIFY(!first);
        if (how == "another") {
            QCOMPARE(f.watch()->windowTitle(), QString::fromUtf8("Suche 4 → 1"));
            // The drawing shows the new search's marks, not none and not the old one's.
            QVERIFY(!f.marks().empty());
            QCOMPARE(f.marks().Rings.size(), f.watch()->marks().Rings.size());
            f.watch()->close();
        } else {
            QVERIFY(f.marks().empty());
        }
    }
};

int main(int argc, char **argv)
{
    return runOffscreenTest<SearchWatchTest, ui::VelmoraApplication>(argc, argv);
}

#include "search_watch_test.moc"
