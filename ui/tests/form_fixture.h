#pragma once

// The main window shown for a test, with helpers that drive it through its top-level QWindow
// as a person would, and read back the table and the pixels.

#include "ui/main_window.h"

#include "terrain/Cell.h"
#include "terrain/tests/offscreen_main.h"
#include "ui/cell_grid.h"
#include "ui/drag_controller.h"
#include "ui/large_change_scroll_bar.h"
#include "ui/node_layer.h"
#include "ui/result_list.h"
#include "ui/velmora_application.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>
#include <QWindow>

#include <chrono>

namespace fixture {

inline const QColor kCream(255, 251, 240);
inline constexpr int kColumns = 25;

// The main window, shown and active, with the pointer parked on a free spot of the form.
struct Form
{
    TForm1 w;
    QWindow *win = nullptr;

    // "fP" brings up its progress dialog only in the tests that are about it: elsewhere an
    // analysis that a loaded machine takes half a second over would bring it up at random.
    Form() { w.analysisSettings().ProgressDelay = std::chrono::hours(24); }

    static constexpr QPoint kPark { 400, 580 };

    bool show()
    {
        w.show();
        if (!QTest::qWaitForWindowActive(&w, kWindowPatienceMs))
            return false;
        win = w.windowHandle();
        QTest::mouseMove(win, kPark);
        return true;
    }

    TCell *cell(int number) const
    {
        return w.findChild<TCell *>(QStringLiteral("tc%1").arg(number));
    }

    // Window position of a point given in panel coordinates.
    QPoint fromPanel(const QPoint &panel) const { return w.panelClient()->mapTo(&w, panel); }

    QPoint cellCentre(int number) const
    {
        return fromPanel(QPoint(number % kColumns * kCellSide, number / kColumns * kCellSide)
            + QPoint(kCellSide / 2, kCellSide / 2));
    }

    QPoint centreOf(const QWidget *widget) const
    {
        return widget->mapTo(&w, widget->rect().center());
    }

    void moveTo(const QPoint &pos, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseEvent(QTest::MouseMove, win, Qt::NoButton, modifiers, pos);
    }

    void click(const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
    {
        moveTo(pos);
        QTest::mouseClick(win, button, {}, pos);
    }

    // Moves onto the point, then `count` Shift-moves that step a pixel aside and back, so
    // that each one is a move to a new position.
    void shiftMoves(const QPoint &at, int count)
    {
        moveTo(at);
        for (int i = 0; i < count; ++i)
            moveTo(at + QPoint(i % 2 == 0 ? 1 : 0, 0), Qt::ShiftModifier);
    }

    QColor shownAt(const QPoint &windowPos) { return w.grab().toImage().pixelColor(windowPos); }

    QStringList captions() const
    {
        QStringList result;
        const QAbstractItemModel *model = w.DataView->model();
        for (int c = 0; c < model->columnCount(); ++c)
            result << model->headerData(c, Qt::Horizontal).toString();
        return result;
    }

    QStringList rows() const
    {
        QStringList result;
        const QAbstractItemModel *model = w.DataView->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList texts;
            for (int c = 0; c < model->columnCount(); ++c)
                texts << model->index(r, c).data().toString();
            result << texts.join(' ');
        }
        return result;
    }

    QList<int> widths() const
    {
        QList<int> result;
        for (int c = 0; c < w.DataView->model()->columnCount(); ++c)
            result << w.DataView->columnWidth(c);
        return result;
    }

    // Closes the window as its close box does and runs the program's event loop, which ends
    // once its last window is closed: false if it did not end, as when a window is left open.
    // The minute's bound only keeps such a window from hanging the suite.
    bool closeEndsTheProgram()
    {
        QTimer::singleShot(0, &w, [this] { w.close(); });
        QTimer hangGuard;
        hangGuard.setSingleShot(true);
        QObject::connect(&hangGuard, &QTimer::timeout, qApp, [] { qApp->exit(1); });
        hangGuard.start(60000);
        return qApp->exec() == 0;
    }

    // A point outside the panel where a press reaches the named control itself: "form" (its
    // background), "group box", "list", "push button", "tool button" or "slider thumb".
    QPoint outsidePanel(const QString &control) const
    {
        if (control == "form")
            return QPoint(650, 560);
        if (control == "group box")
            return w.GB_Zellen->mapTo(&w, QPoint(190, 40));
        if (control == "list")
            return centreOf(w.DataView->viewport());
        if (control == "push button")
            return centreOf(w.B_DataDelete);
        if (control == "tool button")
            return centreOf(w.ToolButton1);
        if (control == "slider thumb")
            return sliderPart(QStyle::SC_ScrollBarSlider).center();
        qFatal("no control %s outside the panel", qPrintable(control));
    }

    // The last pointer position the cells recorded, in panel coordinates.
    QPoint pointer() const { return QPoint(w.cellGrid().PointerX, w.cellGrid().PointerY); }

    // A click on "fP".
    void analyse() { click(centreOf(w.TB_findPath)); }

    // Places a node centred at (x, y) as a click on a cell would.
    void addNode(int x, int y)
    {
        w.cellGrid().PointerX = x;
        w.cellGrid().PointerY = y;
        w.CreateNodeAtPointer();
    }

    // A chain 0 - 1 - 2 - ... of nodes placed by the window, joined straight in the network.
    void buildChain(int count)
    {
        for (int i = 0; i < count; ++i)
            addNode(50 + 60 * i, 100);
        for (int i = 1; i < count; ++i)
            graph::Connect(w.Nodes, i - 1, i);
    }

    QRect sliderPart(QStyle::SubControl part) const
    {
        const QScrollBar *bar = w.sb_Zellen;
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar->orientation();
        option.state |= QStyle::State_Horizontal;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect local = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
        return QRect(bar->mapTo(&w, local.topLeft()), local.size());
    }
};

// Holds back a timer's own timeouts, so that the test gives its beats with fire(): the code
// under test still starts, stops and paces the timer as it would, but what happens between two
// beats no longer depends on how fast the machine gets through the test.
class HeldTimer : public QObject
{
public:
    explicit HeldTimer(QTimer *timer)
        : timer_(timer)
    {
        timer->installEventFilter(this);
    }

    // One timeout, delivered as the event loop delivers it; false when the timer is stopped.
    bool fire()
    {
        if (!timer_ || !timer_->isActive())
            return false;
        QTimerEvent beat(timer_->timerId());
        firing_ = true;
        QCoreApplication::sendEvent(timer_, &beat);
        firing_ = false;
        return true;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::Timer && !firing_;
    }

private:
    QPointer<QTimer> timer_;
    bool firing_ = false;
};

// Answers the next file dialog with path, once it is open, and tells its title and filters.
inline void answerFileDialog(const QString &path, QString *title, QStringList *filters)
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

inline ui::VelmoraApplication *application() { return static_cast<ui::VelmoraApplication *>(qApp); }

} // namespace fixture
