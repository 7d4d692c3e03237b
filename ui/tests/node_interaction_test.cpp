#include "ui/main_window.h"

#include "ui/edge_image.h"
#include "ui/node_control.h"
#include "ui/passive_label.h"

#include "form_fixture.h"
#include "terrain/tests/offscreen_main.h"

#include <QScreen>
#include <QTest>

using namespace fixture;

namespace {

const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);

// What the edge layer holds at a panel point, and what the window shows there.
struct Probe
{
    QPoint at;
    QColor onLayer;
    QColor onScreen;
};

// The main window with helpers to place nodes and drag between them, all through the window.
struct NodeForm : Form
{
    // Places a node with a left click on the cell at panel point (x, y).
    void placeNode(int x, int y) { click(fromPanel(QPoint(x, y))); }

    // Places a node at each panel point, in order.
    void placeNodes(const QList<QPoint> &centres)
    {
        for (const QPoint &centre : centres)
            placeNode(centre.x(), centre.y());
    }

    ui::NodeControl *control(int number) const { return w.nodeLayer().controls()[number]; }

    // Where the node's centre is, in panel coordinates.
    QPoint centre(int number) const
    {
        const graph::TNode &node = *w.Nodes[number];
        return QPoint(node.CentreX, node.CentreY);
    }

    QPoint nodeCentre(int number) const
    {
        const graph::TNode &node = *w.Nodes[number];
        return fromPanel(QPoint(node.Left + 10, node.Top + 10));
    }

    // Moves onto the point and presses there, the modifiers held.
    void pressAt(
        QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        moveTo(at, modifiers);
        QTest::mousePress(win, button, modifiers, at);
    }

    // Presses at from, moves there in a few steps and releases at to, with the modifiers
    // held throughout.
    void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
        Qt::KeyboardModifiers modifiers = {}, int steps = 4)
    {
        pressAt(from, button, modifiers);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseEvent(
                QTest::MouseMove, win, Qt::NoButton, modifiers, from + (to - from) * i / steps);
        QTest::mouseRelease(win, button, modifiers, to);
    }

    // Joins two nodes with an Alt-drag from the first to the second.
    void join(int from, int to)
    {
        drag(nodeCentre(from), nodeCentre(to), Qt::LeftButton, Qt::AltModifier);
    }

    int pixelsOf(const QColor &colour) const
    {
        const QImage &bitmap = w.EdgeLayer->bitmap();
        int count = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                count += bitmap.pixelColor(x, y) == colour;
        return count;
    }

    // What the layer shows at a panel point: only its see-through white may let the cells show.
    QColor layerAt(int x, int y) const { return w.EdgeLayer->bitmap().pixelColor(x, y); }

    std::vector<int32_t> links(int number) const { return w.Nodes[number]->Links; }
};

} // namespace

Q_DECLARE_METATYPE(Probe)

class NodeInteractionTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        reported.clear();
        application()->setErrorReporter([this](const QString &message) { reported << message; });
    }
    void cleanup() { QVERIFY2(reported.isEmpty(), qPrintable(reported.join('\n'))); }

    void leftClickOnACellPlacesANodeThere()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNode(100, 100);
        QCOMPARE(f.w.Nodes.size(), size_t(1));
        const graph::TNode &node = *f.w.Nodes[0];
        QCOMPARE(QRect(node.Left, node.Top, node.Width, node.Height), QRect(90, 90, 20, 20));
        QCOMPARE(f.centre(0), QPoint(100, 100));
        QCOMPARE(f.control(0)->geometry(), QRect(90, 90, 20, 20));
        QCOMPARE(f.shownAt(f.fromPanel(QPoint(100, 100))), QColor(Qt::red));
        QCOMPARE(f.shownAt(f.fromPanel(QPoint(100, 91))), QColor(Qt::black));
        // The corner of the square belongs to the cell beneath.
        QCOMPARE(f.shownAt(f.fromPanel(QPoint(90, 90))), kCream);
    }

    // A left press on a cell captures it, and its release places a node centred where the
    // pointer was last seen, whatever keys are held and wherever the pointer went meanwhile:
    // over another cell, onto a node, out of the panel. Node 0 at (300, 300) is there first.
    void leftReleaseAfterAPressOnACellPlacesANode_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("held"); // from the press to the release
        QTest::addColumn<QList<QPoint>>("path"); // moved through after the press on (100, 100)
        QTest::addColumn<QPoint>("centre");
        const QList<QPoint> stay;
        const Qt::KeyboardModifiers none, shift(Qt::ShiftModifier), alt(Qt::AltModifier);
        QTest::newRow("Shift held") << shift << stay << QPoint(100, 100);
        QTest::newRow("Alt held") << alt << stay << QPoint(100, 100);
        QTest::newRow("Shift and Alt held") << (shift | alt) << stay << QPoint(100, 100);
        QTest::newRow("dragged to another cell, Shift held")
            << shift << QList<QPoint> { { 160, 130 }, { 183, 152 } } << QPoint(183, 152);
        QTest::newRow("dragged onto a node")
            << none << QList<QPoint> { { 200, 200 }, { 303, 298 } } << QPoint(303, 298);
        QTest::newRow("dragged out of the panel, released over the list")
            << none << QList<QPoint> { { 450, 200 }, { 600, 250 } } << QPoint(600, 250);
        QTest::newRow("dragged out of the panel, released over a group box")
            << none << QList<QPoint> { { 300, 450 } } << QPoint(300, 450);
    }

    void leftReleaseAfterAPressOnACellPlacesANode()
    {
        QFETCH(Qt::KeyboardModifiers, held);
        QFETCH(QList<QPoint>, path);
        QFETCH(QPoint, centre);
        NodeForm f;
        QVERIFY(f.show());
        f.addNode(300, 300);
        f.pressAt(f.fromPanel(QPoint(100, 100)), Qt::LeftButton, held);
        for (const QPoint &at : path)
            f.moveTo(f.fromPanel(at), held);
        QTest::mouseRelease(f.win, Qt::LeftButton, held, f.fromPanel(centre));
        QCOMPARE(f.w.Nodes.size(), size_t(2));
        QCOMPARE(f.centre(1), centre);
        QCOMPARE(f.control(1)->pos(), centre - QPoint(10, 10));
        QVERIFY(f.links(0).empty());
        QVERIFY(!f.w.dragController().Dragging);
        QVERIFY(f.rows().isEmpty());
    }

    // The first click of a double click places a node under the pointer, so the second
    // reaches that node's disc: it presses the node and releases it without a link.
    void doubleClickOnACellPlacesOneNodeThatTakesTheSecondClick()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.addNode(300, 300);
        const QPoint at = f.fromPanel(QPoint(100, 100));
        f.moveTo(at);
        QTest::mouseDClick(f.win, Qt::LeftButton, {}, at);
        QCOMPARE(f.w.Nodes.size(), size_t(2));
        QCOMPARE(f.centre(1), QPoint(100, 100));
        QCOMPARE(f.w.dragController().DragSource, 1);
        QVERIFY(!f.w.dragController().Dragging);
        QVERIFY(f.links(1).empty());
    }

    // A press of any button on a node starts a drag of it: a move on its disc brings the
    // node's centre under the pointer, and the release on it ends the drag without a link.
    void pressOnANodeStartsADrag_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void pressOnANodeStartsADrag()
    {
        QFETCH(Qt::MouseButton, button);
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 200, 100 } });
        f.pressAt(f.nodeCentre(1), button);
        QVERIFY(f.w.dragController().Dragging);
        QCOMPARE(f.w.dragController().DragSource, 1);
        const QPoint onDisc = f.fromPanel(QPoint(205, 103));
        f.moveTo(onDisc);
        QCOMPARE(f.centre(1), QPoint(205, 103));
        QCOMPARE(f.centre(0), QPoint(100, 100));
        QTest::mouseRelease(f.win, button, {}, onDisc);
        QVERIFY(!f.w.dragController().Dragging);
        QVERIFY(f.links(1).empty());
    }

    // Over a node's disc or a total label no cell gets the pointer, nor while a node holds the
    // capture of a left press: Shift-moves paint nothing, and the pointer position stays.
    void shiftMovesThatReachNoCellPaintNothing_data()
    {
        QTest::addColumn<QString>("over"); // "disc", "label", or "captured" by node 1
        QTest::addColumn<Qt::KeyboardModifiers>("held"); // besides Shift
        QTest::newRow("over a node's disc") << "disc" << Qt::KeyboardModifiers();
        QTest::newRow("over a total label") << "label" << Qt::KeyboardModifiers();
        QTest::newRow("with a node captured, dragged") << "captured" << Qt::KeyboardModifiers();
        QTest::newRow("with a node captured, Alt held: the rubber band")
            << "captured" << Qt::KeyboardModifiers(Qt::AltModifier);
    }

    void shiftMovesThatReachNoCellPaintNothing()
    {
        QFETCH(QString, over);
        QFETCH(Qt::KeyboardModifiers, held);
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 200, 100 } });
        QList<QPoint> path; // window points
        if (over == "disc") {
            for (const QPoint &offset : { QPoint(0, 0), QPoint(3, 1), QPoint(-4, 2) })
                path << f.nodeCentre(0) + offset;
        } else if (over == "label") {
            f.analyse();
            const QPoint label = f.centreOf(f.control(0)->TotalLabel());
            path << label << label + QPoint(1, 0) << label + QPoint(0, 1);
        } else {
            f.pressAt(f.nodeCentre(1), Qt::LeftButton, held);
            for (const QPoint &at : { QPoint(150, 200), QPoint(300, 250), QPoint(410, 350) })
                path << f.fromPanel(at);
        }
        f.moveTo(f.fromPanel(QPoint(250, 300)));
        const QPoint before = f.pointer();
        for (const QPoint &at : path)
            f.moveTo(at, Qt::ShiftModifier | held);
        if (over == "captured")
            QTest::mouseRelease(f.win, Qt::LeftButton, held, path.back());
        QCOMPARE(f.pointer(), before);
        for (const TCell *cell : f.w.panelClient()->findChildren<TCell *>())
            QCOMPARE(cell->ColourValue, 255);
    }

    void clickOnTheCornerOfANodeReachesTheCell()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNode(100, 100);
        f.click(f.fromPanel(QPoint(91, 91)), Qt::RightButton);
        QCOMPARE(f.rows(), QStringList { "tc104 Farbwert 255" });
        QVERIFY(!f.w.dragController().Dragging);
        f.click(f.fromPanel(QPoint(91, 91)));
        QCOMPARE(f.w.Nodes.size(), size_t(2));
        QCOMPARE(f.w.Nodes[1]->CentreX, 91);
        QVERIFY(f.links(0).empty());
    }

    void laterNodeLiesAbove()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 112, 100 } });
        QCOMPARE(f.w.panelClient()->childAt(QPoint(106, 100)), f.control(1));
    }

    // An Alt-drag from node 0 draws the rubber band from its centre at every move and never
    // moves the node; what the release finds decides whether a link is made and whether the
    // band stays.
    void altDragRelease_data()
    {
        QTest::addColumn<QList<QPoint>>("nodes"); // centres, in the order placed
        QTest::addColumn<QList<QPoint>>("path"); // moved through with Alt; released at the last
        QTest::addColumn<bool>("joined"); // nodes 0 and 1, once each way
        QTest::addColumn<bool>("bandStays");
        QTest::addColumn<QList<Probe>>("probes");
        // One dark-red line between the centres, 2 pixels wide; the redraw wiped the band.
        QTest::newRow("over another node, joined")
            << QList<QPoint> { { 100, 100 }, { 200, 150 } }
            << QList<QPoint> { { 150, 125 }, { 200, 150 } } << true << false
            << QList<Probe> { { { 150, 125 }, kMaroon, kMaroon },
                   { { 150, 135 }, Qt::white, kCream } };
        QTest::newRow("over its own node, nothing joined, the band wiped")
            << QList<QPoint> { { 100, 100 } } << QList<QPoint> { { 160, 100 }, { 103, 100 } }
            << false << false << QList<Probe> {};
        // No redraw: the band stays, and the capture kept the cell under the release from
        // placing a node.
        QTest::newRow("over a cell, nothing joined, the band stays")
            << QList<QPoint> { { 100, 100 }, { 200, 100 } }
            << QList<QPoint> { { 125, 150 }, { 150, 200 } } << false << true
            << QList<Probe> { { { 125, 150 }, kGreen, kGreen } };
    }

    void altDragRelease()
    {
        QFETCH(QList<QPoint>, nodes);
        QFETCH(QList<QPoint>, path);
        QFETCH(bool, joined);
        QFETCH(bool, bandStays);
        QFETCH(QList<Probe>, probes);
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes(nodes);
        f.pressAt(f.nodeCentre(0), Qt::LeftButton, Qt::AltModifier);
        for (const QPoint &at : path) {
            f.moveTo(f.fromPanel(at), Qt::AltModifier);
            QVERIFY(f.pixelsOf(kGreen) > 0);
        }
        QTest::mouseRelease(f.win, Qt::LeftButton, Qt::AltModifier, f.fromPanel(path.back()));

        const auto linkTo = [joined](int32_t other) {
            return joined ? std::vector<int32_t> { other } : std::vector<int32_t> {};
        };
        QCOMPARE(f.links(0), linkTo(1));
        if (nodes.size() > 1)
            QCOMPARE(f.links(1), linkTo(0));
        QCOMPARE(f.centre(0), nodes[0]);
        QVERIFY(!f.w.dragController().Dragging);
        QCOMPARE(f.w.Nodes.size(), size_t(nodes.size()));
        QCOMPARE(f.pixelsOf(kGreen) > 0, bandStays);
        for (const Probe &probe : probes) {
            QCOMPARE(f.layerAt(probe.at.x(), probe.at.y()), probe.onLayer);
            QCOMPARE(f.shownAt(f.fromPanel(probe.at)), probe.onScreen);
        }
    }

    void joiningAPairAgainDrawsTheSamePicture()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 200, 150 } });
        f.join(0, 1);
        const QImage once = f.w.EdgeLayer->bitmap();
        f.join(1, 0);
        QCOMPARE(f.links(0), (std::vector<int32_t> { 1, 1 }));
        QCOMPARE(f.links(1), (std::vector<int32_t> { 0, 0 }));
        QCOMPARE(f.w.EdgeLayer->bitmap(), once);
    }

    void releasingAltDuringADragMovesTheNodeAgain()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNode(100, 100);
        const QPoint centre = f.nodeCentre(0);
        f.pressAt(centre, Qt::LeftButton, Qt::AltModifier);
        f.moveTo(centre + QPoint(30, 0), Qt::AltModifier);
        QCOMPARE(f.w.Nodes[0]->CentreX, 100);
        f.moveTo(centre + QPoint(40, 0));
        QCOMPARE(f.w.Nodes[0]->CentreX, 140);
        QTest::mouseRelease(f.win, Qt::LeftButton, {}, centre + QPoint(40, 0));
        QCOMPARE(f.pixelsOf(kGreen), 0);
    }

    // Alt is read at every move: released, the node moves again; pressed once more, the node
    // stays and the rubber band runs again, from where the node now is.
    void pressingAltAgainDuringADragDrawsTheBandAgain()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNode(100, 100);
        f.pressAt(f.nodeCentre(0), Qt::LeftButton, Qt::AltModifier);
        f.moveTo(f.fromPanel(QPoint(130, 100)), Qt::AltModifier);
        QCOMPARE(f.centre(0), QPoint(100, 100));
        f.moveTo(f.fromPanel(QPoint(140, 100)));
        QCOMPARE(f.centre(0), QPoint(140, 100));
        QCOMPARE(f.pixelsOf(kGreen), 0);
        f.moveTo(f.fromPanel(QPoint(140, 160)), Qt::AltModifier);
        QCOMPARE(f.centre(0), QPoint(140, 100));
        QCOMPARE(f.layerAt(140, 130), kGreen);
        QCOMPARE(f.layerAt(120, 130), QColor(Qt::white)); // on a band from where it was
        QTest::mouseRelease(f.win, Qt::LeftButton, Qt::AltModifier, f.fromPanel(QPoint(140, 160)));
        QCOMPARE(f.centre(0), QPoint(140, 100));
        QVERIFY(f.links(0).empty());
    }

    void plainDragMovesTheNodeAndItsLines()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 300, 100 } });
        f.join(0, 1);
        f.drag(f.nodeCentre(0), f.fromPanel(QPoint(100, 250)));
        const graph::TNode &moved = *f.w.Nodes[0];
        QCOMPARE(QPoint(moved.Left, moved.Top), QPoint(90, 240));
        QCOMPARE(f.centre(0), QPoint(100, 250));
        QCOMPARE(f.control(0)->pos(), QPoint(90, 240));
        QCOMPARE(f.links(0), std::vector<int32_t> { 1 });
        // Redrawn on release at the node's final place; the old line is gone.
        QCOMPARE(f.layerAt(200, 175), kMaroon);
        QCOMPARE(f.layerAt(200, 100), QColor(Qt::white));
    }

    // Only what changed on the layer is repainted; the screen must still show it all.
    void screenShowsTheLinesAfterADrag()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 300, 100 } });
        f.join(0, 1);
        // The screen catches up when the event loop has handled the repaints; what it must
        // then show is awaited, however long the machine takes to get there.
        auto shownAt = [&f](const QPoint &at) {
            return f.w.screen()->grabWindow(f.w.winId()).toImage().pixelColor(at);
        };
        const QPoint onOldLine = f.fromPanel(QPoint(205, 99));
        QTRY_COMPARE_WITH_TIMEOUT(shownAt(onOldLine), kMaroon, 60000);
        f.drag(f.nodeCentre(0), f.fromPanel(QPoint(100, 300)));
        QTRY_COMPARE_WITH_TIMEOUT(shownAt(f.fromPanel(QPoint(200, 200))), kMaroon, 60000);
        // A cell's outline again.
        QTRY_COMPARE_WITH_TIMEOUT(shownAt(onOldLine), QColor(Qt::white), 60000);
    }

    void linesTrailTheDraggedNodeByOneMove()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 300, 100 } });
        f.join(0, 1);
        f.pressAt(f.nodeCentre(0));
        f.moveTo(f.fromPanel(QPoint(100, 200)));
        QCOMPARE(f.layerAt(200, 100), kMaroon); // drawn before the node moved
        f.moveTo(f.fromPanel(QPoint(100, 300)));
        QCOMPARE(f.layerAt(200, 150), kMaroon); // from where it was after the first move
        QTest::mouseRelease(f.win, Qt::LeftButton, {}, f.fromPanel(QPoint(100, 300)));
        QCOMPARE(f.layerAt(200, 200), kMaroon);
    }

    // Node 0 at (100, 100) and node 1 at (200, 100); one of them is dragged and released. The
    // release tries the later node first, by its whole square; a drag that ends over an
    // earlier node finds the dragged node itself.
    void releaseFindsNodesByTheirSquareLatestFirst_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<QPoint>("dropAt");
        QTest::addColumn<bool>("joined");
        QTest::newRow("inside a later node's square") << 0 << QPoint(191, 91) << true;
        QTest::newRow("on a cell") << 0 << QPoint(150, 150) << false;
        QTest::newRow("over an earlier node") << 1 << QPoint(104, 100) << false;
    }

    void releaseFindsNodesByTheirSquareLatestFirst()
    {
        QFETCH(int, dragged);
        QFETCH(QPoint, dropAt);
        QFETCH(bool, joined);
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 200, 100 } });
        f.drag(f.nodeCentre(dragged), f.fromPanel(dropAt));
        QCOMPARE(f.links(0).size(), size_t(joined));
        QCOMPARE(f.links(1).size(), size_t(joined));
        QCOMPARE(f.centre(dragged), dropAt);
    }

    void clickWhereAnEarlierNodeOverlapsALaterSquareJoinsThem()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNode(100, 100);
        f.placeNode(116, 112); // its square's corner (106, 102) lies on node 0's disc
        f.click(f.fromPanel(QPoint(107, 103)));
        QCOMPARE(f.links(0), std::vector<int32_t> { 1 });
    }

    void rightButtonDragHasNoCapture()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 300, 300 } });
        const QPoint a = f.nodeCentre(0);
        f.pressAt(a, Qt::RightButton);
        f.moveTo(a + QPoint(6, 0)); // on the disc: the node follows
        QCOMPARE(f.w.Nodes[0]->CentreX, 106);
        f.moveTo(a + QPoint(60, 0)); // off the disc, onto a cell: the node stays
        QCOMPARE(f.w.Nodes[0]->CentreX, 106);
        QCOMPARE(f.w.cellGrid().PointerX, 160);
        QTest::mouseRelease(f.win, Qt::RightButton, {}, a + QPoint(60, 0));
        // The cell took the release and shows its properties; the drag is still on.
        QCOMPARE(f.rows(), QStringList { "tc133 Farbwert 255" });
        QVERIFY(f.w.dragController().Dragging);

        // A node the pointer then passes over, with no button held, jumps onto it.
        f.moveTo(f.nodeCentre(1) + QPoint(4, 4));
        QCOMPARE(f.centre(1), QPoint(304, 304));
        // A right click on it ends the drag there, joining nothing.
        f.click(f.nodeCentre(1), Qt::RightButton);
        QVERIFY(!f.w.dragController().Dragging);
        QVERIFY(f.links(1).empty());
    }

    void rightReleaseOnANodeAfterAPressOnACellJoinsTheLastPressedNode()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 200, 100 }, { 300, 100 } });
        f.click(f.nodeCentre(1)); // node 1 is now the last pressed
        f.drag(f.fromPanel(QPoint(250, 300)), f.nodeCentre(2), Qt::RightButton, {}, 1);
        QCOMPARE(f.links(1), std::vector<int32_t> { 2 });
        QCOMPARE(f.layerAt(250, 100), kMaroon);
    }

    // A right or middle release over a node's disc after a press elsewhere, on a cell or on a
    // control outside the panel, reaches that node: it joins the node last pressed (node 0
    // when none has been pressed since the start) and the node under the pointer, and draws
    // the link.
    void releaseOnANodeAfterAPressElsewhereJoinsTheLastPressed_data()
    {
        QTest::addColumn<int>("lastPressed"); // -1: no node pressed since the start
        QTest::addColumn<QString>("pressedOn"); // "cell" or a control outside the panel
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("joined"); // to node 2
        QTest::newRow("right from a cell, no node pressed yet")
            << -1 << "cell" << Qt::RightButton << 0;
        QTest::newRow("middle from a cell") << 1 << "cell" << Qt::MiddleButton << 1;
        QTest::newRow("right from the form") << 1 << "form" << Qt::RightButton << 1;
        QTest::newRow("middle from the form") << 1 << "form" << Qt::MiddleButton << 1;
        QTest::newRow("right from a group box, no node pressed yet")
            << -1 << "group box" << Qt::RightButton << 0;
        QTest::newRow("right from the list") << 1 << "list" << Qt::RightButton << 1;
        QTest::newRow("middle from the push button, no node pressed yet")
            << -1 << "push button" << Qt::MiddleButton << 0;
    }

    void releaseOnANodeAfterAPressElsewhereJoinsTheLastPressed()
    {
        QFETCH(int, lastPressed);
        QFETCH(QString, pressedOn);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, joined);
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 200, 100 }, { 300, 250 } });
        if (lastPressed >= 0)
            f.click(f.nodeCentre(lastPressed));
        const QPoint from
            = pressedOn == "cell" ? f.fromPanel(QPoint(250, 350)) : f.outsidePanel(pressedOn);
        f.drag(from, f.nodeCentre(2), button, {}, 1);
        QCOMPARE(f.links(joined), std::vector<int32_t> { 2 });
        QCOMPARE(f.links(2), std::vector<int32_t> { joined });
        QVERIFY(f.links(1 - joined).empty());
        QVERIFY(!f.w.dragController().Dragging);
        const QPoint middle = (f.centre(joined) + f.centre(2)) / 2;
        QCOMPARE(f.layerAt(middle.x(), middle.y()), kMaroon);
    }

    void staleDragSourceAfterAClearJoinsNothingAndReportsNothing()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 200, 100 } });
        f.click(f.nodeCentre(1)); // the last pressed node is 1
        f.click(f.centreOf(f.w.ToolButton1));
        f.placeNode(300, 300); // the only node now: 0
        f.drag(f.fromPanel(QPoint(100, 300)), f.nodeCentre(0), Qt::RightButton, {}, 1);
        QCOMPARE(f.w.Nodes.size(), size_t(1));
        QVERIFY(f.links(0).empty());
        QVERIFY(!f.w.dragController().Dragging);
        QCOMPARE(f.w.dragController().DragSource, 1);
        QCOMPARE(f.pixelsOf(kMaroon), 0);
    }

    void analysisNumbersTheNodesAndShowsTheirTotals()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 200, 100 }, { 300, 150 } });
        f.join(0, 1);
        f.join(1, 2);
        f.analyse();
        QCOMPARE(f.rows(),
            (QStringList { "0 0 1 2 3 1,5", "1 1 0 1 2 1", "2 2 1 0 3 1,5", " - - - 8 1,33" }));
        const QStringList expected { "3", "2", "3" };
        const QImage shot = f.w.grab().toImage();
        for (int n = 0; n < 3; ++n) {
            const ui::NodeControl *control = f.w.nodeLayer().controls()[n];
            const ui::PassiveLabel *label = control->TotalLabel();
            QCOMPARE(label->text(), expected[n]);
            QVERIFY(label->isVisible());
            QCOMPARE(label->geometry().bottomRight(), control->geometry().topLeft());
            // The number is written in white on the disc's top-left.
            bool white = false;
            for (int y = 2; y < 12; ++y)
                for (int x = 2; x < 10; ++x)
                    white |= shot.pixelColor(control->mapTo(&f.w, QPoint(x, y))) == Qt::white;
            QVERIFY2(white, qPrintable(QString("no number on node %1").arg(n)));
        }
        QCOMPARE(f.layerAt(150, 100), kMaroon);
        QCOMPARE(f.layerAt(250, 125), kMaroon);
    }

    void clickOnATotalLabelReachesNothing()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 200, 100 } });
        f.analyse();
        const QStringList table = f.rows();
        const QPoint onLabel = f.centreOf(f.control(1)->TotalLabel());
        f.click(onLabel);
        f.click(onLabel, Qt::RightButton);
        QCOMPARE(f.w.Nodes.size(), size_t(2));
        QCOMPARE(f.rows(), table);
    }

    void labelStaysBelowNodesAndFollowsItsNode()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 300, 300 } });
        f.join(0, 1);
        f.analyse();
        f.placeNode(400, 300); // created after the analysis: it has no label
        ui::NodeControl *first = f.control(0);
        // Drag node 1 so that node 0's label, shown before, lies over node 1's disc.
        const QRect label = first->TotalLabel()->geometry();
        f.drag(f.nodeCentre(1), f.fromPanel(label.center() + QPoint(0, 0)));
        QCOMPARE(f.w.panelClient()->childAt(label.center()), f.control(1));
        // And node 1's label moved with it.
        const QRect moved = f.control(1)->TotalLabel()->geometry();
        QCOMPARE(moved.bottomRight(), f.control(1)->geometry().topLeft());
        f.drag(f.nodeCentre(2), f.fromPanel(QPoint(450, 350)));
        QVERIFY(!f.control(2)->TotalLabel()->isVisible());
    }

    void clearRemovesNodesLabelsAndLines()
    {
        NodeForm f;
        QVERIFY(f.show());
        f.placeNodes({ { 100, 100 }, { 200, 100 } });
        f.join(0, 1);
        f.analyse();
        f.click(f.centreOf(f.w.ToolButton1));
        QVERIFY(f.w.Nodes.empty());
        QVERIFY(f.w.nodeLayer().controls().empty());
        // The cross keeps what it took away hidden, for undo to show again: nothing is left to
        // see or to take the pointer.
        for (const QWidget *child : f.w.panelClient()->findChildren<QWidget *>()) {
            if (dynamic_cast<const ui::NodeControl *>(child)
                || dynamic_cast<const ui::PassiveLabel *>(child))
                QVERIFY(!child->isVisible());
        }
        QCOMPARE(f.pixelsOf(kMaroon), 0);
        QCOMPARE(f.shownAt(f.fromPanel(QPoint(150, 101))), kCream);
        QCOMPARE(f.shownAt(f.fromPanel(QPoint(103, 105))), kCream);
        f.placeNode(50, 50);
        QCOMPARE(f.w.Nodes[0]->Number, 0);
    }

private:
    QStringList reported;
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_ALL", "de_DE.UTF-8");
    return runOffscreenTest<NodeInteractionTest, ui::VelmoraApplication>(argc, argv);
}

#include "node_interaction_test.moc"
