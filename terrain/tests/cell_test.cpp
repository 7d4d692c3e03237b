/*
 * Checks a cell by what can be observed from outside: the pixels it paints, read back with grab(),
 * and the mouse events that reach its handlers. Each test builds its own TCell, so no state passes
 * from one to the next. The painting tests compare whole images pixel by pixel, so one wrong pixel
 * on the edge or inside is enough to fail them. The forwarding test sends its events to a native
 * window and therefore has to show the cell first.
 */
#include "terrain/Cell.h"
#include "terrain/tests/offscreen_main.h"

#include <QMouseEvent>
#include <QTest>

#include <vector>

namespace {

const QColor kCream(255, 251, 240);

struct Delivery
{
    QEvent::Type type;
    Qt::MouseButton button;
    QPoint pos;
};

// The last column and row are kCellSide - 1, so with a side of 20 the point (19, 7) is on the
// outline and (18, 7) is not.
bool onOutline(int x, int y)
{
    return x == 0 || y == 0 || x == kCellSide - 1 || y == kCellSide - 1;
}

// Every pixel of the image is white on the outline and `inside` within it.
void expectOutlined(const QImage &image, const QColor &inside)
{
    QCOMPARE(image.size(), QSize(kCellSide, kCellSide));
    for (int y = 0; y < kCellSide; ++y)
        for (int x = 0; x < kCellSide; ++x) {
            const QColor expected = onOutline(x, y) ? QColor(Qt::white) : inside;
            // QFAIL leaves only this helper, at the first wrong pixel; the calling test runs on,
            // already marked as failed.
            if (image.pixelColor(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(image.pixelColor(x, y).name(), expected.name())));
        }
}

} // namespace

class CellTest : public QObject
{
    Q_OBJECT

private slots:
    void startsCreamWithFullValue()
    {
        TCell cell;
        QCOMPARE(cell.ColourValue, 255);
        QCOMPARE(cell.size(), QSize(kCellSide, kCellSide));
        const QImage shown = cell.grab().toImage();
        // The edge is cream too: the constructor fills the image without calling drawOutline, so
        // expectOutlined would not fit here.
        for (int y = 0; y < kCellSide; ++y)
            for (int x = 0; x < kCellSide; ++x)
                QCOMPARE(shown.pixelColor(x, y), kCream);
    }

    void outlineKeepsTheCreamInside()
    {
        TCell cell;
        cell.drawOutline();
        expectOutlined(cell.grab().toImage(), kCream);
        QCOMPARE(cell.ColourValue, 255);
    }

    void rePaintShowsTheValue_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("none") << 0;
        QTest::newRow("low") << 5;
        QTest::newRow("middle") << 128;
        QTest::newRow("full, no longer cream") << 255;
    }

    void rePaintShowsTheValue()
    {
        QFETCH(int, value);
        TCell cell;
        cell.ColourValue = value;
        cell.rePaint();
        expectOutlined(cell.grab().toImage(), QColor(value, 200, value));
    }

    // The cell hands its moves, with or without a button, and its releases to its handlers
    // in its own coordinates.
    void forwardsMovesAndReleases()
    {
        TCell cell;
        std::vector<Delivery> seen;
        auto record = [&seen](TCell &, QMouseEvent *event) {
            seen.push_back({ event->type(), event->button(), event->position().toPoint() });
        };
        cell.OnMouseMove = record;
        cell.OnMouseUp = record;
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell, kWindowPatienceMs));
        // A widget has no window handle until its native window exists, so this has to come after
        // show().
        QWindow *window = cell.windowHandle();

        // No button is held yet; this move arrives only because the cell turns mouse tracking on.
        QTest::mouseMove(window, QPoint(3, 4));
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(3, 4));
        QTest::mouseMove(window, QPoint(7, 9));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(7, 9));

        // Four events give three deliveries, because the cell accepts a press without forwarding
        // it.
        QCOMPARE(seen.size(), size_t(3));
        QCOMPARE(seen[0].type, QEvent::MouseMove);
        QCOMPARE(seen[0].pos, QPoint(3, 4));
        QCOMPARE(seen[1].type, QEvent::MouseMove);
        QCOMPARE(seen[1].pos, QPoint(7, 9));
        QCOMPARE(seen[2].type, QEvent::MouseButtonRelease);
        QCOMPARE(seen[2].button, Qt::LeftButton);
        QCOMPARE(seen[2].pos, QPoint(7, 9));
    }
};

int main(int argc, char **argv) { return runOffscreenTest<CellTest>(argc, argv); }

#include "cell_test.moc"
