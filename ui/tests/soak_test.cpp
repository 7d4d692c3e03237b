// A soak of the window: a seeded random stream of pointer and key events sent to the top-level
// window, with the network's invariants checked after every event. The seed and the number of
// events come from VELMORA_SOAK_SEED and VELMORA_SOAK_EVENTS, or VELMORA_SOAK_SECONDS for a run
// of a given length with fresh seeds; a failure prints the seed and the event, to replay it.

#include "ui/main_window.h"

#include "terrain/Cell.h"
#include "ui/edge_image.h"
#include "ui/node_control.h"

#include "form_fixture.h"
#include "terrain/tests/offscreen_main.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <random>

using namespace fixture;

namespace {

constexpr uint32_t kDefaultSeed = 20261216;
constexpr int kDefaultEvents = 4000;
// An analysis runs only while the network is small enough to keep the soak quick.
constexpr size_t kMaxAnalysedNodes = 40;

const Qt::MouseButton kButtons[] = { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton };

// Plays random events on a shown window and says, after each, what invariant broke.
class Soak
{
public:
    Soak(Form &form, uint32_t seed)
        : f(form)
        , random(seed)
    { }

    // One random event; returns a description of it.
    QString step()
    {
        const int kind = pick(1000);
        if (kind < 450)
            return move();
        if (kind < 630)
            return press();
        if (kind < 820)
            return release();
        if (kind < 860)
            return doubleClick();
        if (kind < 890)
            return clickOn(f.w.TB_findPath, f.w.Nodes.size() <= kMaxAnalysedNodes);
        if (kind < 895)
            return clickOn(f.w.ToolButton1, true);
        if (kind < 910)
            return clickOn(f.w.B_DataDelete, true);
        if (kind < 960)
            return sliderByPointer();
        if (kind < 980)
            return sliderByKey();
        return historyKey();
    }

    // Lets go of every button still held, so that no test after this one starts with one down.
    void releaseAll()
    {
        for (const Qt::MouseButton button : held)
            QTest::mouseRelease(f.win, button, {}, last);
        held.clear();
    }

    // Empty when every invariant holds, else what broke.
    QString broken()
    {
        const graph::NodeList &nodes = f.w.Nodes;
        mostNodes = std::max(mostNodes, nodes.size());
        const auto count = static_cast<int32_t>(nodes.size());
        if (f.w.nodeLayer().controls().size() != nodes.size())
            return "node controls and nodes differ in number";
        for (int32_t i = 0; i < count; ++i) {
            const graph::TNode &node = *nodes[i];
            if (node.Number != i)
                return QString("node %1 has Number %2").arg(i).arg(node.Number);
            if (node.CentreX != node.Left + 10 || node.CentreY != node.Top + 10)
                return QString("node %1's centre is off its bounds").arg(i);
            if (f.w.nodeLayer().controls()[i]->geometry() != QRect(node.Left, node.Top, 20, 20))
                return QString("node %1's control is not at its bounds").arg(i);
            for (const int32_t link : node.Links) {
                if (link < 0 || link >= count)
                    return QString("node %1 links to %2, which does not exist").arg(i).arg(link);
                if (link == i)
                    return QString("node %1 links to itself").arg(i);
                const auto &back = nodes[link]->Links;
                if (std::count(node.Links.begin(), node.Links.end(), link)
                    != std::count(back.begin(), back.end(), i))
                    return QString("link %1 - %2 is not symmetric").arg(i).arg(link);
            }
        }
        for (const TCell *cell : f.w.panelClient()->findChildren<TCell *>())
            if (cell->ColourValue < 0 || cell->ColourValue > 255)
                return cell->objectName() + " has colour value "
                    + QString::number(cell->ColourValue);
        return {};
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    Qt::KeyboardModifiers modifiers()
    {
        const int roll = pick(10);
        Qt::KeyboardModifiers held = Qt::NoModifier;
        if (roll >= 5 && roll != 9)
            held |= Qt::ShiftModifier;
        if (roll >= 7)
            held |= Qt::AltModifier;
        return held;
    }

    // Mostly on the panel and often near a node; sometimes anywhere, in or out of the window.
    // Never on the toolbar, whose file, help and picture buttons open dialogs no soak answers:
    // its buttons are clicked on purpose, and the history's by their keys.
    QPoint point()
    {
        QPoint at = anyPoint();
        if (f.w.ToolBar1->geometry().contains(at))
            at.ry() += f.w.ToolBar1->height();
        return at;
    }

    QPoint anyPoint()
    {
        const int roll = pick(10);
        if (roll < 3 && !f.w.Nodes.empty()) {
            const graph::TNode &node = *f.w.Nodes[pick(static_cast<int>(f.w.Nodes.size()))];
            return f.fromPanel(QPoint(node.Left + pick(24) - 2, node.Top + pick(24) - 2));
        }
        if (roll < 8)
            return f.fromPanel(QPoint(pick(520) - 10, pick(420) - 10));
        return QPoint(pick(1000) - 100, pick(800) - 100);
    }

    QString describe(const char *what, const QPoint &at, Qt::KeyboardModifiers mods = {},
        Qt::MouseButton button = Qt::NoButton) const
    {
        return QString("%1 at (%2, %3) button %4 modifiers %5")
            .arg(what)
            .arg(at.x())
            .arg(at.y())
            .arg(int(button))
            .arg(int(mods));
    }

    QString move()
    {
        QPoint at = point();
        if (at == last)
            at += QPoint(1, 0);
        const auto mods = modifiers();
        QTest::mouseEvent(QTest::MouseMove, f.win, Qt::NoButton, mods, at);
        last = at;
        return describe("move", at, mods);
    }

    QString press()
    {
        const Qt::MouseButton button = kButtons[pick(3)];
        if (std::find(held.begin(), held.end(), button) != held.end())
            return release();
        const QPoint at = pick(2) ? last : point();
        const auto mods = modifiers();
        QTest::mousePress(f.win, button, mods, at);
        held.push_back(button);
        last = at;
        return describe("press", at, mods, button);
    }

    QString release()
    {
        if (held.empty())
            return press();
        const size_t which = pick(static_cast<int>(held.size()));
        const Qt::MouseButton button = held[which];
        held.erase(held.begin() + which);
        const QPoint at = pick(2) ? last : point();
        const auto mods = modifiers();
        QTest::mouseRelease(f.win, button, mods, at);
        last = at;
        return describe("release", at, mods, button);
    }

    QString doubleClick()
    {
        if (!held.empty())
            return release();
        const Qt::MouseButton button = kButtons[pick(3)];
        const QPoint at = point();
        const auto mods = modifiers();
        QTest::mouseDClick(f.win, button, mods, at);
        last = at;
        return describe("double click", at, mods, button);
    }

    QString clickOn(QWidget *widget, bool allowed)
    {
        if (!allowed || !held.empty())
            return move();
        const QPoint at = f.centreOf(widget);
        QTest::mouseClick(f.win, Qt::LeftButton, {}, at);
        last = at;
        return describe(qPrintable("click on " + widget->objectName()), at);
    }

    QString sliderByPointer()
    {
        if (!held.empty())
            return release();
        const QRect bar(f.w.sb_Zellen->mapTo(&f.w, QPoint(0, 0)), f.w.sb_Zellen->size());
        const QPoint at(bar.left() + pick(bar.width()), bar.top() + pick(bar.height()));
        QTest::mouseClick(f.win, Qt::LeftButton, {}, at);
        last = at;
        return describe("click on the slider", at);
    }

    QString sliderByKey()
    {
        static const Qt::Key keys[] = { Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End };
        const Qt::Key key = keys[pick(8)];
        if (pick(2))
            f.w.sb_Zellen->setFocus();
        QTest::keyClick(f.win, key);
        return QString("key %1 to %2")
            .arg(int(key))
            .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none");
    }

    // Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y, mid-drag too, where they must do nothing.
    QString historyKey()
    {
        static const QKeyCombination keys[]
            = { Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y };
        const QKeyCombination keysPressed = keys[pick(3)];
        QTest::keyClick(f.win, keysPressed.key(), keysPressed.keyboardModifiers());
        return QString("keys %1").arg(QKeySequence(keysPressed).toString());
    }

public:
    size_t mostNodes = 0;

private:
    Form &f;
    std::mt19937 random;
    std::vector<Qt::MouseButton> held;
    QPoint last = Form::kPark;
};

// Qt's timers that wait a while fire only if that long has passed when events are next handled:
// a scroll bar's repeat half a second into a press, a tooltip once the pointer has rested, an
// item view's delayed reactions. So the same seed would take other paths on a slower machine,
// and a failure found there would not replay here. They are held back for the soak's events, as
// on a machine fast enough that no wait ever runs out; timers of no delay (Qt's deferred
// layouts) and the soak's own still fire.
class QtWaitsHeld : public QObject
{
public:
    explicit QtWaitsHeld(const QObject &own)
        : own_(own)
    {
        qApp->installEventFilter(this);
    }
    ~QtWaitsHeld() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::Timer || receiver == &own_)
            return false;
        const int id = static_cast<QTimerEvent *>(event)->timerId();
        const QAbstractEventDispatcher *dispatcher = receiver->thread()->eventDispatcher();
        for (const QAbstractEventDispatcher::TimerInfo &timer :
            dispatcher->registeredTimers(receiver))
            if (timer.timerId == id)
                return timer.interval > 0;
        return false;
    }

private:
    const QObject &own_;
};

uint32_t environmentNumber(const char *name, uint32_t fallback)
{
    bool ok = false;
    const uint32_t value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

private slots:
    void invariantsHoldAfterEveryEvent()
    {
        const uint32_t seconds = environmentNumber("VELMORA_SOAK_SECONDS", 0);
        uint32_t seed = environmentNumber("VELMORA_SOAK_SEED", kDefaultSeed);
        const int events = int(environmentNumber("VELMORA_SOAK_EVENTS", kDefaultEvents));
        QElapsedTimer clock;
        clock.start();
        int played = 0;
        do {
            played += soak(seed, events);
            if (QTest::currentTestFailed())
                return;
            ++seed;
        } while (clock.elapsed() < qint64(seconds) * 1000);
        qInfo("soak: %d events, seeds up to %u, every invariant held", played, seed - 1);
    }

private:
    int soak(uint32_t seed, int events)
    {
        QStringList reported;
        application()->setErrorReporter([&](const QString &message) { reported << message; });
        Form f;
        if (!f.show()) {
            QTest::qFail("the window did not show", __FILE__, __LINE__);
            return 0;
        }
        Soak soak(f, seed);
        // A right press on a scroll bar opens its menu of scroll commands in an event loop of
        // its own; close it at once, as a person would, so that the soak goes on.
        QTimer closePopups;
        connect(&closePopups, &QTimer::timeout, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        closePopups.start(1);
        const QtWaitsHeld held(closePopups);
        const bool trace = qEnvironmentVariableIsSet("VELMORA_SOAK_TRACE");
        for (int i = 1; i <= events; ++i) {
            const QString event = soak.step();
            if (trace)
                qInfo("soak: %d %s", i, qPrintable(event));
            QString broken = soak.broken();
            if (broken.isEmpty() && !reported.isEmpty())
                broken = "an error reached the message box: " + reported.join("; ");
            if (!broken.isEmpty()) {
                soak.releaseAll();
                const QString message
                    = QString("seed %1 (replay: VELMORA_SOAK_SEED=%1 VELMORA_SOAK_EVENTS=%2): "
                              "after event %2, %3: %4")
                          .arg(seed)
                          .arg(i)
                          .arg(event, broken);
                QTest::qFail(qPrintable(message), __FILE__, __LINE__);
                return i;
            }
        }
        soak.releaseAll();
        size_t links = 0;
        for (const auto &node : f.w.Nodes)
            links += node->Links.size();
        const auto cells = f.w.panelClient()->findChildren<TCell *>();
        const auto painted = std::count_if(
            cells.begin(), cells.end(), [](const TCell *c) { return c->ColourValue != 255; });
        qInfo("soak: seed %u, %d events; at most %zu nodes; at the end %zu nodes, %zu link ends, "
              "%lld cells painted",
            seed, events, soak.mostNodes, f.w.Nodes.size(), links, static_cast<long long>(painted));
        return events;
    }
};

int main(int argc, char **argv)
{
    return runOffscreenTest<SoakTest, ui::VelmoraApplication>(argc, argv);
}

#include "soak_test.moc"
