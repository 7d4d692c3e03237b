// The drawing's history in the window, driven by pointer events and keys: every change is one
// step that Ctrl+Z takes back and Ctrl+Shift+Z or Ctrl+Y takes again, to the byte of the saved
// file and the table; what changes nothing is no step; the title's mark follows the saved state.

#include "ui/main_window.h"

#include "ui/drawing_file.h"
#include "ui/node_control.h"
#include "ui/node_layer.h"
#include "ui/passive_label.h"
#include "ui/search_watch.h"

#include "form_fixture.h"
#include "terrain/tests/offscreen_main.h"

#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

using namespace fixture;

namespace {

struct UndoForm : Form
{
    // The drawing as a save would write it, without saving: the document stays as it is.
    QByteArray saved(const QTemporaryDir &dir) const
    {
        const QString path = dir.filePath("snapshot.json");
        QString error;
        if (!ui::WriteDrawing(path, w.Nodes, w.cellGrid().values(), w.nodeIds(), error))
            qFatal("%s", qPrintable(error));
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void placeNode(QPoint panel) { click(fromPanel(panel)); }

    QPoint nodeCentre(int number) const
    {
        const graph::TNode &node = *w.Nodes[number];
        return fromPanel(QPoint(node.CentreX, node.CentreY));
    }

    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        moveTo(from, modifiers);
        QTest::mousePress(win, Qt::LeftButton, modifiers, from);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseEvent(
                QTest::MouseMove, win, Qt::NoButton, modifiers, from + (to - from) * i / 4);
        QTest::mouseRelease(win, Qt::LeftButton, modifiers, to);
    }

    void moveNode(int number, QPoint panel) { drag(nodeCentre(number), fromPanel(panel)); }
    void join(int from, int to) { drag(nodeCentre(from), nodeCentre(to), Qt::AltModifier); }

    // One Shift-stroke over a few cells, ended by releasing Shift.
    void paint(int firstCell, int cells)
    {
        for (int c = 0; c < cells; ++c) {
            moveTo(cellCentre(firstCell + c), Qt::ShiftModifier);
            moveTo(cellCentre(firstCell + c) + QPoint(1, 0), Qt::ShiftModifier);
        }
        QTest::keyRelease(&w, Qt::Key_Shift);
    }

    void cross() { click(centreOf(w.ToolButton1)); }
    void undo() { QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier); }
    void redo() { QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    void redoByY() { QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier); }

    QString undoTip() const { return w.TB_undo->toolTip(); }
};

// The table the window shows, whole.
QStringList table(const UndoForm &f) { return f.captions() + f.rows(); }

} // namespace

class UndoTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        state = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", dir->path().toUtf8());
    }

    void cleanup() { qputenv("XDG_STATE_HOME", state); }

    // Each kind of step on its own: undone, the drawing is as it was before, byte for byte;
    // redone by either key, as it was after; the undo button names the step.
    void eachStepIsUndoneAndRedone_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("tip");
        QTest::newRow("place") << "place"
                               << "Rückgängig: Node 3 setzen";
        QTest::newRow("move") << "move"
                              << "Rückgängig: Node 1 verschieben";
        QTest::newRow("join") << "join"
                              << "Rückgängig: Nodes 0 und 2 verbinden";
        QTest::newRow("paint") << "paint"
                               << "Rückgängig: Zellen malen";
        QTest::newRow("cross") << "cross"
                               << "Rückgängig: Zeichnung leeren";
        QTest::newRow("bring back") << "bring back"
                                    << "Rückgängig: Ungesicherte Zeichnung zurückholen";
    }

    void eachStepIsUndoneAndRedone()
    {
        QFETCH(QString, step);
        QFETCH(QString, tip);
        if (step == "bring back") {
            // A drawing kept aside by the cross of another window, to be brought back here.
            UndoForm kept;
            QVERIFY(kept.show());
            kept.placeNode({ 300, 300 });
            kept.placeNode({ 350, 200 });
            kept.join(0, 1);
            kept.cross();
        }
        UndoForm f;
        QVERIFY(f.show());
        for (const QPoint at : { QPoint(60, 60), QPoint(160, 60), QPoint(160, 160) })
            f.placeNode(at);
        f.join(0, 1);
        f.paint(30, 2);
        const QByteArray before = f.saved(*dir);
        const int steps = f.w.history().count();
        if (step == "place")
            f.placeNode({ 260, 260 });
        else if (step == "move")
            f.moveNode(1, { 220, 100 });
        else if (step == "join")
            f.join(0, 2);
        else if (step == "paint")
            f.paint(80, 3);
        else if (step == "cross")
            f.cross();
        else
            QTest::keyClick(&f.w, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        const QByteArray after = f.saved(*dir);
        QVERIFY(after != before);
        QCOMPARE(f.w.history().count(), steps + 1);
        QCOMPARE(f.undoTip(), tip);
        QVERIFY(f.w.TB_undo->isEnabled());
        QVERIFY(!f.w.TB_redo->isEnabled());

        f.undo();
        QCOMPARE(f.saved(*dir), before);
        QVERIFY(f.w.TB_redo->isEnabled());
        QCOMPARE(f.w.TB_redo->toolTip(), QString(tip).replace("Rückgängig", "Wiederholen"));
        f.redo();
        QCOMPARE(f.saved(*dir), after);
        f.undo();
        f.redoByY();
        QCOMPARE(f.saved(*dir), after);
        // The undo button does what Ctrl+Z does.
        f.click(f.centreOf(f.w.TB_undo));
        QCOMPARE(f.saved(*dir), before);
        f.click(f.centreOf(f.w.TB_redo));
        QCOMPARE(f.saved(*dir), after);
    }

    // A drag is one step, however many moves it took; a press without a move, a join that adds
    // no link, a cell query, "fP" and "Einträge löschen" change no drawing and are no step.
    void whatChangesNothingIsNoStep()
    {
        UndoForm f;
        QVERIFY(f.show());
        f.placeNode({ 60, 60 });
        f.placeNode({ 200, 60 });
        f.moveNode(0, { 100, 150 });
        QCOMPARE(f.w.history().count(), 3);
        const QPoint centre = f.nodeCentre(1);
        f.drag(centre, centre);
        f.drag(f.nodeCentre(0), f.fromPanel({ 400, 300 }), Qt::AltModifier); // onto no node
        f.drag(f.nodeCentre(0), f.nodeCentre(0), Qt::AltModifier); // onto itself
        f.click(f.cellCentre(40), Qt::RightButton);
        f.analyse();
        f.click(f.centreOf(f.w.B_DataDelete));
        QCOMPARE(f.w.history().count(), 3);
        QCOMPARE(f.undoTip(), "Rückgängig: Node 0 verschieben");
        f.undo();
        QCOMPARE(f.nodeCentre(0), f.fromPanel({ 60, 60 }));
        // Undone to the start, there is nothing left to take back.
        f.undo();
        f.undo();
        QVERIFY(f.w.Nodes.empty());
        QVERIFY(!f.w.TB_undo->isEnabled());
        QCOMPARE(f.undoTip(), "Rückgängig (Strg+Z)");
        f.undo();
        QCOMPARE(f.w.history().index(), 0);
    }

    // A seeded run of random edits, undone to the empty drawing and redone to its end: the same
    // file byte for byte and, analysed again, the same table.
    void randomEditsComeBackWhole()
    {
        QRandomGenerator random(36);
        UndoForm f;
        QVERIFY(f.show());
        const QByteArray empty = f.saved(*dir);
        const auto somewhere
            = [&] { return QPoint(20 + random.bounded(450), 20 + random.bounded(350)); };
        for (int edit = 0; edit < 80; ++edit) {
            const int nodes = static_cast<int>(f.w.Nodes.size());
            const int kind = nodes < 2 ? 0 : random.bounded(edit % 37 == 36 ? 5 : 4);
            if (kind == 0)
                f.placeNode(somewhere());
            else if (kind == 1)
                f.moveNode(random.bounded(nodes), somewhere());
            else if (kind == 2)
                f.join(random.bounded(nodes), random.bounded(nodes));
            else if (kind == 3)
                f.paint(random.bounded(400), 1 + random.bounded(4));
            else
                f.cross();
        }
        QVERIFY(!f.w.Nodes.empty());
        f.analyse();
        const QStringList analysed = table(f);
        const QByteArray end = f.saved(*dir);
        const int steps = f.w.history().count();
        QVERIFY(steps > 40);

        for (int s = 0; s < steps; ++s)
            f.undo();
        QVERIFY(!f.w.TB_undo->isEnabled());
        QCOMPARE(f.saved(*dir), empty);
        for (int s = 0; s < steps; ++s)
            f.redo();
        QVERIFY(!f.w.TB_redo->isEnabled());
        QCOMPARE(f.saved(*dir), end);
        f.analyse();
        QCOMPARE(table(f), analysed);
    }

    // The mark follows the saved state: undone back to what was opened or saved, the drawing is
    // the file's, and no question comes before it goes. Opening a file begins a new history.
    void theTitlesMarkFollowsTheSavedState()
    {
        const QString path = dir->filePath("drawn.json");
        {
            UndoForm f;
            QVERIFY(f.show());
            f.placeNode({ 60, 60 });
            f.placeNode({ 200, 60 });
            QVERIFY(f.w.SaveNetworkFile(path));
        }
        UndoForm f;
        QVERIFY(f.show());
        f.placeNode({ 300, 300 });
        QVERIFY(f.w.OpenNetworkFile(path));
        QVERIFY(!f.w.TB_undo->isEnabled());
        QVERIFY(!f.w.drawingChanged());
        f.join(0, 1);
        QVERIFY(f.w.drawingChanged());
        QVERIFY(f.w.isWindowModified());
        f.undo();
        QVERIFY(!f.w.drawingChanged());
        QVERIFY(!f.w.isWindowModified());
        f.redo();
        QVERIFY(f.w.SaveNetworkFile(path));
        QVERIFY(!f.w.drawingChanged());
        f.undo();
        QVERIFY(f.w.drawingChanged()); // the file has the link now
        f.redo();
        // Back at the saved state: the cross asks nothing, and its undo gives the file back.
        QVERIFY(!f.w.drawingChanged());
        f.cross();
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(f.w.drawingFile(), QString());
        f.undo();
        QCOMPARE(f.w.drawingFile(), path);
        QVERIFY(!f.w.drawingChanged());
    }

    // "Einpassen" is a step: undone, the nodes are where the file has them, and the drawing is
    // the file's again.
    void aFitIsAStep()
    {
        const QString path = dir->filePath("outside.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"nodes": [{"id": 0, "x": 100, "y": 100}, {"id": 1, "x": 2000, "y": 100}],
            "links": [{"source": 0, "target": 1}]})");
        file.close();
        application()->setAsker(
            [](const QString &, const QString &, const QString &) { return true; });
        const auto answered = qScopeGuard([] { application()->setAsker({}); });
        UndoForm f;
        QVERIFY(f.show());
        QVERIFY(f.w.OpenNetworkFile(path));
        QCOMPARE(f.nodeCentre(1), f.fromPanel({ 486, 10 }));
        QVERIFY(f.w.drawingChanged());
        QCOMPARE(f.undoTip(), "Rückgängig: Einpassen");
        f.undo();
        QCOMPARE(f.nodeCentre(1), f.fromPanel({ 2000, 100 }));
        QVERIFY(!f.w.drawingChanged());
        f.redo();
        QCOMPARE(f.nodeCentre(0), f.fromPanel({ 10, 10 }));
    }

    // Undone and redone, the table stays as the last analysis showed it, and so does a watched
    // search of the analysed nodes; the labels come back with the cross undone.
    void theTableTheWatchAndTheLabelsStay()
    {
        UndoForm f;
        QVERIFY(f.show());
        for (const QPoint at : { QPoint(60, 60), QPoint(160, 60), QPoint(260, 60) })
            f.placeNode(at);
        f.join(0, 1);
        f.join(1, 2);
        f.analyse();
        const QStringList analysed = table(f);
        QVERIFY(f.w.watchPair(0, 2));
        f.placeNode({ 300, 300 });
        f.moveNode(1, { 160, 120 });
        f.undo();
        f.undo();
        f.redo();
        QCOMPARE(table(f), analysed);
        QVERIFY(f.w.findChild<ui::SearchWatch *>());
        const auto labelled = [&f] {
            int shown = 0;
            for (const ui::NodeControl *control : f.w.nodeLayer().controls())
                shown += control->TotalLabel() && !control->TotalLabel()->isHidden();
            return shown;
        };
        QCOMPARE(labelled(), 3);
        f.cross();
        f.undo();
        QCOMPARE(f.w.Nodes.size(), size_t(4));
        QCOMPARE(labelled(), 3);
        QCOMPARE(table(f), analysed);
    }

private:
    std::unique_ptr<QTemporaryDir> dir;
    QByteArray state;
};

int main(int argc, char **argv)
{
    return runOffscreenTest<UndoTest, ui::VelmoraApplication>(argc, argv);
}

#include "undo_test.moc"
