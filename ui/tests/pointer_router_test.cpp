#include "ui/pointer_router.h"

#include "terrain/tests/offscreen_main.h"

#include <QMouseEvent>
#include <QTest>

#include <map>
#include <vector>

namespace {

struct Received
{
    QEvent::Type type;
    Qt::MouseButton button;
    QPoint pos;

    bool operator==(const Received &) const = default;
};

// Keeps every pointer event it gets, in its own coordinates.
class Recorder : public QWidget
{
public:
    Recorder(QWidget *parent, const QRect &geometry)
        : QWidget(parent)
    {
        setGeometry(geometry);
    }

    std::vector<Received> events;

    std::vector<Received> take() { return std::exchange(events, {}); }

protected:
    void mousePressEvent(QMouseEvent *e) override { keep(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { keep(e); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { keep(e); }
    void mouseMoveEvent(QMouseEvent *e) override { keep(e); }

private:
    void keep(QMouseEvent *e)
    {
        events.push_back({ e->type(), e->button(), e->position().toPoint() });
    }
};

// Failure messages show the events received.
char *toString(const std::vector<Received> &events)
{
    QString text;
    for (const Received &r : events)
        text += QStringLiteral("(%1 %2 %3,%4) ")
                    .arg(int(r.type))
                    .arg(int(r.button))
                    .arg(r.pos.x())
                    .arg(r.pos.y());
    return qstrdup(qPrintable(text));
}

constexpr QEvent::Type Press = QEvent::MouseButtonPress;
constexpr QEvent::Type Release = QEvent::MouseButtonRelease;
constexpr QEvent::Type Move = QEvent::MouseMove;

// One pointer event a test plays, at a window point.
struct Step
{
    QEvent::Type type;
    Qt::MouseButton button;
    QPoint at;
};

// A window with a routed area at (20, 20) holding two side-by-side widgets, and one widget
// outside the area. Window coordinates of a point in the area are area coordinates + (20, 20).
struct Harness
{
    QWidget window;
    Recorder *area = new Recorder(&window, QRect(20, 20, 200, 150));
    Recorder *left = new Recorder(area, QRect(0, 0, 50, 50));
    Recorder *right = new Recorder(area, QRect(60, 0, 50, 50));
    Recorder *outside = new Recorder(&window, QRect(240, 20, 50, 50));
    ui::PointerRouter router { area };

    Harness() { window.resize(300, 200); }

    QWindow *show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window, kWindowPatienceMs))
            return nullptr;
        window.windowHandle()->installEventFilter(&router);
        QTest::mouseMove(window.windowHandle(), kPark);
        return window.windowHandle();
    }

    // Moves onto the point, forgets what the recorder received so far, and presses there.
    void pressOn(Recorder *recorder, QPoint at, Qt::MouseButton button)
    {
        QTest::mouseMove(window.windowHandle(), at);
        recorder->take();
        QTest::mousePress(window.windowHandle(), button, {}, at);
    }

    void play(const Step &step)
    {
        QWindow *win = window.windowHandle();
        if (step.type == Press)
            QTest::mousePress(win, step.button, {}, step.at);
        else if (step.type == Release)
            QTest::mouseRelease(win, step.button, {}, step.at);
        else
            QTest::mouseMove(win, step.at);
    }

    // A free spot of the window, outside the area, where each test begins.
    static constexpr QPoint kPark { 280, 190 };
};

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(std::vector<Received>)

class PointerRouterTest : public QObject
{
    Q_OBJECT

private slots:
    // After a left press every event goes to the pressed widget, relative to it, wherever
    // the pointer is; the left release ends the capture.
    void leftPressCapturesUntilLeftRelease()
    {
        Harness h;
        QWindow *win = h.show();
        QVERIFY(win);
        h.pressOn(h.left, QPoint(30, 30), Qt::LeftButton);
        QCOMPARE(h.router.captured(), h.left);
        QTest::mouseMove(win, QPoint(90, 30)); // over the other widget
        QTest::mouseMove(win, QPoint(260, 40)); // over the widget outside the area
        QTest::mouseMove(win, QPoint(-30, 250)); // outside the window
        QTest::mouseMove(win, QPoint(265, 45));
        QTest::mouseRelease(win, Qt::LeftButton, {}, QPoint(265, 45));
        const std::vector<Received> expected {
            { Press, Qt::LeftButton, { 10, 10 } },
            { Move, Qt::NoButton, { 70, 10 } },
            { Move, Qt::NoButton, { 240, 20 } },
            { Move, Qt::NoButton, { -50, 230 } },
            { Move, Qt::NoButton, { 245, 25 } },
            { Release, Qt::LeftButton, { 245, 25 } },
        };
        QCOMPARE(h.left->take(), expected);
        QVERIFY(h.right->events.empty());
        QVERIFY(h.outside->events.empty());
        QCOMPARE(h.router.captured(), nullptr);

        QTest::mouseMove(win, QPoint(90, 35));
        QCOMPARE(h.right->take(), (std::vector<Received> { { Move, Qt::NoButton, { 10, 15 } } }));
        QVERIFY(h.left->events.empty());
    }

    // A right or middle press captures nothing: each event goes to whatever is under the
    // pointer, the release included.
    void otherButtonsDoNotCapture_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void otherButtonsDoNotCapture()
    {
        QFETCH(Qt::MouseButton, button);
        Harness h;
        QWindow *win = h.show();
        QVERIFY(win);
        h.pressOn(h.left, QPoint(30, 30), button);
        QCOMPARE(h.router.captured(), nullptr);
        QTest::mouseMove(win, QPoint(90, 30));
        QTest::mouseRelease(win, button, {}, QPoint(90, 30));
        QCOMPARE(h.left->take(), (std::vector<Received> { { Press, button, { 10, 10 } } }));
        const std::vector<Received> expected { { Move, Qt::NoButton, { 10, 10 } },
            { Release, button, { 10, 10 } } };
        QCOMPARE(h.right->take(), expected);
    }

    // While the left button holds a capture, other buttons' presses and releases go to the
    // captured widget too, and only the left release ends the capture.
    void otherButtonsFollowALeftCapture()
    {
        Harness h;
        QWindow *win = h.show();
        QVERIFY(win);
        h.pressOn(h.left, QPoint(30, 30), Qt::LeftButton);
        QTest::mouseMove(win, QPoint(90, 30));
        QTest::mousePress(win, Qt::RightButton, {}, QPoint(90, 30));
        QTest::mouseRelease(win, Qt::RightButton, {}, QPoint(90, 30));
        QCOMPARE(h.router.captured(), h.left);
        QTest::mouseRelease(win, Qt::LeftButton, {}, QPoint(90, 30));
        const std::vector<Received> expected {
            { Press, Qt::LeftButton, { 10, 10 } },
            { Move, Qt::NoButton, { 70, 10 } },
            { Press, Qt::RightButton, { 70, 10 } },
            { Release, Qt::RightButton, { 70, 10 } },
            { Release, Qt::LeftButton, { 70, 10 } },
        };
        QCOMPARE(h.left->take(), expected);
        QVERIFY(h.right->events.empty());
    }

    // Moves with no button held reach the widget under the pointer although it does not ask
    // for mouse tracking.
    void buttonlessMovesReachTheWidgetUnderThePointer()
    {
        Harness h;
        QWindow *win = h.show();
        QVERIFY(win);
        QTest::mouseMove(win, QPoint(25, 27));
        QTest::mouseMove(win, QPoint(85, 29));
        QCOMPARE(h.left->take(), (std::vector<Received> { { Move, Qt::NoButton, { 5, 7 } } }));
        QCOMPARE(h.right->take(), (std::vector<Received> { { Move, Qt::NoButton, { 5, 9 } } }));
    }

    // Where no child lies, the area itself is hit; a masked widget is hit only within its
    // mask, and a widget transparent for the pointer lets it through to the one beneath.
    void hitTestingFollowsMasksAndTransparency_data()
    {
        QTest::addColumn<QPoint>("areaPos");
        QTest::addColumn<QString>("hit");
        QTest::newRow("disc centre") << QPoint(145, 95) << "disc";
        QTest::newRow("square corner, outside the disc") << QPoint(126, 76) << "beneath";
        QTest::newRow("transparent cover") << QPoint(180, 95) << "beneath";
        QTest::newRow("free area") << QPoint(100, 140) << "area";
    }

    void hitTestingFollowsMasksAndTransparency()
    {
        QFETCH(QPoint, areaPos);
        QFETCH(QString, hit);
        Harness h;
        auto *beneath = new Recorder(h.area, QRect(125, 75, 70, 40));
        auto *disc = new Recorder(h.area, QRect(125, 75, 40, 40));
        disc->setMask(QRegion(0, 0, 40, 40, QRegion::Ellipse));
        auto *cover = new Recorder(h.area, QRect(170, 75, 25, 40));
        cover->setAttribute(Qt::WA_TransparentForMouseEvents);
        QWindow *win = h.show();
        QVERIFY(win);
        const QPoint at = areaPos + QPoint(20, 20);
        QTest::mouseMove(win, at);
        QTest::mouseClick(win, Qt::RightButton, {}, at);
        const std::map<QString, Recorder *> recorders { { "disc", disc }, { "beneath", beneath },
            { "area", h.area } };
        for (const auto &[name, recorder] : recorders)
            QCOMPARE(recorder->events.size(), name == hit ? size_t(3) : size_t(0));
        QVERIFY(cover->events.empty());
    }

    // A left press outside gives Qt the whole sequence: its grab keeps the events even over
    // the area. After a right or middle press outside, Qt keeps only what happens outside;
    // over the area the widget under the pointer gets the events, as in a sequence begun
    // there. The last release reaches the pressed widget outside wherever it happens, so that
    // Qt's grab ends with it: after the sequence, a move reaches the widget under the pointer.
    void sequencesBegunOutside_data()
    {
        QTest::addColumn<Qt::MouseButton>("button"); // pressed on the widget outside
        QTest::addColumn<QList<Step>>("steps"); // then these, in window coordinates
        QTest::addColumn<std::vector<Received>>("outside"); // what the widget outside gets
        QTest::addColumn<std::vector<Received>>("inside"); // what the left widget in the area gets
        const QPoint belowOutside(260, 100), overLeft(30, 30), onOutside(255, 35);
        QTest::newRow("left: Qt's grab keeps it, even over the area")
            << Qt::LeftButton
            << QList<Step> { { Move, Qt::NoButton, belowOutside }, { Move, Qt::NoButton, overLeft },
                   { Release, Qt::LeftButton, overLeft } }
            << std::vector<Received> { { Press, Qt::LeftButton, { 10, 10 } },
                   { Move, Qt::NoButton, { 20, 80 } }, { Move, Qt::NoButton, { -210, 10 } },
                   { Release, Qt::LeftButton, { -210, 10 } } }
            << std::vector<Received> {};
        for (const Qt::MouseButton button : { Qt::RightButton, Qt::MiddleButton }) {
            const char *name = button == Qt::RightButton ? "right" : "middle";
            QTest::addRow("%s: over the area, the widget under the pointer", name)
                << button
                << QList<Step> { { Move, Qt::NoButton, belowOutside },
                       { Move, Qt::NoButton, overLeft }, { Release, button, overLeft } }
                << std::vector<Received> { { Press, button, { 10, 10 } },
                       { Move, Qt::NoButton, { 20, 80 } }, { Release, button, { -210, 10 } } }
                << std::vector<Received> { { Move, Qt::NoButton, { 10, 10 } },
                       { Release, button, { 10, 10 } } };
        }
        QTest::newRow("right, released outside again: Qt's grab has the release")
            << Qt::RightButton
            << QList<Step> { { Move, Qt::NoButton, overLeft }, { Move, Qt::NoButton, belowOutside },
                   { Release, Qt::RightButton, belowOutside } }
            << std::vector<Received> { { Press, Qt::RightButton, { 10, 10 } },
                   { Move, Qt::NoButton, { 20, 80 } }, { Release, Qt::RightButton, { 20, 80 } } }
            << std::vector<Received> { { Move, Qt::NoButton, { 10, 10 } } };
        QTest::newRow("right, then a left press in the area captures")
            << Qt::RightButton
            << QList<Step> { { Move, Qt::NoButton, overLeft }, { Press, Qt::LeftButton, overLeft },
                   { Move, Qt::NoButton, belowOutside }, { Release, Qt::LeftButton, belowOutside },
                   { Release, Qt::RightButton, belowOutside } }
            << std::vector<Received> { { Press, Qt::RightButton, { 10, 10 } },
                   { Release, Qt::RightButton, { 20, 80 } } }
            << std::vector<Received> { { Move, Qt::NoButton, { 10, 10 } },
                   { Press, Qt::LeftButton, { 10, 10 } }, { Move, Qt::NoButton, { 240, 80 } },
                   { Release, Qt::LeftButton, { 240, 80 } } };
        QTest::newRow("right, then a left press outside: Qt keeps the rest")
            << Qt::RightButton
            << QList<Step> { { Move, Qt::NoButton, overLeft }, { Move, Qt::NoButton, onOutside },
                   { Press, Qt::LeftButton, onOutside }, { Move, Qt::NoButton, overLeft },
                   { Release, Qt::LeftButton, overLeft }, { Release, Qt::RightButton, overLeft } }
            << std::vector<Received> { { Press, Qt::RightButton, { 10, 10 } },
                   { Move, Qt::NoButton, { 15, 15 } }, { Press, Qt::LeftButton, { 15, 15 } },
                   { Move, Qt::NoButton, { -210, 10 } }, { Release, Qt::LeftButton, { -210, 10 } },
                   { Release, Qt::RightButton, { -210, 10 } } }
            << std::vector<Received> { { Move, Qt::NoButton, { 10, 10 } } };
    }

    void sequencesBegunOutside()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QList<Step>, steps);
        QFETCH(std::vector<Received>, outside);
        QFETCH(std::vector<Received>, inside);
        Harness h;
        // Tracking on, a button-less move off the widget reaches it only while Qt's grab lasts.
        h.outside->setMouseTracking(true);
        QWindow *win = h.show();
        QVERIFY(win);
        h.pressOn(h.outside, QPoint(250, 30), button);
        for (const Step &step : steps)
            h.play(step);
        QCOMPARE(h.outside->take(), outside);
        QCOMPARE(h.left->take(), inside);
        QVERIFY(h.right->events.empty());
        QCOMPARE(h.router.captured(), nullptr);
        QVERIFY(!h.outside->underMouse());

        QTest::mouseMove(win, QPoint(270, 150)); // a free spot outside the area
        QVERIFY(h.outside->events.empty());
        QTest::mouseMove(win, QPoint(35, 30));
        QCOMPARE(h.left->take(), (std::vector<Received> { { Move, Qt::NoButton, { 15, 10 } } }));
    }

    // Qt sees none of the moves inside the area, yet the widget outside that the pointer came
    // from is told that it left (a tool button drops its hover look), and entered once more
    // when the pointer comes back.
    void widgetOutsideIsLeftWhenThePointerEntersTheArea()
    {
        Harness h;
        QWindow *win = h.show();
        QVERIFY(win);
        QTest::mouseMove(win, QPoint(250, 30));
        QVERIFY(h.outside->underMouse());
        QTest::mouseMove(win, QPoint(30, 30));
        QVERIFY(!h.outside->underMouse());
        QTest::mouseMove(win, QPoint(35, 30));
        QVERIFY(!h.outside->underMouse());
        QTest::mouseMove(win, QPoint(250, 30));
        QVERIFY(h.outside->underMouse());
    }
};

int main(int argc, char **argv) { return runOffscreenTest<PointerRouterTest>(argc, argv); }

#include "pointer_router_test.moc"
