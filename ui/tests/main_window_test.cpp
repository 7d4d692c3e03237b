#include "ui/main_window.h"

#include "terrain/Cell.h"
#include "ui/edge_image.h"
#include "ui/large_change_scroll_bar.h"
#include "ui/result_list.h"
#include "ui/velmora_application.h"

#include "form_fixture.h"
#include "terrain/tests/offscreen_main.h"

#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

using namespace fixture;

// Far enough to carry the 91-pixel bar's thumb from either end to the other.
constexpr int kThumbDrag = 60;

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // A message box would wait for a click that never comes: errors no test expects are
    // printed instead, and a test that expects one sets its own reporter.
    void init()
    {
        application()->setErrorReporter(
            [](const QString &message) { qCritical("unexpected error: %s", qPrintable(message)); });
    }

    void startsWithTheFirstTableAndStrength()
    {
        Form f;
        QVERIFY(f.show());
        QCOMPARE(f.w.windowTitle(), "Velmora");
        QCOMPARE(f.w.frameGeometry(), QRect(0, 0, 800, 600));
        QCOMPARE(f.w.lbl_zM->text(), "10");
        QCOMPARE(f.w.sb_Zellen->value(), 60);
        QCOMPARE(f.captions(), QStringList({ "Objekt", "Eigenschaft", "Wert" }));
        QCOMPARE(f.widths(), QList<int>({ 38, 60, 68 }));
        QVERIFY(f.rows().isEmpty());
        QVERIFY(f.w.Nodes.empty());
        QCOMPARE(f.w.cellGrid().PointerX, 0);
        QCOMPARE(f.w.cellGrid().PointerY, 0);
        QCOMPARE(f.w.dragController().Dragging, false);
        QCOMPARE(f.w.dragController().DragSource, 0);
    }

    void controlsSitWhereTheyBelong_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        // The toolbar spans the client width, which a frame makes smaller than 800.
        QTest::newRow("ToolBar1") << "ToolBar1"
                                  << "Form1" << QRect(0, 0, 0, 30) << "";
        QTest::newRow("ToolButton1") << "ToolButton1"
                                     << "ToolBar1" << QRect(8, 2, 27, 26) << "";
        QTest::newRow("TB_findPath") << "TB_findPath"
                                     << "ToolBar1" << QRect(35, 2, 27, 26) << "fP";
        QTest::newRow("ZeichenPanel") << "ZeichenPanel"
                                      << "Form1" << QRect(8, 33, 500, 400) << "";
        QTest::newRow("panel client") << "ZeichenPanelClient"
                                      << "ZeichenPanel" << QRect(2, 2, 496, 396) << "";
        QTest::newRow("DataView") << "DataView"
                                  << "Form1" << QRect(518, 32, 267, 401) << "";
        QTest::newRow("GB_Zellen") << "GB_Zellen"
                                   << "Form1" << QRect(6, 442, 219, 79) << "Zellen einstellen";
        QTest::newRow("sb_Zellen") << "sb_Zellen"
                                   << "GB_Zellen" << QRect(6, 54, 91, 13) << "";
        QTest::newRow("GB_Data") << "GB_Data"
                                 << "Form1" << QRect(518, 442, 267, 79) << "Eigenschaften";
        QTest::newRow("B_DataDelete") << "B_DataDelete"
                                      << "GB_Data" << QRect(6, 18, 79, 19) << "Einträge löschen";
        QTest::newRow("BG_Nodes") << "BG_Nodes"
                                  << "Form1" << QRect(240, 442, 265, 79) << "Nodes einstellen";
        // Labels keep their place; a wider fallback font may widen them.
        QTest::newRow("Lbl_ZellTest1")
            << "Lbl_ZellTest1"
            << "GB_Zellen" << QRect(6, 17, 0, 12) << "Shift-Taste gedrückt halten";
        QTest::newRow("Lbl_ZellTest2")
            << "Lbl_ZellTest2"
            << "GB_Zellen" << QRect(6, 32, 0, 12) << "rechte Maustaste : abfragen";
        QTest::newRow("lbl_zM") << "lbl_zM"
                                << "GB_Zellen" << QRect(102, 54, 0, 0) << "10";
        QTest::newRow("Lbl_NodeText1")
            << "Lbl_NodeText1"
            << "BG_Nodes" << QRect(4, 17, 0, 12) << "linke Maustaste           : Node erstellen";
        QTest::newRow("Lbl_NodeText2")
            << "Lbl_NodeText2"
            << "BG_Nodes" << QRect(4, 32, 0, 12) << "drag/drop                  : verschieben";
        QTest::newRow("Lbl_NodeText3")
            << "Lbl_NodeText3"
            << "BG_Nodes" << QRect(4, 53, 0, 13) << "drag/drop  + ALT  : Verbindung herstellen";
    }

    void controlsSitWhereTheyBelong()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        Form f;
        QVERIFY(f.show());
        auto *control = f.w.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->pos(), geometry.topLeft());
        if (name == "ToolBar1")
            QCOMPARE(control->size(), QSize(f.w.width(), 30));
        else if (geometry.width() > 0)
            QCOMPARE(control->size(), geometry.size());
        else if (geometry.height() > 0)
            QCOMPARE(control->height(), geometry.height());
        QString shown;
        if (auto *label = qobject_cast<QLabel *>(control))
            shown = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            shown = button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(control))
            shown = group->title();
        QCOMPARE(shown, caption);
    }

    void toolBarFollowsTheWindowsWidth()
    {
        Form f;
        QVERIFY(f.show());
        f.w.resize(900, 650);
        QCOMPARE(f.w.ToolBar1->geometry(), QRect(0, 0, 900, 30));
        QCOMPARE(f.w.DataView->geometry(), QRect(518, 32, 267, 401));
        QCOMPARE(f.w.ZeichenPanel->geometry(), QRect(8, 33, 500, 400));
    }

    // 25 x 20 cells named row by row, laid from the panel's client origin; the border cuts
    // the last row and column to 16 of their 20 pixels.
    void cellsTileThePanel()
    {
        Form f;
        QVERIFY(f.show());
        QCOMPARE(f.w.cellGrid().GridCols, 25);
        QCOMPARE(f.w.cellGrid().GridRows, 20);
        QCOMPARE(f.w.cellGrid().CellCounter, 500);
        const QList<TCell *> cells = f.w.panelClient()->findChildren<TCell *>();
        QCOMPARE(cells.size(), 500);
        for (int n = 0; n < 500; ++n) {
            const TCell *cell = f.cell(n);
            QVERIFY(cell);
            QCOMPARE(cell->parentWidget(), f.w.panelClient());
            QCOMPARE(cell->geometry(), QRect(n % 25 * 20, n / 25 * 20, 20, 20));
            QCOMPARE(cell->ColourValue, 255);
        }
        QCOMPARE(f.cell(499)->visibleRegion().boundingRect(), QRect(0, 0, 16, 16));
        QCOMPARE(f.shownAt(f.fromPanel({ 0, 0 })), QColor(Qt::white));
        QCOMPARE(f.shownAt(f.fromPanel({ 1, 1 })), kCream);
        QCOMPARE(f.shownAt(f.fromPanel({ 495, 395 })), kCream);
        QVERIFY(f.shownAt(f.fromPanel({ 496, 395 })) != kCream);
        QVERIFY(f.shownAt(f.fromPanel({ 495, 396 })) != kCream);
    }

    // Every Shift-move over a cell changes its value by the slider's strength, clamped to
    // 0 ... 255, and repaints it, whether or not the value changed.
    void shiftMovesPaint_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("value");
        QTest::newRow("strength 10, 25 moves") << 60 << 25 << 5;
        QTest::newRow("strength 10, the 26th reaches 0") << 60 << 26 << 0;
        QTest::newRow("strength 10, no lower than 0") << 60 << 30 << 0;
        QTest::newRow("strength -10 keeps 255, still repainted") << 40 << 1 << 255;
        QTest::newRow("strength 0 repaints unchanged") << 50 << 3 << 255;
        QTest::newRow("strength 50, the sixth move clamps at 0") << 100 << 6 << 0;
    }

    void shiftMovesPaint()
    {
        QFETCH(int, slider);
        QFETCH(int, moves);
        QFETCH(int, value);
        Form f;
        QVERIFY(f.show());
        f.w.sb_Zellen->setValue(slider);
        QCOMPARE(f.w.lbl_zM->text(), QString::number(slider - 50));
        const QPoint centre = f.cellCentre(57);
        f.shiftMoves(centre, moves);
        QCOMPARE(f.cell(57)->ColourValue, value);
        QCOMPARE(f.shownAt(centre), QColor(value, 200, value));
        QCOMPARE(f.shownAt(centre - QPoint(10, 10)), QColor(Qt::white));
        QCOMPARE(f.shownAt(f.cellCentre(58)), kCream);
        QCOMPARE(f.cell(58)->ColourValue, 255);
    }

    void movesWithoutShiftOnlyRecordThePointer_data()
    {
        QTest::addColumn<QPoint>("panel");
        QTest::newRow("panel origin") << QPoint(0, 0);
        QTest::newRow("inside a cell") << QPoint(253, 127);
        QTest::newRow("last visible pixel") << QPoint(495, 395);
    }

    void movesWithoutShiftOnlyRecordThePointer()
    {
        QFETCH(QPoint, panel);
        Form f;
        QVERIFY(f.show());
        f.moveTo(f.fromPanel(panel));
        QCOMPARE(f.pointer(), panel);
        for (const TCell *cell : f.w.panelClient()->findChildren<TCell *>())
            QCOMPARE(cell->ColourValue, 255);
    }

    // With the left button held after a press on a cell, Shift-moves paint only that cell,
    // however far the pointer goes, and the pointer is recorded even outside the panel.
    void leftDragPaintsOnlyThePressedCell()
    {
        Form f;
        QVERIFY(f.show());
        const QPoint pressed = f.cellCentre(30);
        f.moveTo(pressed);
        QTest::mousePress(f.win, Qt::LeftButton, {}, pressed);
        const QPoint path[] = { f.cellCentre(31), f.cellCentre(56), f.fromPanel({ 600, 200 }),
            QPoint(700, 300), QPoint(-20, 650) };
        for (const QPoint &at : path)
            f.moveTo(at, Qt::ShiftModifier);
        QCOMPARE(f.cell(30)->ColourValue, 255 - 5 * 10);
        QCOMPARE(f.cell(31)->ColourValue, 255);
        QCOMPARE(f.cell(56)->ColourValue, 255);
        const QPoint last = f.w.panelClient()->mapFrom(&f.w, QPoint(-20, 650));
        QCOMPARE(f.pointer(), last);
        QTest::mouseRelease(f.win, Qt::LeftButton, {}, QPoint(-20, 650));
        QVERIFY(f.rows().isEmpty());

        // The release ended the capture: the cell under the pointer is painted again.
        f.shiftMoves(f.cellCentre(31), 1);
        QCOMPARE(f.cell(31)->ColourValue, 245);
        QCOMPARE(f.cell(30)->ColourValue, 205);
    }

    // A right release shows the properties of the cell under the pointer; a left one (which
    // will place a node) and a middle one show nothing.
    void releasesOnACell_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("moves");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("rows");
        const QStringList start { "Objekt", "Eigenschaft", "Wert" };
        QTest::newRow("right, unpainted")
            << Qt::RightButton << 0 << start << QStringList { "tc37 Farbwert 255" };
        QTest::newRow("right, painted twice")
            << Qt::RightButton << 2 << start << QStringList { "tc37 Farbwert 235" };
        QTest::newRow("left") << Qt::LeftButton << 2 << start << QStringList();
        QTest::newRow("middle") << Qt::MiddleButton << 2 << start << QStringList();
    }

    void releasesOnACell()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, moves);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, rows);
        Form f;
        QVERIFY(f.show());
        const QPoint centre = f.cellCentre(37);
        f.shiftMoves(centre, moves);
        f.click(centre, button);
        QCOMPARE(f.captions(), captions);
        QCOMPARE(f.rows(), rows);
    }

    // The cell query's table: the first two columns fit their captions, the last takes the
    // rest of the list's width.
    void cellQueryColumnsFitTheList()
    {
        Form f;
        QVERIFY(f.show());
        f.click(f.cellCentre(0), Qt::RightButton);
        const QHeaderView *header = f.w.DataView->horizontalHeader();
        const QList<int> widths = f.widths();
        QCOMPARE(widths[0], header->sectionSizeHint(0));
        QCOMPARE(widths[1], header->sectionSizeHint(1));
        QCOMPARE(widths[0] + widths[1] + widths[2], f.w.DataView->viewport()->width());
    }

    // The right release goes to the cell under the pointer, unless the left button is held
    // after a press on a cell: then the pressed cell gets it.
    void rightReleaseGoesToTheCapturingCell_data()
    {
        QTest::addColumn<bool>("leftHeld");
        QTest::addColumn<QString>("row");
        QTest::newRow("left held") << true << "tc40 Farbwert 255";
        QTest::newRow("no left") << false << "tc41 Farbwert 255";
    }

    void rightReleaseGoesToTheCapturingCell()
    {
        QFETCH(bool, leftHeld);
        QFETCH(QString, row);
        Form f;
        QVERIFY(f.show());
        const QPoint pressed = f.cellCentre(40), released = f.cellCentre(41);
        f.moveTo(pressed);
        if (leftHeld)
            QTest::mousePress(f.win, Qt::LeftButton, {}, pressed);
        QTest::mousePress(f.win, Qt::RightButton, {}, pressed);
        f.moveTo(released);
        QTest::mouseRelease(f.win, Qt::RightButton, {}, released);
        QCOMPARE(f.rows(), QStringList { row });
        if (leftHeld)
            QTest::mouseRelease(f.win, Qt::LeftButton, {}, released);
    }

    // A right or middle press outside the panel captures nothing either: the cell under the
    // pointer gets the release. The control pressed outside is left with nothing held: such a
    // press leaves no button down, and the slider, which a middle press holds by its thumb,
    // lets go of it.
    void releaseOverACellAfterAPressOutside_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QStringList>("rows");
        const QStringList properties { "tc41 Farbwert 255" };
        for (const char *control : { "form", "group box", "list", "push button", "tool button" })
            QTest::addRow("right on the %s", control)
                << QString(control) << Qt::RightButton << properties;
        QTest::newRow("middle on the group box")
            << "group box" << Qt::MiddleButton << QStringList();
        QTest::newRow("middle on the push button")
            << "push button" << Qt::MiddleButton << QStringList();
        QTest::newRow("middle on the slider's thumb")
            << "slider thumb" << Qt::MiddleButton << QStringList();
    }

    void releaseOverACellAfterAPressOutside()
    {
        QFETCH(QString, pressed);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QStringList, rows);
        Form f;
        QVERIFY(f.show());
        const QPoint from = f.outsidePanel(pressed), to = f.cellCentre(41);
        f.moveTo(from);
        QTest::mousePress(f.win, button, {}, from);
        f.moveTo(to);
        QTest::mouseRelease(f.win, button, {}, to);
        QCOMPARE(f.captions(), QStringList({ "Objekt", "Eigenschaft", "Wert" }));
        QCOMPARE(f.rows(), rows);
        QVERIFY(!f.w.B_DataDelete->isDown());
        QVERIFY(!f.w.ToolButton1->isDown());
        QVERIFY(!f.w.sb_Zellen->isSliderDown());
    }

    // With a right or middle button held after a press outside the panel, Shift-moves paint
    // the cells they cross and record the pointer; back outside they do neither.
    void shiftMovesAfterAPressOutsidePaint_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right on the form") << "form" << Qt::RightButton;
        QTest::newRow("right on a group box") << "group box" << Qt::RightButton;
        QTest::newRow("right on the list") << "list" << Qt::RightButton;
        QTest::newRow("middle on the form") << "form" << Qt::MiddleButton;
    }

    void shiftMovesAfterAPressOutsidePaint()
    {
        QFETCH(QString, pressed);
        QFETCH(Qt::MouseButton, button);
        Form f;
        QVERIFY(f.show());
        const QPoint from = f.outsidePanel(pressed);
        f.moveTo(from);
        QTest::mousePress(f.win, button, {}, from);
        const QPoint last = f.cellCentre(83) + QPoint(2, 3);
        for (const QPoint &at : { f.cellCentre(57), f.cellCentre(58), from + QPoint(3, 0), last })
            f.moveTo(at, Qt::ShiftModifier);
        f.moveTo(from, Qt::ShiftModifier);
        QTest::mouseRelease(f.win, button, Qt::ShiftModifier, from);
        for (const TCell *cell : f.w.panelClient()->findChildren<TCell *>()) {
            const bool crossed = cell == f.cell(57) || cell == f.cell(58) || cell == f.cell(83);
            QCOMPARE(cell->ColourValue, crossed ? 245 : 255);
        }
        QCOMPARE(f.pointer(), f.w.panelClient()->mapFrom(&f.w, last));
        QVERIFY(f.rows().isEmpty());
    }

    void sliderKeys_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("Right steps up") << 60 << int(Qt::Key_Right) << 61;
        QTest::newRow("Down steps up") << 60 << int(Qt::Key_Down) << 61;
        QTest::newRow("Left steps down") << 60 << int(Qt::Key_Left) << 59;
        QTest::newRow("Up steps down") << 60 << int(Qt::Key_Up) << 59;
        QTest::newRow("PageDown by the large change") << 60 << int(Qt::Key_PageDown) << 65;
        QTest::newRow("PageUp by the large change") << 60 << int(Qt::Key_PageUp) << 55;
        QTest::newRow("Right reaches 100") << 99 << int(Qt::Key_Right) << 100;
        QTest::newRow("PageDown reaches 100") << 98 << int(Qt::Key_PageDown) << 100;
        QTest::newRow("no further than 100") << 100 << int(Qt::Key_Right) << 100;
        QTest::newRow("PageUp stops at 0") << 3 << int(Qt::Key_PageUp) << 0;
        QTest::newRow("no lower than 0") << 0 << int(Qt::Key_Left) << 0;
    }

    void sliderKeys()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        Form f;
        QVERIFY(f.show());
        f.w.sb_Zellen->setValue(start);
        f.w.sb_Zellen->setFocus();
        QTest::keyClick(f.win, Qt::Key(key));
        QCOMPARE(f.w.sb_Zellen->value(), expected);
        QCOMPARE(f.w.lbl_zM->text(), QString::number(expected - 50));
    }

    // The thumb dragged to the end stops at 99; the arrow then steps on to 100. The drags stay
    // near the bar: in the classic style a thumb dragged far from it springs back.
    void sliderThumbStopsShortOfTheArrows()
    {
        Form f;
        QVERIFY(f.show());
        const QPoint thumb = f.sliderPart(QStyle::SC_ScrollBarSlider).center();
        f.moveTo(thumb);
        QTest::mousePress(f.win, Qt::LeftButton, {}, thumb);
        f.moveTo(thumb + QPoint(kThumbDrag, 0));
        QCOMPARE(f.w.sb_Zellen->value(), 99);
        QTest::mouseRelease(f.win, Qt::LeftButton, {}, thumb + QPoint(kThumbDrag, 0));
        QCOMPARE(f.w.sb_Zellen->value(), 99);
        QCOMPARE(f.w.lbl_zM->text(), "49");
        QVERIFY(f.w.sb_Zellen->hasFocus());

        const QPoint arrow = f.sliderPart(QStyle::SC_ScrollBarAddLine).center();
        f.click(arrow);
        QCOMPARE(f.w.sb_Zellen->value(), 100);
        QCOMPARE(f.w.lbl_zM->text(), "50");

        const QPoint start = f.sliderPart(QStyle::SC_ScrollBarSlider).center();
        f.moveTo(start);
        QTest::mousePress(f.win, Qt::LeftButton, {}, start);
        f.moveTo(start - QPoint(kThumbDrag, 0));
        QTest::mouseRelease(f.win, Qt::LeftButton, {}, start - QPoint(kThumbDrag, 0));
        QCOMPARE(f.w.sb_Zellen->value(), 0);
    }

    void sliderTrackClickStepsByTheLargeChange()
    {
        Form f;
        QVERIFY(f.show());
        const QRect addPage = f.sliderPart(QStyle::SC_ScrollBarAddPage);
        f.click(QPoint(addPage.right() - 1, addPage.center().y()));
        QCOMPARE(f.w.sb_Zellen->value(), 65);
        const QRect subPage = f.sliderPart(QStyle::SC_ScrollBarSubPage);
        f.click(QPoint(subPage.left() + 1, subPage.center().y()));
        QCOMPARE(f.w.sb_Zellen->value(), 60);
    }

    // "fP" analyses the network and shows its table; the decimal separator is the system
    // locale's.
    void findPathShowsTheAnalysis()
    {
        Form f;
        QVERIFY(f.show());
        f.buildChain(3);
        const QString point = QLocale::system().decimalPoint();
        const QStringList expected {
            "0 0 1 2 3 1" + point + "5",
            "1 1 0 1 2 1",
            "2 2 1 0 3 1" + point + "5",
            " - - - 8 1" + point + "33",
        };
        for (int run = 0; run < 2; ++run) {
            f.analyse();
            QCOMPARE(
                f.captions(), QStringList({ "von - nach ->", "0", "1", "2", "Summe", "dLänge" }));
            QCOMPARE(f.rows(), expected);
            for (int n = 0; n < 3; ++n)
                QCOMPARE(f.w.Nodes[n]->ReachCounts.back(), n == 1 ? 2 : 3);
        }
    }

    void deletingEntriesKeepsTheHeaders()
    {
        Form f;
        QVERIFY(f.show());
        f.buildChain(3);
        f.analyse();
        const QList<int> widths = f.widths();
        f.click(f.centreOf(f.w.B_DataDelete));
        QVERIFY(f.rows().isEmpty());
        QCOMPARE(f.captions(), QStringList({ "von - nach ->", "0", "1", "2", "Summe", "dLänge" }));
        QCOMPARE(f.widths(), widths);
    }

    // The clear command empties the network and leaves the cells and the table as they were;
    // numbering starts again at 0.
    void clearCommandEmptiesTheNetworkOnly_data()
    {
        QTest::addColumn<int>("nodes");
        QTest::newRow("three nodes") << 3;
        QTest::newRow("empty network") << 0;
    }

    void clearCommandEmptiesTheNetworkOnly()
    {
        QFETCH(int, nodes);
        Form f;
        QVERIFY(f.show());
        f.buildChain(nodes);
        f.shiftMoves(f.cellCentre(12), 3);
        f.click(f.cellCentre(12), Qt::RightButton);
        // Something on the layer besides the links, so that even an empty network shows the
        // layer being wiped.
        f.w.EdgeLayer->DrawRubberBand(QPoint(10, 10), QPoint(60, 40));
        f.click(f.centreOf(f.w.ToolButton1));
        QImage white(f.w.EdgeLayer->bitmap().size(), f.w.EdgeLayer->bitmap().format());
        white.fill(Qt::white);
        QCOMPARE(f.w.EdgeLayer->bitmap(), white);
        QVERIFY(f.w.Nodes.empty());
        QCOMPARE(f.cell(12)->ColourValue, 225);
        QCOMPARE(f.shownAt(f.cellCentre(12)), QColor(225, 200, 225));
        QCOMPARE(f.rows(), QStringList { "tc12 Farbwert 225" });
        f.addNode(100, 100);
        QCOMPARE(f.w.Nodes.back()->Number, 0);
    }

    // An exception escaping a handler is reported with its message; the window and its
    // state stay as they were, and the next gesture works as before.
    void escapedErrorIsReportedAndTheWindowGoesOn_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left, with a capture") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
    }

    void escapedErrorIsReportedAndTheWindowGoesOn()
    {
        QFETCH(Qt::MouseButton, button);
        QStringList reported;
        application()->setErrorReporter([&](const QString &message) { reported << message; });
        Form f;
        QVERIFY(f.show());
        f.buildChain(2);
        f.analyse();
        const QStringList table = f.rows();
        f.cell(0)->OnMouseUp = [](TCell &, QMouseEvent *) {
            throw std::out_of_range("Listenindex überschreitet das Maximum (0)");
        };
        f.shiftMoves(f.cellCentre(0), 1);
        f.click(f.cellCentre(0), button);
        QCOMPARE(reported, QStringList { "Listenindex überschreitet das Maximum (0)" });
        QVERIFY(f.w.isVisible());
        QCOMPARE(f.rows(), table);
        QCOMPARE(f.w.Nodes.size(), size_t(2));
        QCOMPARE(f.cell(0)->ColourValue, 245);
        QCOMPARE(f.pointer(), QPoint(10, 10));

        f.click(f.cellCentre(1), Qt::RightButton);
        QCOMPARE(f.rows(), QStringList { "tc1 Farbwert 255" });
        QCOMPARE(reported.size(), 1);
    }
};

int main(int argc, char **argv)
{
    // The analysis writes its averages with the system locale's decimal separator; a German
    // one unless the caller chose another.
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_ALL", "de_DE.UTF-8");
    return runOffscreenTest<MainWindowTest, ui::VelmoraApplication>(argc, argv);
}

#include "main_window_test.moc"
