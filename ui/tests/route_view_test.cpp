// The route behind a hop count: its tooltip, its line on the drawing while the pointer rests on
// the count, and the whole table copied as the analyser prints it.

#include "ui/main_window.h"

#include "ui/edge_image.h"
#include "ui/node_control.h"
#include "ui/node_layer.h"
#include "ui/route_overlay.h"
#include "ui/search_watch.h"

#include "form_fixture.h"
#include "terrain/tests/offscreen_main.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace fixture;

namespace {

const QColor kOrange(255, 140, 0);
const QColor kMaroon(128, 0, 0);

struct RouteForm : Form
{
    // The table's cell at row, column, in window coordinates.
    QPoint tableCell(int row, int column) const
    {
        const QRect cell = w.DataView->visualRect(w.DataView->model()->index(row, column));
        return w.DataView->viewport()->mapTo(&w, cell.center());
    }

    QString toolTip(int row, int column) const
    {
        return w.DataView->model()->index(row, column).data(Qt::ToolTipRole).toString();
    }

    QColor panelPixel(QPoint panel) { return shownAt(fromPanel(panel)); }

    // Nodes placed at the centres, joined as listed, and analysed.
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

    QString copied()
    {
        w.DataView->setFocus();
        QTest::keyClick(win, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    }
};

// S, A, C and T in a line, B off it: S - A - C - T is found (best-first follows the line), though
// S - B - T has fewer hops.
const QList<QPoint> kDetourCentres { { 100, 200 }, { 200, 200 }, { 300, 200 }, { 400, 200 },
    { 250, 330 } };
const QList<QPoint> kDetourLinks { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 0, 4 }, { 4, 3 } };

// A hop count's tooltip names, below its route, the gesture that nothing else on the screen
// names; elsewhere the list names its copy key.
QString hopCountTip(const char *route)
{
    return QString::fromUtf8(route) + QString::fromUtf8("\nDoppelklick: Suche Schritt für Schritt");
}
const QString kCopyTip = QStringLiteral("Strg+C: Tabelle kopieren");

} // namespace

class RouteViewTest : public QObject
{
    Q_OBJECT

private slots:
    void hopCountsNameTheirRoutes_data()
    {
        QTest::addColumn<QList<QPoint>>("centres");
        QTest::addColumn<QList<QPoint>>("links");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("toolTip"); // empty: none of its own
        const QList<QPoint> chain { { 100, 100 }, { 200, 100 }, { 300, 100 } };
        const QList<QPoint> chainLinks { { 0, 1 }, { 1, 2 } };
        QTest::newRow("two hops") << chain << chainLinks << 0 << 3
                                  << hopCountTip("Route 0 → 2: 0 – 1 – 2 (2 Sprünge)");
        QTest::newRow("one hop") << chain << chainLinks << 2 << 2
                                 << hopCountTip("Route 2 → 1: 2 – 1 (1 Sprung)");
        QTest::newRow("best-first, not fewest hops")
            << kDetourCentres << kDetourLinks << 0 << 4
            << hopCountTip("Route 0 → 3: 0 – 1 – 2 – 3 (3 Sprünge)");
        QTest::newRow("backwards the same way")
            << kDetourCentres << kDetourLinks << 3 << 1
            << hopCountTip("Route 3 → 0: 3 – 2 – 1 – 0 (3 Sprünge)");
        QTest::newRow("unreachable")
            << QList<QPoint> { { 100, 100 }, { 200, 100 }, { 300, 300 } }
            << QList<QPoint> { { 0, 1 } } << 0 << 3 << hopCountTip("Keine Route von 0 nach 2");
        QTest::newRow("diagonal") << chain << chainLinks << 1 << 2 << "";
        QTest::newRow("row caption") << chain << chainLinks << 1 << 0 << "";
        QTest::newRow("totals row") << chain << chainLinks << 3 << 2 << "";
        QTest::newRow("Summe") << chain << chainLinks << 0 << 4 << "";
        QTest::newRow("dLänge") << chain << chainLinks << 0 << 5 << "";
    }

    void hopCountsNameTheirRoutes()
    {
        QFETCH(QList<QPoint>, centres);
        QFETCH(QList<QPoint>, links);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, toolTip);
        RouteForm f;
        QVERIFY(f.show());
        f.analysed(centres, links);
        QCOMPARE(f.toolTip(row, column), toolTip);
        // The list shows it as its tooltip where the pointer rests, or else its own.
        const QPoint at = f.w.DataView->viewport()->mapFrom(&f.w, f.tableCell(row, column));
        QHelpEvent help(QEvent::ToolTip, at, f.w.DataView->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(f.w.DataView->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), toolTip.isEmpty() ? kCopyTip : toolTip);
        QToolTip::hideText();
    }

    // A file's ids that are not the nodes' numbers are shown beside them: in a node's tooltip,
    // in the route's and in the watched search's open list; the discs keep their numbers.
    void namedNodesSayTheirNames()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("orte.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"nodes": [{"id": "Köln", "x": 100, "y": 100}, {"id": 7, "x": 200, "y": 100},
            {"id": 2, "x": 300, "y": 100}], "links": [{"source": "Köln", "target": 7},
            {"source": 7, "target": 2}]})");
        file.close();
        RouteForm f;
        QVERIFY(f.show());
        QVERIFY(f.w.OpenNetworkFile(path));
        f.analyse();
        QCOMPARE(f.toolTip(0, 3), hopCountTip("Route 0 → 2: Köln – 7 – 2 (2 Sprünge)"));
        const std::vector<ui::NodeControl *> &nodes = f.w.nodeLayer().controls();
        QCOMPARE(nodes[0]->toolTip(), QString::fromUtf8("0: Köln"));
        QCOMPARE(nodes[1]->toolTip(), QStringLiteral("1: 7"));
        QCOMPARE(nodes[2]->toolTip(), QString());

        ui::SearchWatch *watch = f.w.watchPair(0, 2);
        QVERIFY(watch);
        const auto *open = watch->findChild<QTableWidget *>();
        QVERIFY(open);
        QCOMPARE(open->item(0, 0)->text(), QStringLiteral("0"));
        QVERIFY2(open->item(0, 0)->toolTip().startsWith(QString::fromUtf8("0: Köln")),
            qPrintable(open->item(0, 0)->toolTip()));
        watch->close();

        // A drawing of no file has no names.
        f.w.ToolButton1Click();
        f.addNode(100, 100);
        QCOMPARE(f.w.nodeLayer().controls()[0]->toolTip(), QString());
    }

    // The routes are those of the analysis as it ran, whatever is moved or joined later.
    void routesStayThoseOfTheAnalysis()
    {
        RouteForm f;
        QVERIFY(f.show());
        f.analysed({ { 100, 100 }, { 200, 100 }, { 300, 100 } }, { { 0, 1 }, { 1, 2 } });
        const QString before = f.toolTip(0, 3);
        graph::MoveNode(*f.w.Nodes[1], 200, 390);
        graph::Connect(f.w.Nodes, 0, 2);
        QCOMPARE(f.toolTip(0, 3), before);
        // A cell query's table has none.
        f.click(f.cellCentre(444), Qt::RightButton);
        QCOMPARE(f.toolTip(0, 2), QString());
    }

    void theHoveredRouteIsDrawnAboveTheLinksAndGoes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("pointer leaves the table") << "leave";
        QTest::newRow("pointer moves to the diagonal") << "diagonal";
        QTest::newRow("entries deleted") << "delete";
        QTest::newRow("next analysis") << "analyse";
        QTest::newRow("clear command") << "clear";
    }

    void theHoveredRouteIsDrawnAboveTheLinksAndGoes()
    {
        QFETCH(QString, how);
        RouteForm f;
        QVERIFY(f.show());
        f.analysed(kDetourCentres, kDetourLinks);
        const QImage edges = f.w.EdgeLayer->bitmap();
        // On the link from A to C, between two nodes; and beside it.
        const QPoint onLink(250, 200), beside(250, 206);
        const QColor besideBefore = f.panelPixel(beside);
        QCOMPARE(f.panelPixel(onLink), kMaroon);

        f.moveTo(f.tableCell(0, 4));
        QCOMPARE(f.panelPixel(onLink), kOrange);
        QCOMPARE(f.panelPixel(QPoint(250, 201)), kOrange); // 4 pixels wide
        QCOMPARE(f.panelPixel(beside), besideBefore);
        QCOMPARE(f.panelPixel(QPoint(200, 200)), QColor(Qt::red)); // beneath the nodes
        QCOMPARE(f.panelPixel(QPoint(175, 265)), kMaroon); // the way through B is not the route
        QCOMPARE(f.w.EdgeLayer->bitmap(), edges);

        if (how == "leave")
            f.moveTo(Form::kPark);
        else if (how == "diagonal")
            f.moveTo(f.tableCell(0, 1));
        else if (how == "delete")
            f.w.B_DataDelete->click();
        else if (how == "analyse")
            f.w.TB_findPath->click();
        else
            f.w.ToolButton1->click();
        if (how != "clear")
            QCOMPARE(f.panelPixel(onLink), kMaroon);
        QVERIFY(f.w.findChild<ui::RouteOverlay *>()->isHidden());
        QCOMPARE(f.w.findChild<ui::RouteOverlay *>()->route(), QVector<QPoint>());
        if (how != "clear")
            QCOMPARE(f.w.EdgeLayer->bitmap(), edges);
    }

    // After the clear command the routes' nodes are gone: hovering draws nothing, even over
    // new nodes that took their numbers.
    void afterTheClearCommandNothingIsDrawn()
    {
        RouteForm f;
        QVERIFY(f.show());
        f.analysed(kDetourCentres, kDetourLinks);
        f.w.ToolButton1->click();
        for (const QPoint &c : kDetourCentres)
            f.addNode(c.x(), c.y());
        f.moveTo(f.tableCell(0, 4));
        QVERIFY(f.w.findChild<ui::RouteOverlay *>()->isHidden());
        QVERIFY(!f.toolTip(0, 4).isEmpty());
    }

    // Ctrl+C gives the analyser's bytes for the same network, with the same separator.
    void copyGivesTheAnalysersTable()
    {
        QTemporaryDir dir;
        RouteForm f;
        QVERIFY(f.show());
        f.analysed(kDetourCentres, kDetourLinks);
        const QString path = dir.filePath("detour.json");
        QVERIFY(f.w.SaveNetworkFile(path));
        QProcess analyser;
        analyser.start(QStringLiteral(VELMORA_ANALYZE), { path });
        QVERIFY(analyser.waitForFinished());
        QCOMPARE(analyser.exitCode(), 0);
        const QString printed = QString::fromUtf8(analyser.readAllStandardOutput());
        QVERIFY(printed.contains(QLocale::system().decimalPoint()));
        QCOMPARE(f.copied(), printed);
    }

    void copyGivesACellQueryAndAnEmptiedTable()
    {
        RouteForm f;
        QVERIFY(f.show());
        f.shiftMoves(f.cellCentre(444), 2);
        f.click(f.cellCentre(444), Qt::RightButton);
        QCOMPARE(f.copied(), QString("Objekt\tEigenschaft\tWert\ntc444\tFarbwert\t235\n"));
        f.w.B_DataDelete->click();
        QCOMPARE(f.copied(), QString("Objekt\tEigenschaft\tWert\n"));
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_ALL", "de_DE.UTF-8");
    return runOffscreenTest<RouteViewTest, ui::VelmoraApplication>(argc, argv);
}

#include "route_view_test.moc"
