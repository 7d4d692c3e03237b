#pragma once

// Pointer routing for the drawing panel, installed as an event filter on the top-level
// QWindow. Qt grabs the pointer for the pressed widget on any button; here only a left press
// captures, as the program's gestures expect. Events over the area and everything while a
// capture is held are delivered by this router to the widget it picks itself; the rest is
// left to Qt. A left press outside the area gives Qt the whole sequence, even over the area,
// since the widget pressed waits for the left release; after a right or middle press outside,
// Qt keeps only what happens outside, and is handed the last release as well.

#include <QObject>
#include <QPointer>
#include <QWidget>

class QMouseEvent;

namespace ui {

class PointerRouter : public QObject
{
    Q_OBJECT

public:
    // area is the widget whose children receive the pointer; it must stay alive as long as
    // the router is installed.
    explicit PointerRouter(QWidget *area, QObject *parent = nullptr);

    // The widget that holds the capture after a left press, or null.
    QWidget *captured() const { return capture_; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Returns whether the event was delivered here; false leaves it to Qt.
    bool route(QMouseEvent *event);

    // The capture: taken by a left press, given up at the left release.
    void releaseLapsedCapture(const QMouseEvent *event);
    void trackCapture(QWidget *receiver, const QMouseEvent *event);

    // How much of the sequence that is on Qt's grab keeps.
    enum class QtGrab {
        None, // no sequence is on, or a press in the area began it: Qt holds no grab
        Outside, // a right or middle press outside began it: what happens outside the area
        Whole, // a left press outside came: all of it, even over the area
    };

    // The sequences Qt's grab keeps.
    void endLapsedQtGrab(const QMouseEvent *event);
    bool continueQtSequence(QMouseEvent *event);
    bool leaveOutsideToQt(QMouseEvent *event);
    void trackQtGrab(const QMouseEvent *event);
    bool endsQtGrab(const QMouseEvent *event) const;
    bool endQtGrab(QMouseEvent *event);

    // The captor, else the widget under the pointer in the area; null outside the area.
    QWidget *receiverFor(const QMouseEvent *event) const;
    QWidget *widgetAt(const QPointF &windowPos) const;
    void deliver(QWidget *receiver, QMouseEvent *event);

    // The hover hand-over between Qt and the area.
    void takePointerFromQt();
    // Hands the event back to Qt: returns false, the filter's answer for that.
    bool leaveToQt(QMouseEvent *event);

    QWidget *area_;
    QPointer<QWidget> capture_;
    QtGrab qtGrab_ = QtGrab::None;
    // The last pointer event was left to Qt (or none has come yet), so Qt knows which of its
    // widgets is under the pointer.
    bool pointerWithQt_ = true;
};

} // namespace ui
