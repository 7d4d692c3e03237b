// The node's disc, number and total label, and the edge layer, on a stand-in drawing panel:
// a frame with a 2-pixel border, its client, one cell beneath everything and the edge layer.

#include "graph/Node.h"
#include "terrain/tests/offscreen_main.h"
#include "ui/edge_image.h"
#include "ui/node_control.h"
#include "ui/passive_label.h"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Checks compare whole pixels with these for exact equality, so a pixel blended from two colours,
// as a smoothed edge would give, does not count as either of them.
const QColor kButtonFace(240, 240, 240);
const QColor kCream(255, 251, 240);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);

// Covers the whole client as its lowest child, so a press lands here when the widgets above let it
// through. Qt hands over a press already accepted, so it stops here and does not travel on to the
// client.
class Cell : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// Counts pointer events that arrive at the widget it is installed on, including those a child
// ignored and Qt passed up to its parent. The cast takes in presses, releases, moves and double
// clicks alike.
class MouseEventCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (dynamic_cast<QMouseEvent *>(event))
            ++count;
        // False lets the event go on to the widget, so counting does not change what is being
        // observed.
        return false;
    }
};

// Builds the widget stack in the order that fixes its layering: siblings created later lie on top,
// so the cell comes first, then the edge layer, then the node controls. Positions passed in are
// client coordinates; the client starts at (12, 12) in the window, 10 for the panel and 2 for its
// border, so point (100, 100) is window pixel (112, 112).
class PanelStandIn
{
public:
    PanelStandIn()
    {
        window.resize(520, 420);
        panel = new QFrame(&window);
        panel->setObjectName(QStringLiteral("ZeichenPanel"));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(2);
        panel->setGeometry(10, 10, 500, 400);
        // Children inherit this palette, so the client and the controls added to it get the button
        // face colour too. The cell sets its own Window colour further down.
        QPalette face = panel->palette();
        face.setColor(QPalette::Window, kButtonFace);
        panel->setPalette(face);
        panel->setAutoFillBackground(true);

        client = new QWidget(panel);
        // With the border taken off, the client is 496 by 396 inside a panel of 500 by 400.
        client->setGeometry(panel->contentsRect());

        cell = new Cell(client);
        cell->setGeometry(client->rect());
        QPalette cream = cell->palette();
        cream.setColor(QPalette::Window, kCream);
        cell->setPalette(cream);
        cell->setAutoFillBackground(true);

        // The layer gets the panel's full 500 by 400, not the client's size, so its last four rows
        // and columns are clipped by the client. The see-through colour rows depend on that hidden
        // bottom edge.
        edges = new ui::EdgeImage(panel->size(), client);
        window.show();
    }

    // The point is the node's centre: a node at (100, 100) occupies the 20 by 20 square that
    // starts at (90, 90).
    ui::NodeControl &addNode(int x, int y)
    {
        graph::TNode &record = graph::AddNode(nodes, x, y);
        auto *control = new ui::NodeControl(record, client);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        control->show();
        return *control;
    }

    void connect(int a, int b) { graph::Connect(nodes, a, b); }

    // Two nodes centred at a and b, joined, and the links drawn.
    void drawLinkBetween(QPoint a, QPoint b)
    {
        addNode(a.x(), a.y());
        addNode(b.x(), b.y());
        // Indices 0 and 1 are the two nodes just added only if the list was empty, so call this
        // before adding other nodes.
        connect(0, 1);
        edges->DrawEdges(nodes);
    }

    QPoint inWindow(QPoint panelPoint) const { return client->mapTo(&window, panelPoint); }

    // Renders the window and its children afresh, so it also triggers their paint events. Image
    // pixels match widget coordinates at a device pixel ratio of 1.
    QImage grab() { return window.grab().toImage(); }

    QColor pixel(QPoint panelPoint) { return grab().pixelColor(inWindow(panelPoint)); }

    // Takes one grab for the whole rectangle, where calling pixel() in the loop would render the
    // window again for each point. QRect's right and bottom are the last pixels inside, hence the
    // inclusive bounds.
    int countColour(QRect panelRect, const QColor &colour)
    {
        const QImage shot = grab();
        int count = 0;
        for (int y = panelRect.top(); y <= panelRect.bottom(); ++y)
            for (int x = panelRect.left(); x <= panelRect.right(); ++x)
                count += shot.pixelColor(inWindow(QPoint(x, y))) == colour;
        return count;
    }

    // Pointer input is sent to the native window rather than to a widget, so Qt picks the receiver
    // itself from stacking, masks and mouse transparency. The handle exists once the window has
    // been shown.
    QWindow *handle() const { return window.windowHandle(); }

    // The records outlive the controls that refer to them.
    graph::NodeList nodes;
    // Declared after nodes and therefore destroyed before them, taking its child widgets along.
    QWidget window;
    QFrame *panel = nullptr;
    QWidget *client = nullptr;
    Cell *cell = nullptr;
    ui::EdgeImage *edges = nullptr;
};

// A square well inside the disc of the node whose square starts at (left, top).
QRect insideDisc(const graph::TNode &node) { return QRect(node.Left + 4, node.Top + 4, 12, 12); }

} // namespace

// Qt Test runs the private slots in order and takes rows from the slot of the same name ending in
// _data. init and cleanup surround each row, so no row sees the nodes or drawings of another.
// Because the class is defined in a source file, the generated moc file has to be included at the
// end.
class NodeDisplayTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nodeIsRedDiscWithBlackOutline_data();
    void nodeIsRedDiscWithBlackOutline();
    void onlyTheDiscTakesThePointer_data();
    void onlyTheDiscTakesThePointer();
    void laterNodeLiesAbove();
    void pointerEventsReachTheHandlers();
    void numberStaysUntilTheNextPaint();

    void totalLabelSitsAboveLeftOfNode();
    void totalLabelStaysBelowNodesAndAboveTheEdgeLayer();
    void totalLabelSwallowsThePointer_data();
    void totalLabelSwallowsThePointer();
    void deletingANodeRemovesItsLabel();

    void linkIsTwoPixelDarkRedLine_data();
    void linkIsTwoPixelDarkRedLine();
    void joiningTwiceDrawsTheSameLine();
    void fillWhiteRemovesAllLines();
    void rubberBandStaysUntilTheNextDrawEdges();
    void bottomLeftPixelColourIsTheSeeThroughColour_data();
    void bottomLeftPixelColourIsTheSeeThroughColour();
    void edgeLayerLetsClicksThrough();

private:
    std::unique_ptr<PanelStandIn> stand;
};

void NodeDisplayTest::init()
{
    stand = std::make_unique<PanelStandIn>();
    QVERIFY(QTest::qWaitForWindowExposed(&stand->window, kWindowPatienceMs));
    // QTest keeps the last pointer position between tests; start from a known point.
    QTest::mouseMove(stand->handle(), QPoint(1, 1));
}

// Handlers set by a test refer to its local variables, which are gone by now, so the controls must
// go before the next pointer event.
void NodeDisplayTest::cleanup() { stand.reset(); }

// Offsets count from the node's top-left corner. The disc with its outline spans 1 to 18, leaving
// a one-pixel ring at 0 and 19 in the panel colour; the corners lie outside the control's shape.
void NodeDisplayTest::nodeIsRedDiscWithBlackOutline_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("centre") << QPoint(10, 10) << kRed;
    QTest::newRow("left outline") << QPoint(1, 10) << kBlack;
    QTest::newRow("right outline") << QPoint(18, 10) << kBlack;
    QTest::newRow("top outline") << QPoint(10, 1) << kBlack;
    QTest::newRow("bottom outline") << QPoint(10, 18) << kBlack;
    QTest::newRow("ring left, panel colour") << QPoint(0, 10) << kButtonFace;
    QTest::newRow("ring bottom, panel colour") << QPoint(10, 19) << kButtonFace;
    QTest::newRow("top-left corner shows the cell") << QPoint(0, 0) << kCream;
    QTest::newRow("bottom-right corner shows the cell") << QPoint(19, 19) << kCream;
}

void NodeDisplayTest::nodeIsRedDiscWithBlackOutline()
{
    QFETCH(QPoint, offset);
    QFETCH(QColor, expected);
    stand->addNode(100, 100);
    QCOMPARE(stand->pixel(QPoint(90, 90) + offset), expected);
}

// These are client points, not offsets. (90, 100) is offset (0, 10), on the ring: it belongs to
// the node although the disc is not painted there.
void NodeDisplayTest::onlyTheDiscTakesThePointer_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("hitsNode");
    QTest::newRow("centre") << QPoint(100, 100) << true;
    QTest::newRow("ring") << QPoint(90, 100) << true;
    QTest::newRow("top-left corner") << QPoint(90, 90) << false;
    QTest::newRow("bottom-right corner") << QPoint(109, 109) << false;
}

void NodeDisplayTest::onlyTheDiscTakesThePointer()
{
    QFETCH(QPoint, point);
    QFETCH(bool, hitsNode);
    ui::NodeControl &node = stand->addNode(100, 100);
    int nodePresses = 0;
    node.OnMouseDown = [&](ui::NodeControl &, QMouseEvent *) { ++nodePresses; };

    QCOMPARE(stand->client->childAt(point) == &node, hitsNode);
    QTest::mouseClick(stand->handle(), Qt::LeftButton, Qt::NoModifier, stand->inWindow(point));
    QCOMPARE(nodePresses, hitsNode ? 1 : 0);
    // A press outside the shape must arrive at the cell rather than vanish, which also needs the
    // edge layer in between to let it pass.
    QCOMPARE(stand->cell->presses, hitsNode ? 0 : 1);
}

// The second square starts at (100, 90), so (101, 100) is its left outline and would be red if the
// first node were on top. The click at (104, 100) is offset 14 in the first disc and 4 in the
// second.
void NodeDisplayTest::laterNodeLiesAbove()
{
    ui::NodeControl &first = stand->addNode(100, 100);
    ui::NodeControl &second = stand->addNode(110, 100);
    int firstPresses = 0;
    int secondPresses = 0;
    first.OnMouseDown = [&](ui::NodeControl &, QMouseEvent *) { ++firstPresses; };
    second.OnMouseDown = [&](ui::NodeControl &, QMouseEvent *) { ++secondPresses; };

    // Inside the first disc, on the second one's outline.
    QCOMPARE(stand->pixel(QPoint(101, 100)), kBlack);
    QTest::mouseClick(
        stand->handle(), Qt::LeftButton, Qt::NoModifier, stand->inWindow(QPoint(104, 100)));
    QCOMPARE(firstPresses, 0);
    QCOMPARE(secondPresses, 1);
}

void NodeDisplayTest::pointerEventsReachTheHandlers()
{
    ui::NodeControl &node = stand->addNode(100, 100);
    QStringList seen;
    auto record = [&](const char *name) {
        // Positions are relative to the control: (95, 100) in the client is recorded as 5,10. An
        // event from another sender adds nothing, so the list would come out short.
        return [&seen, &node, name](ui::NodeControl &sender, QMouseEvent *event) {
            if (&sender == &node)
                seen << QStringLiteral("%1 %2,%3")
                            .arg(QLatin1String(name))
                            .arg(event->position().x())
                            .arg(event->position().y());
        };
    };
    node.OnMouseDown = record("down");
    node.OnMouseMove = record("move");
    node.OnMouseUp = record("up");

    // No button held: the move still reaches the node.
    QTest::mouseMove(stand->handle(), stand->inWindow(QPoint(95, 100)));
    QTest::mouseDClick(
        stand->handle(), Qt::LeftButton, Qt::NoModifier, stand->inWindow(QPoint(100, 100)));
    // The second move is the pointer travelling to the centre before the first press. A double
    // click reaches the handlers as two full down and up pairs.
    const QStringList expected { "move 5,10", "move 10,10", "down 10,10", "up 10,10", "down 10,10",
        "up 10,10" };
    QCOMPARE(seen, expected);
}

void NodeDisplayTest::numberStaysUntilTheNextPaint()
{
    ui::NodeControl &node = stand->addNode(100, 100);
    // The square covers offsets 4 to 15, clear of the outline and the corners, so white found
    // there can come only from the number.
    const QRect disc = insideDisc(node.Node());
    QCOMPARE(stand->countColour(disc, kWhite), 0);

    node.DrawNumber();
    QVERIFY(stand->countColour(disc, kWhite) > 0);
    // Painting the window again copies the canvas; it must not redraw the disc.
    QVERIFY(stand->countColour(disc, kWhite) > 0);

    node.Paint();
    QCOMPARE(stand->countColour(disc, kWhite), 0);
}

void NodeDisplayTest::totalLabelSitsAboveLeftOfNode()
{
    ui::NodeControl &node = stand->addNode(100, 100);
    QVERIFY(!node.TotalLabel()->isVisible());
    // The label shows the last count, 12, and not the sum, which would be 24.
    node.Node().ReachCounts = { 0, 3, 9, 12 };
    node.ShowTotalLabel(stand->client);

    const ui::PassiveLabel *label = node.TotalLabel();
    QCOMPARE(label->parentWidget(), stand->client);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("12"));
    QCOMPARE(label->size(), label->sizeHint());
    // (90, 90) is the node's own top-left pixel, so label and square share just that one. It lies
    // outside the disc's shape, so the outline adds nothing to the black pixels counted below.
    QCOMPARE(label->geometry().bottomRight(), QPoint(90, 90));
    // Black digits on no background of its own: the cell shows around them.
    QCOMPARE(stand->pixel(label->geometry().topLeft()), kCream);
    QVERIFY(stand->countColour(label->geometry(), kBlack) > 0);
}

// The label is shown after the second node exists, so it must be placed beneath that node
// explicitly. The second square starts at (82, 82), which puts (88, 88) at offset (6, 6), within
// its disc.
void NodeDisplayTest::totalLabelStaysBelowNodesAndAboveTheEdgeLayer()
{
    ui::NodeControl &analysed = stand->addNode(100, 100);
    // Its disc covers the bottom-right of the label shown next.
    ui::NodeControl &later = stand->addNode(92, 92);
    int laterPresses = 0;
    later.OnMouseDown = [&](ui::NodeControl &, QMouseEvent *) { ++laterPresses; };
    analysed.Node().ReachCounts = { 0, 125 };
    analysed.ShowTotalLabel(stand->client);

    const QPoint underLater(88, 88);
    QVERIFY(analysed.TotalLabel()->geometry().contains(underLater));
    QCOMPARE(stand->client->childAt(underLater), &later);
    QTest::mouseClick(stand->handle(), Qt::LeftButton, Qt::NoModifier, stand->inWindow(underLater));
    QCOMPARE(laterPresses, 1);

    // Qt keeps a parent's child list in stacking order, lowest first, so comparing indices
    // compares layers.
    const QObjectList order = stand->client->children();
    QVERIFY(order.indexOf(stand->cell) < order.indexOf(stand->edges));
    QVERIFY(order.indexOf(stand->edges) < order.indexOf(analysed.TotalLabel()));
    QCOMPARE(
        stand->client->childAt(analysed.TotalLabel()->geometry().topLeft()), analysed.TotalLabel());
}

void NodeDisplayTest::totalLabelSwallowsThePointer_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left click") << false << Qt::LeftButton;
    QTest::newRow("right click") << false << Qt::RightButton;
    QTest::newRow("double click") << true << Qt::LeftButton;
}

void NodeDisplayTest::totalLabelSwallowsThePointer()
{
    QFETCH(bool, doubleClick);
    QFETCH(Qt::MouseButton, button);
    ui::NodeControl &node = stand->addNode(100, 100);
    node.Node().ReachCounts = { 0, 7 };
    node.ShowTotalLabel(stand->client);
    MouseEventCounter toPanel;
    stand->client->installEventFilter(&toPanel);

    const QPoint onLabel = stand->inWindow(node.TotalLabel()->geometry().center());
    if (doubleClick)
        QTest::mouseDClick(stand->handle(), button, Qt::NoModifier, onLabel);
    else
        QTest::mouseClick(stand->handle(), button, Qt::NoModifier, onLabel);
    // The two counts catch different leaks: an event the label ignored would go up to its parent,
    // the client, while a label transparent to the mouse would let the press fall to the cell, its
    // sibling.
    QCOMPARE(toPanel.count, 0);
    QCOMPARE(stand->cell->presses, 0);
}

void NodeDisplayTest::deletingANodeRemovesItsLabel()
{
    ui::NodeControl *node = &stand->addNode(100, 100);
    node->Node().ReachCounts = { 0, 1 };
    node->ShowTotalLabel(stand->client);
    // Once shown, the label is a child of the client, so Qt does not delete it along with the
    // node. The QPointer turns null when the label is destroyed, and with no event loop run in
    // between, that has to happen during the delete.
    const QPointer<ui::PassiveLabel> label = node->TotalLabel();

    delete node;
    QVERIFY(label.isNull());
}

void NodeDisplayTest::linkIsTwoPixelDarkRedLine_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // Pixels across the line at its middle, counted along a column or a row.
    QTest::addColumn<bool>("acrossIsColumn");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<int>("maxWidth");
    QTest::newRow("slanted") << QPoint(100, 100) << QPoint(200, 150) << true << 2 << 3;
    QTest::newRow("horizontal") << QPoint(100, 300) << QPoint(300, 300) << true << 2 << 2;
    QTest::newRow("vertical") << QPoint(400, 50) << QPoint(400, 250) << false << 2 << 2;
}

void NodeDisplayTest::linkIsTwoPixelDarkRedLine()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, acrossIsColumn);
    QFETCH(int, minWidth);
    QFETCH(int, maxWidth);
    stand->drawLinkBetween(from, to);

    // The samples keep clear of the discs at the ends: on the slanted line, about 112 long, the
    // nearest is some 33 pixels from a centre.
    for (const double t : { 0.3, 0.5, 0.7 }) {
        const QPoint onLine = from + (to - from) * t;
        QCOMPARE(stand->pixel(onLine), kMaroon);
    }
    const QPoint middle = (from + to) / 2;
    // The strip reaches 10 pixels either way from the middle, so its two ends lie well off the
    // line and serve as background samples below.
    const QRect across = acrossIsColumn ? QRect(middle.x(), middle.y() - 10, 1, 21)
                                        : QRect(middle.x() - 10, middle.y(), 21, 1);
    const int width = stand->countColour(across, kMaroon);
    QVERIFY2(width >= minWidth && width <= maxWidth, qPrintable(QString::number(width)));
    // White is see-through: the cell shows beside the line.
    QCOMPARE(stand->pixel(across.topLeft()), kCream);
    QCOMPARE(stand->pixel(across.bottomRight()), kCream);
}

void NodeDisplayTest::joiningTwiceDrawsTheSameLine()
{
    stand->drawLinkBetween(QPoint(100, 100), QPoint(200, 150));
    // QImage copies on write, so this picture stays as it is when the layer is drawn again.
    const QImage once = stand->edges->bitmap();

    stand->connect(0, 1);
    stand->edges->DrawEdges(stand->nodes);
    QCOMPARE(stand->edges->bitmap(), once);
}

void NodeDisplayTest::fillWhiteRemovesAllLines()
{
    stand->drawLinkBetween(QPoint(100, 100), QPoint(200, 150));
    stand->edges->DrawRubberBand(QPoint(100, 100), QPoint(300, 300));
    QCOMPARE(stand->pixel(QPoint(150, 125)), kMaroon);

    stand->edges->FillWhite();
    // Image equality also compares size and format, so the reference image takes both from the
    // bitmap.
    QImage white(stand->edges->bitmap().size(), stand->edges->bitmap().format());
    white.fill(Qt::white);
    QCOMPARE(stand->edges->bitmap(), white);
    QCOMPARE(stand->pixel(QPoint(150, 125)), kCream);
    QCOMPARE(stand->pixel(QPoint(200, 200)), kCream);
}

void NodeDisplayTest::rubberBandStaysUntilTheNextDrawEdges()
{
    stand->drawLinkBetween(QPoint(100, 100), QPoint(200, 150));
    stand->edges->DrawRubberBand(QPoint(100, 100), QPoint(300, 300));
    // (200, 200) is the middle of the band and (150, 125) the middle of the link, so the band is
    // added without wiping the link.
    QCOMPARE(stand->pixel(QPoint(200, 200)), kGreen);
    QCOMPARE(stand->pixel(QPoint(150, 125)), kMaroon);

    stand->edges->DrawEdges(stand->nodes);
    QCOMPARE(stand->pixel(QPoint(200, 200)), kCream);
    QCOMPARE(stand->pixel(QPoint(150, 125)), kMaroon);
}

void NodeDisplayTest::bottomLeftPixelColourIsTheSeeThroughColour_data()
{
    // The bitmap's bottom-left pixel lies below the panel's client, beyond sight.
    const QPoint corner(0, 399);
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("onBand");
    QTest::addColumn<QColor>("onBandShows");
    QTest::addColumn<QColor>("backgroundShows");
    // Then green is see-through and the white background hides the cell.
    QTest::newRow("band from the corner")
        << corner << QPoint(0, 300) << QPoint(0, 350) << kCream << kWhite;
    // A line leaves its end point as it was, so the corner stays white.
    QTest::newRow("band to the corner")
        << QPoint(200, 299) << corner << QPoint(100, 349) << kGreen << kCream;
}

void NodeDisplayTest::bottomLeftPixelColourIsTheSeeThroughColour()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QPoint, onBand);
    QFETCH(QColor, onBandShows);
    QFETCH(QColor, backgroundShows);
    stand->edges->DrawRubberBand(from, to);

    QCOMPARE(stand->pixel(onBand), onBandShows);
    // (250, 200) is on neither band, so it shows how the untouched white background is treated.
    QCOMPARE(stand->pixel(QPoint(250, 200)), backgroundShows);
}

void NodeDisplayTest::edgeLayerLetsClicksThrough()
{
    stand->drawLinkBetween(QPoint(100, 100), QPoint(200, 150));
    const QPoint onLine(150, 125);
    QCOMPARE(stand->pixel(onLine), kMaroon);

    // childAt passes over widgets that are transparent to the mouse, so it names the cell even
    // though the visible pixel belongs to the edge layer.
    QCOMPARE(stand->client->childAt(onLine), stand->cell);
    QTest::mouseClick(stand->handle(), Qt::LeftButton, Qt::NoModifier, stand->inWindow(onLine));
    QCOMPARE(stand->cell->presses, 1);
}

int main(int argc, char **argv) { return runOffscreenTest<NodeDisplayTest>(argc, argv); }

#include "node_display_test.moc"
