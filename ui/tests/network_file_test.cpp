// Opening and saving a drawing: what is drawn by pointer comes back whole in a fresh window, the
// analyser reads the same file to the same table, and a file that cannot be read or written
// changes nothing.

#include "ui/main_window.h"

#include "ui/edge_image.h"
#include "ui/language.h"
#include "ui/search_watch.h"
#include "ui/unsaved_drawing.h"

#include "form_fixture.h"
#include "terrain/tests/offscreen_main.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The text the window shows in its title bar.
QString shownTitle(const Form &f) { return f.win->title(); }

QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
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

// The question whether to save, as it was asked, and the answer given.
struct Question
{
    QString text;
    QStringList buttons;
};

// Answers the next question whether to save with the button captioned answer, once it is up.
void answerQuestion(const QString &answer, Question *asked)
{
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return answerQuestion(answer, asked);
        asked->text = box->text();
        for (QAbstractButton *button : box->buttons())
            asked->buttons << button->text();
        for (QAbstractButton *button : box->buttons())
            if (button->text() == answer)
                return button->click();
        box->reject();
    });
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
        QFile::remove(ui::UnsavedDrawingPath()); // left by the test before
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

    // In the window's language: German, and in English the analyser's line.
    void aFileThatCannotBeOpenedLeavesTheDrawingAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("message"); // after the path and ": "
        struct Case
        {
            const char *name;
            QByteArray bytes;
            const char *german;
            const char *english;
        };
        const Case cases[] = {
            { "missing file", {}, "", "" },
            { "not JSON", "{\"nodes\": [",
                "kein JSON am Ende der Eingabe: syntax error while parsing value - unexpected end "
                "of input; expected '[', '{', or a literal",
                "not JSON at the end of the input: syntax error while parsing value - unexpected "
                "end of input; expected '[', '{', or a literal" },
            { "link to a missing node",
                R"({"nodes": [{"id": 0, "x": 5, "y": 5}], "links": [{"source": 0, "target": 1}]})",
                "links[0].target: es gibt keinen Node 1", "links[0].target: there is no node 1" },
            { "a cell out of range", R"({"graph": {"cells": [300]}, "nodes": [], "links": []})",
                "graph.cells[0]: ein Farbwert von 0 bis 255 oder null erwartet, gefunden: 300",
                "graph.cells[0]: expected a colour value from 0 to 255 or null, found 300" },
            { "a string for a centre", R"({"nodes": [{"id": 0, "x": "5", "y": 5}], "links": []})",
                "nodes[0].x: eine Zahl erwartet, gefunden: eine Zeichenkette",
                "nodes[0].x: expected a number, found a string" },
            { "cells for another panel",
                R"({"graph": {"cells": [1, 2]}, "nodes": [], "links": []})",
                "graph.cells: 2 Farbwerte, die Zeichnung hat 500 Zellen",
                "graph.cells: 2 colour values, the drawing has 500 cells" },
        };
        for (const Case &c : cases) {
            QTest::addRow("%s", c.name) << c.bytes << false << QString::fromUtf8(c.german);
            QTest::addRow("%s, in English", c.name) << c.bytes << true << QString(c.english);
        }
    }

    void aFileThatCannotBeOpenedLeavesTheDrawingAsItWas()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, english);
        QFETCH(QString, message);
        QVERIFY(ui::UseLanguage(QString::fromLatin1(english ? "en" : "de")));
        DrawingForm f;
        QVERIFY(f.show());
        f.drawSample();
        const Snapshot before = snapshot(f.w);
        const QImage edges = f.w.EdgeLayer->bitmap();
        const QString path
            = bytes.isEmpty() ? dir->filePath("nowhere.json") : writeFile(*dir, "bad.json", bytes);
        QVERIFY(!f.w.OpenNetworkFile(path));
        QVERIFY(ui::UseLanguage(QStringLiteral("de")));
        QCOMPARE(snapshot(f.w), before);
        QCOMPARE(f.w.EdgeLayer->bitmap(), edges);
        QCOMPARE(reported.size(), 1);
        const QString cannotOpen = english ? "cannot open " + path + ": No such file or directory"
                                           : path
                + " kann nicht geöffnet werden: No such file "
                  "or directory";
        QCOMPARE(reported[0], bytes.isEmpty() ? cannotOpen : path + ": " + message);
    }

    void aSaveIntoAMissingFolderFailsAndTouchesNothing()
    {
        DrawingForm f;
        QVERIFY(f.show());
        f.drawSample();
        const QString path = dir->filePath("no-such-folder/drawn.json");
        QVERIFY(!f.w.SaveNetworkFile(path));
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported[0].startsWith(path + " kann nicht gespeichert werden: "),
            qPrintable(reported[0]));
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
        QVERIFY2(reported[0].startsWith(path + " kann nicht gespeichert werden: "),
            qPrintable(reported[0]));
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
        QCOMPARE(filters, QStringList { "Netze (*.json *.graphml)" });
        QVERIFY(QFile::exists(path));

        Form opened;
        QVERIFY(opened.show());
        answerFileDialog(path, &title, &filters);
        QTest::keyClick(opened.win, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(title, QString::fromUtf8("Netz öffnen"));
        QCOMPARE(filters, QStringList { "Netze (*.json *.graphml)" });
        QCOMPARE(snapshot(opened.w), snapshot(f.w));
    }

    // The title names the file the drawing belongs to, with "*" while it has changes; without
    // a file it is the window's own name, as it always was.
    void theTitleNamesTheFileAndItsChanges()
    {
        DrawingForm f;
        QVERIFY(f.show());
        QCOMPARE(shownTitle(f), QStringLiteral("Velmora"));
        f.place(QPoint(60, 60));
        QCOMPARE(shownTitle(f), QStringLiteral("Velmora"));
        const QString path = dir->filePath("chain.json");
        QVERIFY(f.w.SaveNetworkFile(path));
        QCOMPARE(shownTitle(f), QString::fromUtf8("chain.json – Velmora"));
        f.place(QPoint(200, 70));
        QCOMPARE(shownTitle(f), QString::fromUtf8("chain.json* – Velmora"));
        QVERIFY(f.w.SaveNetworkFile(path));
        QCOMPARE(shownTitle(f), QString::fromUtf8("chain.json – Velmora"));

        Form opened;
        QVERIFY(opened.show());
        QVERIFY(opened.w.OpenNetworkFile(path));
        QCOMPARE(shownTitle(opened), QString::fromUtf8("chain.json – Velmora"));
        QCOMPARE(opened.w.drawingFile(), path);
        opened.click(opened.centreOf(opened.w.ToolButton1)); // nothing changed: no question
        QCOMPARE(shownTitle(opened), QStringLiteral("Velmora"));
        QVERIFY(opened.w.drawingFile().isEmpty());
    }

    // What changes the drawing of a file, and what does not.
    void theDrawingChangesByPlacingMovingJoiningAndPainting_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("changes");
        QTest::newRow("a node placed") << "place" << true;
        QTest::newRow("a node moved") << "move" << true;
        QTest::newRow("two nodes joined") << "join" << true;
        QTest::newRow("a cell painted") << "paint" << true;
        QTest::newRow("a node pressed and let go") << "press" << false;
        QTest::newRow("a node joined to itself") << "join itself" << false;
        QTest::newRow("the analysis") << "analyse" << false;
        QTest::newRow("a cell queried") << "query" << false;
        QTest::newRow("the entries deleted") << "delete entries" << false;
        QTest::newRow("a move without Shift") << "hover" << false;
    }

    void theDrawingChangesByPlacingMovingJoiningAndPainting()
    {
        QFETCH(QString, gesture);
        QFETCH(bool, changes);
        DrawingForm f;
        QVERIFY(f.show());
        f.drawSample();
        QVERIFY(f.w.SaveNetworkFile(dir->filePath("drawn.json")));
        QVERIFY(!f.w.drawingChanged());
        const QPoint node0 = f.fromPanel(QPoint(60, 60));
        if (gesture == "place") {
            f.place(QPoint(400, 300));
        } else if (gesture == "move" || gesture == "press") {
            f.moveTo(node0);
            QTest::mousePress(f.win, Qt::LeftButton, {}, node0);
            const QPoint to = node0 + (gesture == "move" ? QPoint(30, 40) : QPoint());
            f.moveTo(to);
            QTest::mouseRelease(f.win, Qt::LeftButton, {}, to);
        } else if (gesture == "join") {
            f.join(0, 3);
        } else if (gesture == "join itself") {
            f.join(2, 2);
        } else if (gesture == "paint") {
            f.shiftMoves(f.cellCentre(400), 2);
        } else if (gesture == "analyse") {
            f.analyse();
        } else if (gesture == "query") {
            f.click(f.cellCentre(400), Qt::RightButton);
        } else if (gesture == "delete entries") {
            f.click(f.centreOf(f.w.B_DataDelete));
        } else if (gesture == "hover") {
            f.moveTo(f.cellCentre(400));
            f.moveTo(f.cellCentre(401));
        }
        f.moveTo(Form::kPark);
        QCOMPARE(f.w.drawingChanged(), changes);
    }

    // Closing, the clear command and Ctrl+O each ask before a changed drawing of a file goes;
    // "Abbrechen" leaves all as it was, "Verwerfen" goes on, "Speichern" saves first.
    void aChangedDrawingOfAFileAsksFirst_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer");
        for (const char *command : { "close", "clear", "open" })
            for (const char *answer : { "Speichern", "Verwerfen", "Abbrechen" })
                QTest::addRow("%s, %s", command, answer) << command << answer;
    }

    void aChangedDrawingOfAFileAsksFirst()
    {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        const QString other = writeFile(
            *dir, "other.json", R"({"nodes": [{"id": 0, "x": 100, "y": 100}], "links": []})");
        DrawingForm f;
        QVERIFY(f.show());
        f.drawSample();
        const QString path = dir->filePath("drawn.json");
        QVERIFY(f.w.SaveNetworkFile(path));
        const QByteArray saved = contents(path);
        f.place(QPoint(400, 300));
        const Snapshot changed = snapshot(f.w);

        Question asked;
        answerQuestion(answer, &asked);
        QString title;
        QStringList filters;
        if (command == "open" && answer != "Abbrechen")
            answerFileDialog(other, &title, &filters);
        if (command == "close")
            f.w.close();
        else if (command == "clear")
            f.click(f.centreOf(f.w.ToolButton1));
        else
            QTest::keyClick(f.win, Qt::Key_O, Qt::ControlModifier);

        QCOMPARE(asked.text, QString::fromUtf8("Änderungen an drawn.json speichern?"));
        asked.buttons.sort(); // in the order of the platform's own boxes
        QCOMPARE(asked.buttons, QStringList({ "Abbrechen", "Speichern", "Verwerfen" }));
        if (answer == "Abbrechen") {
            QVERIFY(f.w.isVisible());
            QCOMPARE(snapshot(f.w), changed);
            QVERIFY(f.w.drawingChanged());
            QCOMPARE(f.w.drawingFile(), path);
            QCOMPARE(contents(path), saved);
            return;
        }
        if (answer == "Speichern") {
            Form reopened;
            QVERIFY(reopened.w.OpenNetworkFile(path));
            QCOMPARE(reopened.w.Nodes.size(), size_t(5));
        } else {
            QCOMPARE(contents(path), saved);
        }
        QCOMPARE(f.w.isVisible(), command != "close");
        QCOMPARE(f.w.Nodes.size(), size_t(command == "close" ? 5 : command == "clear" ? 0 : 1));
        // A drawing that belongs to a file is not kept in the state folder.
        QVERIFY(!QFile::exists(ui::UnsavedDrawingPath()));
        QVERIFY(reported.isEmpty());
    }

    // "Speichern" that cannot save keeps the window and the drawing.
    void aFailedSaveOnTheQuestionKeepsTheDrawing()
    {
        DrawingForm f;
        QVERIFY(f.show());
        QVERIFY(QDir(dir->path()).mkdir("gone"));
        const QString path = dir->filePath("gone/drawn.json");
        f.place(QPoint(60, 60));
        QVERIFY(f.w.SaveNetworkFile(path));
        f.place(QPoint(200, 70));
        QVERIFY(QDir(dir->filePath("gone")).removeRecursively());
        const Snapshot changed = snapshot(f.w);
        for (const char *command : { "close", "clear" }) {
            Question asked;
            answerQuestion("Speichern", &asked);
            if (QByteArray(command) == "close")
                QVERIFY(!f.w.close());
            else
                f.click(f.centreOf(f.w.ToolButton1));
            QVERIFY(!asked.text.isEmpty());
            QVERIFY(f.w.isVisible());
            QCOMPARE(snapshot(f.w), changed);
            QVERIFY(f.w.drawingChanged());
        }
        QCOMPARE(reported.size(), 2);
        QVERIFY2(reported[0].startsWith(path + " kann nicht gespeichert werden: "),
            qPrintable(reported[0]));
    }

    // A drawing that was never saved goes without a question, as it always did, and is kept in
    // the state folder, from where Ctrl+Shift+O brings it back.
    void aDrawingNeverSavedIsKeptOnCloseAndClear_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("close") << "close";
        QTest::newRow("clear") << "clear";
    }

    void aDrawingNeverSavedIsKeptOnCloseAndClear()
    {
        QFETCH(QString, command);
        const QString kept = ui::UnsavedDrawingPath();
        QCOMPARE(kept, qEnvironmentVariable("XDG_STATE_HOME") + "/velmora/unsaved.json");
        QFile::remove(kept);
        Snapshot drawn;
        {
            DrawingForm f;
            QVERIFY(f.show());
            f.drawSample();
            drawn = snapshot(f.w);
            QMessageBox *asked = nullptr;
            QTimer::singleShot(
                0, [&] { asked = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); });
            if (command == "close")
                QVERIFY(f.w.close());
            else
                f.click(f.centreOf(f.w.ToolButton1));
            QVERIFY(!asked);
            QCOMPARE(f.w.Nodes.size(), size_t(command == "close" ? 4 : 0));
            QVERIFY(QFile::exists(kept));
            // Once it is empty, the clear command keeps nothing, and the kept one stays.
            const QByteArray keptBytes = contents(kept);
            f.click(f.centreOf(f.w.ToolButton1));
            QCOMPARE(contents(kept), keptBytes);
        }
        Form restored;
        QVERIFY(restored.show());
        QTest::keyClick(restored.win, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(snapshot(restored.w), drawn);
        // Still a drawing of no file: the title is the window's, and it is kept again.
        QCOMPARE(shownTitle(restored), QStringLiteral("Velmora"));
        QVERIFY(restored.w.drawingFile().isEmpty());
        QFile::remove(kept);
        QVERIFY(restored.w.close());
        QVERIFY(QFile::exists(kept));
        QVERIFY(reported.isEmpty());
    }

    // The state folder: the variable's where it names an absolute path, else under the home
    // folder; one that cannot be written never stops a close.
    void theStateFolder()
    {
        const QByteArray state = qgetenv("XDG_STATE_HOME");
        const QByteArray home = qgetenv("HOME");
        auto restore = qScopeGuard([&] {
            qputenv("XDG_STATE_HOME", state);
            qputenv("HOME", home);
        });
        qputenv("HOME", dir->path().toLocal8Bit());
        for (const QByteArray &unset : { QByteArray(), QByteArray("relative/state") }) {
            qputenv("XDG_STATE_HOME", unset);
            QCOMPARE(ui::UnsavedDrawingPath(), dir->filePath(".local/state/velmora/unsaved.json"));
        }
        const QString blocked = writeFile(*dir, "a-file", "not a folder");
        qputenv("XDG_STATE_HOME", blocked.toLocal8Bit());
        Form f;
        QVERIFY(f.show());
        f.addNode(60, 60);
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression("^velmora: the unsaved drawing is not kept: .*a-file.*"));
        QVERIFY(f.w.close());
        QVERIFY(!f.w.isVisible());
    }

    // The kept drawing's folder is made for the user alone, and one others may write, where
    // they could put a link in the kept file's place, is refused with one line that says why.
    void theStateFolderIsTheUsersAlone_data()
    {
        QTest::addColumn<int>("mode"); // the folder's, once made; -1 to leave it as made
        QTest::addColumn<bool>("othersOwn");
        QTest::addColumn<QString>("refusal"); // empty where the drawing is kept
        QTest::newRow("as made") << -1 << false << "";
        QTest::newRow("others may write") << 0777 << false << "may be written by others";
        QTest::newRow("its group may write") << 0770 << false << "may be written by others";
        QTest::newRow("someone else's") << 0700 << true << "belongs to someone else";
    }

    void theStateFolderIsTheUsersAlone()
    {
        QFETCH(int, mode);
        QFETCH(bool, othersOwn);
        QFETCH(QString, refusal);
        if (othersOwn && geteuid() != 0)
            QSKIP("a folder of another owner needs root to be made");
        const QByteArray state = qgetenv("XDG_STATE_HOME");
        auto restore = qScopeGuard([&] { qputenv("XDG_STATE_HOME", state); });
        qputenv("XDG_STATE_HOME", dir->filePath("new/state").toLocal8Bit());
        const QString folder = dir->filePath("new/state/velmora");
        const QByteArray folderName = QFile::encodeName(folder);
        const graph::NodeList none;
        QVERIFY(ui::KeepUnsavedDrawing(none, {}, {}));
        for (const QString &made : { dir->filePath("new"), dir->filePath("new/state"), folder }) {
            struct stat status;
            QCOMPARE(stat(QFile::encodeName(made).constData(), &status), 0);
            QCOMPARE(status.st_mode & 07777, mode_t(0700));
        }
        if (mode < 0)
            return;
        QVERIFY(QFile::remove(ui::UnsavedDrawingPath()));
        QCOMPARE(chmod(folderName.constData(), mode_t(mode)), 0);
        if (othersOwn)
            QCOMPARE(chown(folderName.constData(), 65534, 65534), 0);
        QTest::ignoreMessage(QtWarningMsg,
            qPrintable(QStringLiteral("velmora: the unsaved drawing is not kept: the folder %1 %2")
                           .arg(folder, refusal)));
        QVERIFY(!ui::KeepUnsavedDrawing(none, {}, {}));
        QVERIFY(!QFile::exists(ui::UnsavedDrawingPath()));
    }

    // The watch beside the window is a window of its own; it goes with the main window, so
    // that no window of the program is left and the program ends.
    void closingTheWindowClosesTheWatchToo()
    {
        DrawingForm f;
        QVERIFY(f.show());
        f.buildChain(3);
        f.w.DrawEdges();
        f.analyse();
        const QRect cell = f.w.DataView->visualRect(f.w.DataView->model()->index(0, 3));
        const QPoint at = f.w.DataView->viewport()->mapTo(&f.w, cell.center());
        f.moveTo(at);
        QTest::mouseDClick(f.win, Qt::LeftButton, {}, at);
        QPointer<ui::SearchWatch> watch = f.w.findChild<ui::SearchWatch *>();
        QVERIFY(watch && watch->isVisible());
        QVERIFY(f.closeEndsTheProgram());
        QVERIFY(!f.w.isVisible());
        QVERIFY(!watch || !watch->isVisible());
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
