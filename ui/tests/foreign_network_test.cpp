// Networks from elsewhere in the window: GraphML opened and saved, node ids of any kind kept,
// centres that are not whole numbers fitted to the panel, and a round trip through NetworkX.

#include "ui/tests/form_fixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

using namespace fixture;

namespace {

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QPoint> centres(const TForm1 &w)
{
    QList<QPoint> points;
    for (const auto &node : w.Nodes)
        points << QPoint(node->CentreX, node->CentreY);
    return points;
}

QList<std::vector<int32_t>> links(const TForm1 &w)
{
    QList<std::vector<int32_t>> lists;
    for (const auto &node : w.Nodes)
        lists << node->Links;
    return lists;
}

// Gephi's kind of GraphML: x and y as floats of a layout (these happen to be whole), ids "n0", ...
const QString kGephiStyle = QStringLiteral(VELMORA_TEST_DATA "/gephi-detour.graphml");

const QList<QPoint> kDetourCentres { { 100, 200 }, { 200, 200 }, { 300, 200 }, { 400, 200 },
    { 250, 330 } };

// The table the window shows, as tab-separated text with its captions first.
QString shownTable(const Form &f)
{
    QString table = f.captions().join('\t') + '\n';
    const QAbstractItemModel *model = f.w.DataView->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        table += cells.join('\t') + '\n';
    }
    return table;
}

// What the analyser prints for the file with options, in the window's locale.
QString analysedTable(const QString &path, const QStringList &options)
{
    QProcess analyser;
    analyser.start(QStringLiteral(VELMORA_ANALYZE),
        QStringList { "--decimal-separator", QLocale::system().decimalPoint() } + options
            + QStringList { path });
    if (!analyser.waitForFinished(kWindowPatienceMs) || analyser.exitCode() != 0)
        return QStringLiteral("velmora-analyze failed: ")
            + QString::fromUtf8(analyser.readAllStandardError());
    return QString::fromUtf8(analyser.readAllStandardOutput());
}

// What the analyser prints for the file fitted to the window's panel.
QString fittedTable(const QString &path) { return analysedTable(path, { "--fit", "496", "396" }); }

bool networkxAvailable()
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { "-c", "import networkx" });
    return python.waitForFinished(kWindowPatienceMs) && python.exitCode() == 0;
}

} // namespace

class ForeignNetworkTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        reported.clear();
        notices.clear();
        application()->setErrorReporter([this](const QString &message) { reported << message; });
        application()->setNoticeReporter([this](const QString &message) { notices << message; });
        asked.clear();
        application()->setAsker(
            [this](const QString &message, const QString &accept, const QString &reject) {
                asked << message + " [" + accept + "|" + reject + "]";
                return fitWhenAsked;
            });
        fitWhenAsked = false;
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void cleanup()
    {
        application()->setErrorReporter({});
        application()->setNoticeReporter({});
        application()->setAsker({});
    }

    // Every file that real tools wrote opens: as it is, fitted, laid out where nodes have no
    // centre, or both, with a word of each, and the table is the analyser's with the options
    // that file needs and the window's panel. Nodes that lie outside the panel are left there.
    void everyRealFileOpens_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("outside");
        const QString fitted = "Koordinaten auf die Zeichenfläche eingepasst";
        const QString laidOut = "Nodes ohne Koordinaten: das Netz wurde ausgelegt";
        const QStringList fit { "--fit", "496", "396" }, layout { "--layout" };
        const auto directed = [](int count) {
            return QString("\n%1 gerichtete Kanten als Verbindungen gelesen").arg(count);
        };
        QTest::newRow("d3") << "d3_miserables.json" << layout << laidOut << 0;
        QTest::newRow("Gephi") << "gephi_lesmis.graphml" << fit << fitted << 0;
        QTest::newRow("graph-tool") << "graphtool_football.graphml" << layout << laidOut << 0;
        QTest::newRow("graph-tool cliques")
            << "graphtool_two_cliques.graphml" << layout << laidOut << 0;
        QTest::newRow("igraph gnp") << "igraph_gnp.graphml" << layout << laidOut << 0;
        QTest::newRow("igraph got") << "igraph_got.graphml" << layout << laidOut << 0;
        QTest::newRow("Java") << "javagraphml_igraph_test.graphml" << layout << laidOut << 0;
        QTest::newRow("NetworkX 2011") << "networkx_force_2011.json" << layout << laidOut << 0;
        QTest::newRow("OGDF 100") << "ogdf_tree100.gml" << QStringList() << QString() << 51;
        QTest::newRow("OGDF 30") << "ogdf_tree30.gml" << QStringList() << QString() << 4;
        QTest::newRow("OSMnx Paris") << "osmnx_paris_small.gml" << fit << fitted << 0;
        QTest::newRow("OSMnx short") << "osmnx_short.graphml" << fit << fitted << 0;
        QTest::newRow("sigma") << "sigma_gephi_lesmis.json" << fit << fitted << 0;
        QTest::newRow("Topology Zoo Abilene") << "topozoo_abilene.graphml" << fit << fitted << 0;
        QTest::newRow("Topology Zoo Cogentco")
            << "topozoo_cogentco.graphml" << fit + layout << laidOut << 0;
        QTest::newRow("Topology Zoo Geant")
            << "topozoo_geant2012.graphml" << fit + layout << laidOut << 0;
        QTest::newRow("yEd mixed")
            << "yed_autonetkit_mixed.graphml" << fit << fitted + directed(32) << 0;
        QTest::newRow("yEd internet")
            << "yed_autonetkit_small_internet.graphml" << fit << fitted + directed(18) << 0;
        QTest::newRow("yEd GraphWalker")
            << "yed_graphwalker_createmodel.graphml" << fit << fitted + directed(11) << 0;
        QTest::newRow("yEd notes")
            << "yed_graphwalker_noteslist.graphml" << fit << fitted + directed(7) << 0;
        QTest::newRow("yEd Live") << "yedlive_igraph_fuzz.graphml" << QStringList()
                                  << "3 gerichtete Kanten als Verbindungen gelesen" << 3;
    }

    void everyRealFileOpens()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        QFETCH(QString, notice);
        QFETCH(int, outside);
        const QString path = QStringLiteral(VELMORA_REAL_NETWORKS "/") + file;
        if (!QFile::exists(path))
            QSKIP("the real networks are not beside the project");
        Form f;
        QVERIFY(f.show());
        QVERIFY(f.w.OpenNetworkFile(path));
        QCOMPARE(reported, QStringList());
        QCOMPARE(notices, notice.isEmpty() ? QStringList() : QStringList { notice });
        const QString offer = outside == 0
            ? QString()
            : QString("%1 Nodes liegen außerhalb der Zeichenfläche [Einpassen|So lassen]")
                  .arg(outside);
        QCOMPARE(asked.join('\n'), offer);
        QCOMPARE(f.w.drawingChanged(), !options.isEmpty());
        // One node makes no table to compare; OSMnx's short network has one.
        if (f.w.Nodes.size() < 2)
            return;
        f.analyse();
        QCOMPARE(shownTable(f), analysedTable(path, options));
    }

    // Nodes outside the panel: the window says how many and offers to fit them; taken, the
    // drawing is fitted as a file's centres are, and counts as changed; declined, it stays as the
    // file has it.
    void nodesOutsideThePanelAreOfferedAFit_data()
    {
        QTest::addColumn<bool>("fit");
        QTest::newRow("fitted") << true;
        QTest::newRow("left") << false;
    }

    void nodesOutsideThePanelAreOfferedAFit()
    {
        QFETCH(bool, fit);
        const QString path = writeFile(*dir, "outside.json", R"({"nodes": [
            {"id": 0, "x": 100, "y": 100}, {"id": 1, "x": 2000, "y": 100},
            {"id": 2, "x": 100, "y": -500}, {"id": 3, "x": 505, "y": 405}],
            "links": [{"source": 0, "target": 1}, {"source": 1, "target": 2}]})");
        fitWhenAsked = fit;
        Form f;
        QVERIFY(f.show());
        QVERIFY(f.w.OpenNetworkFile(path));
        // Node 3's square reaches into the panel's last pixels: it is not outside.
        QCOMPARE(asked,
            QStringList { "2 Nodes liegen außerhalb der Zeichenfläche [Einpassen|So lassen]" });
        QCOMPARE(notices, QStringList());
        // Spans 1900 and 905: s = min(476 / 1900, 376 / 905).
        const double s = std::min(476 / 1900.0, 376 / 905.0);
        const auto at = [s](double x, double y) {
            return QPoint(10 + int(std::round((x - 100) * s)), 10 + int(std::round((y + 500) * s)));
        };
        const QList<QPoint> fitted { at(100, 100), at(2000, 100), at(100, -500), at(505, 405) };
        const QList<QPoint> asRead { { 100, 100 }, { 2000, 100 }, { 100, -500 }, { 505, 405 } };
        QCOMPARE(centres(f.w), fit ? fitted : asRead);
        QCOMPARE(f.w.drawingChanged(), fit);
        QCOMPARE(links(f.w)[1], (std::vector<int32_t> { 0, 2 }));
        for (size_t i = 0; i < f.w.Nodes.size(); ++i)
            QCOMPARE(f.w.nodeLayer().controls()[i]->pos(),
                QPoint(f.w.Nodes[i]->Left, f.w.Nodes[i]->Top));
    }

    // A GraphML of Gephi's kind opens as its node-link twin does, and the analyser reads it to
    // the window's table.
    void aGraphmlFileOpensAsItsTwin()
    {
        const QString path = kGephiStyle;
        Form f;
        QVERIFY(f.show());
        QVERIFY(f.w.OpenNetworkFile(path));
        QCOMPARE(centres(f.w), kDetourCentres);
        QCOMPARE(f.w.Nodes[0]->Links, (std::vector<int32_t> { 1, 4 }));
        QCOMPARE(f.w.nodeIds()[4], network::NodeId(std::string("n4")));
        f.analyse();
        Form twin;
        QVERIFY(twin.show());
        QVERIFY(twin.w.OpenNetworkFile(QStringLiteral(VELMORA_EXAMPLES "/detour.json")));
        twin.analyse();
        QCOMPARE(f.rows(), twin.rows());
        QCOMPARE(notices, QStringList());
        QCOMPARE(reported, QStringList());
    }

    // The window saves the file's ids back, in the format the name asks for; a node placed
    // here takes the next number no node has.
    void theIdsAreSavedBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("node-link JSON") << "named.json";
        QTest::newRow("GraphML") << "named.graphml";
    }

    void theIdsAreSavedBack()
    {
        QFETCH(QString, name);
        const QString path = writeFile(*dir, "named.json", R"({"nodes": [
            {"id": "Berlin", "x": 100, "y": 100}, {"id": 1, "x": 200, "y": 100},
            {"id": "Rome", "x": 150, "y": 250}],
            "links": [{"source": "Berlin", "target": 1}, {"source": "Rome", "target": "Berlin"}]})");
        Form f;
        QVERIFY(f.show());
        QVERIFY(f.w.OpenNetworkFile(path));
        QCOMPARE(f.w.Nodes[0]->Links, (std::vector<int32_t> { 1, 2 }));
        f.click(f.fromPanel(QPoint(400, 300)));
        QCOMPARE(f.w.Nodes.size(), size_t(4));
        const std::vector<network::NodeId> expected { std::string("Berlin"), int64_t(1),
            std::string("Rome"), int64_t(3) };
        QCOMPARE(f.w.nodeIds(), expected);
        const QString saved = dir->filePath("saved-" + name);
        QVERIFY(f.w.SaveNetworkFile(saved));
        QVERIFY2(contents(saved).contains("Berlin") && contents(saved).contains("Rome"),
            contents(saved).constData());
        QCOMPARE(contents(saved).startsWith('<'), name.endsWith(".graphml"));

        Form opened;
        QVERIFY(opened.show());
        QVERIFY(opened.w.OpenNetworkFile(saved));
        QCOMPARE(centres(opened.w), centres(f.w));
        QCOMPARE(links(opened.w), links(f.w));
        // GraphML's ids are text: the integers come back as their digits.
        if (name.endsWith(".graphml"))
            QCOMPARE(opened.w.nodeIds()[0], network::NodeId(std::string("Berlin")));
        else
            QCOMPARE(opened.w.nodeIds(), expected);
        QCOMPARE(reported, QStringList());
    }

    // Centres that are not all whole numbers are fitted to the panel, once, with a word of it;
    // the table is the analyser's with --fit and the panel's size, and a save writes the fitted
    // centres.
    void fractionalCentresAreFittedToThePanel()
    {
        const QString path = writeFile(*dir, "layout.json", R"({"nodes": [
            {"id": "a", "x": -0.5, "y": 0.25}, {"id": "b", "x": 0.5, "y": 0.25},
            {"id": "c", "x": 0.0, "y": -1.75}, {"id": "d", "x": 1.5, "y": 1.0}],
            "links": [{"source": "a", "target": "b"}, {"source": "b", "target": "d"},
                      {"source": "a", "target": "c"}]})");
        Form f;
        QVERIFY(f.show());
        QVERIFY(f.w.OpenNetworkFile(path));
        QCOMPARE(notices, QStringList { "Koordinaten auf die Zeichenfläche eingepasst" });
        // The panel's client area is 496 x 396; spans 2 and 2.75: s = min(476 / 2, 376 / 2.75).
        const QSize panel = f.w.panelClient()->size();
        QCOMPARE(panel, QSize(496, 396));
        const double s = std::min(476 / 2.0, 376 / 2.75);
        const auto at = [s](double x, double y) {
            return QPoint(
                10 + int(std::round((x + 0.5) * s)), 10 + int(std::round((y + 1.75) * s)));
        };
        QCOMPARE(centres(f.w),
            (QList<QPoint> { at(-0.5, 0.25), at(0.5, 0.25), at(0, -1.75), at(1.5, 1.0) }));
        QVERIFY(f.w.drawingChanged());
        f.analyse();
        QCOMPARE(shownTable(f), fittedTable(path));

        const QString saved = dir->filePath("fitted.json");
        QVERIFY(f.w.SaveNetworkFile(saved));
        Form opened;
        QVERIFY(opened.show());
        notices.clear();
        QVERIFY(opened.w.OpenNetworkFile(saved));
        QCOMPARE(centres(opened.w), centres(f.w));
        QCOMPARE(notices, QStringList()); // whole numbers now
    }

    // yEd writes its boxes in fractions and marks every edge directed: the file opens fitted,
    // each edge a link as an Alt-drag makes it, and one notice says both; the table is the
    // analyser's.
    void aYEdFileOpensFittedWithItsEdgesAsLinks()
    {
        const QString path
            = QStringLiteral(VELMORA_REAL_NETWORKS "/yed_autonetkit_small_internet.graphml");
        if (!QFile::exists(path))
            QSKIP("the real networks are not beside the project");
        Form f;
        QVERIFY(f.show());
        QVERIFY(f.w.OpenNetworkFile(path));
        QCOMPARE(notices,
            QStringList { "Koordinaten auf die Zeichenfläche eingepasst\n"
                          "18 gerichtete Kanten als Verbindungen gelesen" });
        QCOMPARE(f.w.Nodes.size(), size_t(15));
        size_t ends = 0;
        for (const auto &node : f.w.Nodes)
            ends += node->Links.size();
        QCOMPARE(ends, size_t(2 * 18));
        QCOMPARE(f.w.nodeIds()[0], network::NodeId(std::string("n0")));
        f.analyse();
        QCOMPARE(shownTable(f), fittedTable(path));
        QCOMPARE(reported, QStringList());
    }

    // window -> GraphML -> NetworkX -> GraphML -> window: the same nodes, links and cells.
    void aRoundTripThroughNetworkxKeepsTheDrawing()
    {
        if (!networkxAvailable())
            QSKIP("python3-networkx is not installed (scripts/setup test installs it)");
        Form f;
        QVERIFY(f.show());
        for (const QPoint &c : kDetourCentres)
            f.addNode(c.x(), c.y());
        for (const auto &[a, b] : { std::pair { 0, 1 }, { 1, 2 }, { 2, 3 }, { 0, 4 }, { 4, 3 } })
            graph::Connect(f.w.Nodes, a, b);
        f.w.DrawEdges();
        f.shiftMoves(f.cellCentre(131), 4);
        const QString drawn = dir->filePath("drawn.graphml");
        QVERIFY(f.w.SaveNetworkFile(drawn));
        const QString back = dir->filePath("networkx.graphml");
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
            { "-c",
                "import sys, networkx as nx\n"
                "g = nx.read_graphml(sys.argv[1])\n"
                "assert list(g.nodes) == ['0', '1', '2', '3', '4'], list(g.nodes)\n"
                "assert g.nodes['4']['x'] == 250 and g.nodes['4']['y'] == 330\n"
                "nx.write_graphml(g, sys.argv[2])\n",
                drawn, back });
        QVERIFY(python.waitForFinished(kWindowPatienceMs));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());

        Form opened;
        QVERIFY(opened.show());
        QVERIFY(opened.w.OpenNetworkFile(back));
        QCOMPARE(centres(opened.w), centres(f.w));
        QCOMPARE(links(opened.w), links(f.w));
        QCOMPARE(opened.w.cellGrid().values(), f.w.cellGrid().values());
        QCOMPARE(reported, QStringList());
    }

private:
    QStringList reported, notices, asked;
    bool fitWhenAsked = false; // the asker's answer
    std::unique_ptr<QTemporaryDir> dir;
};

int main(int argc, char **argv)
{
    return runOffscreenTest<ForeignNetworkTest, ui::VelmoraApplication>(argc, argv);
}

#include "foreign_network_test.moc"
