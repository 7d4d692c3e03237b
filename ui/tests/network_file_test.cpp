// Opening and saving a drawing: what is drawn by pointer comes back whole in a fresh window, the
// analyser reads the same file to the same table, and a file that cannot be read or written
// changes nothing.

#include "ui/main_window.h"

#include "ui/edge_image.h"

#include "form_fixture.h"
#include "terrain/tests/offscreen_main.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <csignal>
#include <memory>
#include <utility>

using namespace fixture;

namespace {

// What a drawing consists of, to compare two windows by.
struct Snapshot
{
    QList<QPoint> centres;
    QList<std::vector<int32_t>> links;
    QList<int> values; // -1 for a cell never painted
    QList<QRgb> cellPixels; // the centre pixel of each cell

    bool operator==(const Snapshot &) const = default;
};

Snapshot snapshot(const TForm1 &w)
{
    Snapshot s;
    for (const auto &node : w.Nodes) {
        s.centres << QPoint(node->CentreX, node->CentreY);
        s.links << node->Links;
    }
    for (TCell *cell : w.cellGrid().cells()) {
        s.values << (cell->isPainted() ? cell->ColourValue : -1);
        s.cellPixels << cell->grab().toImage().pixel(kCellSide / 2, kCellSide / 2);
    }
    return s;
}

// The table as the analyser prints it: tab-separated, the captions line first.
QString tableText(const Form &f)
{
    QString text = f.captions().join('\t') + '\n';
    const QAbstractItemModel *model = f.w.DataView->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->index(r, c).data().toString();
        text += texts.join('\t') + '\n';
    }
    return text;
}

struct DrawingForm : Form
{
    void place(QPoint panel) { click(fromPanel(panel)); }

    // An Alt-drag from one node's centre to another's.
    void join(int from, int to)
    {
        const QPoint a = fromPanel(QPoint(w.Nodes[from]->CentreX, w.Nodes[from]->CentreY));
        const QPoint b = fromPanel(QPoint(w.Nodes[to]->CentreX, w.Nodes[to]->CentreY));
        moveTo(a, Qt::AltModifier);
        QTest::mousePress(win, Qt::LeftButton, Qt::AltModifier, a);
        moveTo((a + b) / 2, Qt::AltModifier);
        moveTo(b, Qt::AltModifier);
        QTest::mouseRelease(win, Qt::LeftButton, Qt::AltModifier, b);
    }

    // Four nodes; joins in an order that no sort by node number gives back, one pair twice;
    // cells painted green, one painted at strength 0 and so still 255 but no longer cream.
    void drawSample()
    {
        for (const QPoint p :
            { QPoint(60, 60), QPoint(200, 70), QPoint(120, 200), QPoint(300, 250) })
            place(p);
        for (const auto &[a, b] : { std::pair { 2, 3 }, { 1, 2 }, { 0, 2 }, { 0, 1 }, { 1, 0 } })
            join(a, b);
        shiftMoves(cellCentre(130), 3);
        shiftMoves(cellCentre(131), 12);
        w.sb_Zellen->setValue(50);
        shiftMoves(cellCentre(260), 1);
        moveTo(kPark);
    }
};

QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Answers the next file dialog with path, once it is open.
void answerFileDialog(const QString &path, QString *title, QStringList *filters)
{
    QTimer::singleShot(0, [=] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return answerFileDialog(path, title, filters);
        *title = dialog->windowTitle();
        *filters = dialog->nameFilters();
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// While it lives, files of this process can grow to no more than limit bytes, and a write beyond
// fails as on a full disk (with its signal ignored) instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        signalBefore_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before_;
        limited.rlim_cur = limit;
        ok_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signalBefore_);
    }
    bool ok() const { return ok_; }

private:
    rlimit before_ {};
    void (*signalBefore_)(int) = nullptr;
    bool ok_ = false;
};

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class NetworkFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        reported.clear();
        application()->setErrorReporter([this](const QString &message) { reported << message; });
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void cleanup() { application()->setErrorReporter({}); }

    void aSavedDrawingOpensWholeInAFreshWindow()
    {
        DrawingForm drawn;
        QVERIFY(drawn.show());
        drawn.drawSample();
        QCOMPARE(drawn.w.Nodes[1]->Links, (std::vector<int32_t> { 2, 0, 0 }));
        const QString path = dir->filePath("drawn.json");
        QVERIFY(drawn.w.SaveNetworkFile(path));

        Form opened;
        QVERIFY(opened.show());
        QVERIFY(opened.w.OpenNetworkFile(path));
        QCOMPARE(snapshot(opened.w), snapshot(drawn.w));
        QCOMPARE(opened.w.nodeLayer().controls().size(), drawn.w.Nodes.size());
        QCOMPARE(opened.w.nodeLayer().controls()[3]->geometry(), QRect(290, 240, 20, 20));
        // Nothing of an analysis until "fP".
        QVERIFY(!opened.w.nodeLayer().controls()[0]->TotalLabel()->isVisible());
        QCOMPARE(opened.captions(), QStringList({ "Objekt", "Eigenschaft", "Wert" }));
        // The links are drawn: the edge layers hold the same picture.
        QCOMPARE(opened.w.EdgeLayer->bitmap(), drawn.w.EdgeLayer->bitmap());

        drawn.analyse();
        opened.analyse();
        QCOMPARE(tableText(opened), tableText(drawn));
        QVERIFY(reported.isEmpty());
    }

    // The analyser reads the window's file, cells and all, to the window's table.
    void theAnalyserReadsTheSavedFileToTheWindowsTable()
    {
        DrawingForm f;
        QVERIFY(f.show());
        f.drawSample();
        const QString path = dir->filePath("for-the-analyser.json");
        QVERIFY(f.w.SaveNetworkFile(path));
        f.analyse();
        QProcess analyser;
        analyser.start(QStringLiteral(VELMORA_ANALYZE),
            { "--decimal-separator", QLocale::system().decimalPoint(), path });
        QVERIFY(analyser.waitForFinished());
        QCOMPARE(analyser.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(analyser.readAllStandardOutput()), tableText(f));
    }

    void aFileThatCannotBeOpenedLeavesTheDrawingAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<QString>("message"); // after the path and ": "
        QTest::newRow("missing file") << QByteArray() << "";
        QTest::newRow("not JSON") << QByteArray("{\"nodes\": [")
                                  << "not JSON at the end of the input: syntax error while "
                                     "parsing value - unexpected end of input; expected '[', "
                                     "'{', or a literal";
        QTest::newRow("link to a missing node") << QByteArray(
            R"({"nodes": [{"id": 0, "x": 5, "y": 5}], "links": [{"source": 0, "target": 1}]})")
                                                << "links[0].target: there is no node 1";
        QTest::newRow("a cell out of range")
            << QByteArray(R"({"graph": {"cells": [300]}, "nodes": [], "links": []})")
            << "graph.cells[0]: expected a colour value from 0 to 255 or null, found 300";
        QTest::newRow("cells for another panel")
            << QByteArray(R"({"graph": {"cells": [1, 2]}, "nodes": [], "links": []})")
            << "graph.cells: 2 colour values, the drawing has 500 cells";
    }

    void aFileThatCannotBeOpenedLeavesTheDrawingAsItWas()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        DrawingForm f;
        QVERIFY(f.show());
        f.drawSample();
        const Snapshot before = snapshot(f.w);
        const QImage edges = f.w.EdgeLayer->bitmap();
        const QString path
            = bytes.isEmpty() ? dir->filePath("nowhere.json") : writeFile(*dir, "bad.json", bytes);
        QVERIFY(!f.w.OpenNetworkFile(path));
        QCOMPARE(snapshot(f.w), before);
        QCOMPARE(f.w.EdgeLayer->bitmap(), edges);
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported[0],
            bytes.isEmpty() ? "cannot open " + path + ": No such file or directory"
                            : path + ": " + message);
    }

    void aSaveIntoAMissingFolderFailsAndTouchesNothing()
    {
        DrawingForm f;
        QVERIFY(f.show());
        f.drawSample();
        const QString path = dir->filePath("no-such-folder/drawn.json");
        QVERIFY(!f.w.SaveNetworkFile(path));
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported[0].startsWith("cannot save " + path + ": "), qPrintable(reported[0]));
        QVERIFY(!QDir(dir->filePath("no-such-folder")).exists());
        QCOMPARE(
            QDir(dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // A disk that fills up during the save: the save says so, and the file saved before is
    // still there, whole. Qt buffers small writes, so the failure shows only when the bytes
    // leave the buffer.
    void aSaveToAFullDiskFailsAndKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("room"); // bytes a file may take
        QTest::addColumn<int>("nodes"); // added to the two saved first
        QTest::addColumn<bool>("cells"); // painted cells make the file larger than Qt's buffer
        QTest::newRow("no room, a small drawing") << 0 << 3 << false;
        QTest::newRow("4096 bytes, a larger drawing") << 4096 << 200 << true;
    }

    void aSaveToAFullDiskFailsAndKeepsTheOldFile()
    {
        QFETCH(int, room);
        QFETCH(int, nodes);
        QFETCH(bool, cells);
        DrawingForm f;
        QVERIFY(f.show());
        const QString path = dir->filePath("drawn.json");
        f.addNode(60, 60);
        f.addNode(200, 70);
        QVERIFY(f.w.SaveNetworkFile(path));
        const QByteArray old = contents(path);
        for (int n = 0; n < nodes; ++n)
            f.addNode(20 + n % 20 * 23, 100 + n / 20 * 27);
        if (cells)
            f.w.cellGrid().restore(network::CellValues(500, 255));
        {
            FileSizeLimit limit(room);
            QVERIFY(limit.ok());
            QVERIFY(!f.w.SaveNetworkFile(path));
        }
        QCOMPARE(contents(path), old);
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported[0].startsWith("cannot save " + path + ": "), qPrintable(reported[0]));
        QCOMPARE(QDir(dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList { "drawn.json" });
        // With room again the same drawing saves, and it is larger than the room it had.
        QVERIFY(f.w.SaveNetworkFile(path));
        QVERIFY(contents(path).size() > room);
    }

    // Opening replaces the drawing as the clear command does: the numbering starts again and
    // the table stays; a file without cells leaves the cells as they are.
    void openingReplacesTheNetworkAndKeepsCellsTheFileDoesNotHold()
    {
        DrawingForm f;
        QVERIFY(f.show());
        f.drawSample();
        f.analyse();
        const QStringList table = f.rows();
        const QList<int> values = snapshot(f.w).values;
        const QString path = writeFile(*dir, "networkx.json",
            R"({"directed": false, "multigraph": false, "graph": {"name": "x"},
                "nodes": [{"id": 0, "x": 100, "y": 100}, {"id": 1, "x": 150, "y": 120}],
                "links": [{"source": 1, "target": 0, "key": 0}]})");
        QVERIFY(f.w.OpenNetworkFile(path));
        QCOMPARE(f.w.Nodes.size(), size_t(2));
        QCOMPARE(f.w.Nodes[0]->Links, std::vector<int32_t> { 1 });
        QCOMPARE(f.w.nodeLayer().controls()[1]->geometry(), QRect(140, 110, 20, 20));
        QCOMPARE(snapshot(f.w).values, values);
        QCOMPARE(f.rows(), table);
        QVERIFY(reported.isEmpty());
    }

    void theShortcutsAskForAFile()
    {
        DrawingForm f;
        QVERIFY(f.show());
        f.drawSample();
        const QString path = dir->filePath("by-shortcut.json");
        QString title;
        QStringList filters;
        answerFileDialog(path, &title, &filters);
        QTest::keyClick(f.win, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(title, QStringLiteral("Netz speichern"));
        QCOMPARE(filters, QStringList { "Netze (*.json)" });
        QVERIFY(QFile::exists(path));

        Form opened;
        QVERIFY(opened.show());
        answerFileDialog(path, &title, &filters);
        QTest::keyClick(opened.win, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(title, QString::fromUtf8("Netz öffnen"));
        QCOMPARE(filters, QStringList { "Netze (*.json)" });
        QCOMPARE(snapshot(opened.w), snapshot(f.w));
    }

    void theExamplesOpen()
    {
        const QDir examples(QStringLiteral(VELMORA_EXAMPLES));
        const QStringList files = examples.entryList({ "*.json" });
        QVERIFY(!files.isEmpty());
        for (const QString &file : files) {
            Form f;
            QVERIFY(f.w.OpenNetworkFile(examples.filePath(file)));
            QVERIFY2(!f.w.Nodes.empty(), qPrintable(file));
        }
        QVERIFY(reported.isEmpty());
    }

private:
    std::unique_ptr<QTemporaryDir> dir;
    QStringList reported;
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_ALL", "de_DE.UTF-8");
    return runOffscreenTest<NetworkFileTest, ui::VelmoraApplication>(argc, argv);
}

#include "network_file_test.moc"
