#include "ui/pointer_router.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

#include <utility>

namespace ui {

namespace {

    bool isPointerEvent(QEvent::Type type)
    {
        return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
            || type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    }

    bool startsButton(QEvent::Type type)
    {
        return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    }

    bool isLeftRelease(const QMouseEvent *event)
    {
        return event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton;
    }

} // namespace

PointerRouter::PointerRouter(QWidget *area, QObject *parent)
    : QObject(parent)
    , area_(area)
{ }

bool PointerRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (!isPointerEvent(event->type()))
        return QObject::eventFilter(watched, event);
    return route(static_cast<QMouseEvent *>(event));
}

bool PointerRouter::route(QMouseEvent *event)
{
    releaseLapsedCapture(event);
    endLapsedQtGrab(event);
    if (qtGrab_ == QtGrab::Whole)
        return continueQtSequence(event);
    QWidget *receiver = receiverFor(event);
    if (!receiver)
        return leaveOutsideToQt(event);
    trackCapture(receiver, event);
    takePointerFromQt();
    deliver(receiver, event);
    return endsQtGrab(event) ? endQtGrab(event) : true;
}

void PointerRouter::releaseLapsedCapture(const QMouseEvent *event)
{
    // The capture lasts while the left button is held; the left release itself still goes to
    // the captor. A release that never reached the window ends it all the same.
    if (capture_ && !(event->buttons() & Qt::LeftButton) && !isLeftRelease(event))
        capture_ = nullptr;
}

void PointerRouter::trackCapture(QWidget *receiver, const QMouseEvent *event)
{
    if (!capture_ && startsButton(event->type()) && event->button() == Qt::LeftButton)
        capture_ = receiver;
    if (isLeftRelease(event))
        capture_ = nullptr;
}

void PointerRouter::endLapsedQtGrab(const QMouseEvent *event)
{
    // A last release that never reached the window ends Qt's sequence all the same.
    if (event->buttons() == Qt::NoButton && event->type() != QEvent::MouseButtonRelease)
        qtGrab_ = QtGrab::None;
}

bool PointerRouter::continueQtSequence(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        qtGrab_ = QtGrab::None;
    return leaveToQt(event);
}

bool PointerRouter::leaveOutsideToQt(QMouseEvent *event)
{
    trackQtGrab(event);
    return leaveToQt(event);
}

void PointerRouter::trackQtGrab(const QMouseEvent *event)
{
    // Qt grabs for the widget that the first press of a sequence reaches. A widget that got a
    // left press waits for the left release, so from then on Qt keeps the whole sequence.
    const bool press = startsButton(event->type());
    if (event->buttons() == Qt::NoButton)
        qtGrab_ = QtGrab::None;
    else if (press && event->button() == Qt::LeftButton)
        qtGrab_ = QtGrab::Whole;
    else if (press && event->buttons() == event->button())
        qtGrab_ = QtGrab::Outside;
}

bool PointerRouter::endsQtGrab(const QMouseEvent *event) const
{
    return qtGrab_ == QtGrab::Outside && event->type() == QEvent::MouseButtonRelease
        && event->buttons() == Qt::NoButton;
}

bool PointerRouter::endQtGrab(QMouseEvent *event)
{
    // The last release of a sequence begun outside goes to Qt as well, even when the area got
    // it: its grab ends, and the widget pressed outside sees the button go up, as a scroll bar
    // must to stop repeating its step.
    qtGrab_ = QtGrab::None;
    return leaveToQt(event);
}

QWidget *PointerRouter::receiverFor(const QMouseEvent *event) const
{
    return capture_ ? capture_.data() : widgetAt(event->position());
}

void PointerRouter::takePointerFromQt()
{
    if (!std::exchange(pointerWithQt_, false))
        return;
    // Qt sees none of the events routed here, so the control the pointer came from (a tool
    // button, the table) would keep its hover look: a leave sent to the window makes Qt tell
    // the last widget it gave the pointer to.
    if (QWindow *window = area_->window()->windowHandle()) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(window, &leave);
    }
}

bool PointerRouter::leaveToQt(QMouseEvent *event)
{
    // Back from the area, Qt has to be told that the pointer entered the window again, or it
    // would not tell the widget under it either.
    if (!std::exchange(pointerWithQt_, true)) {
        if (QWindow *window = area_->window()->windowHandle()) {
            QEnterEvent enter(event->position(), event->scenePosition(), event->globalPosition());
            QCoreApplication::sendEvent(window, &enter);
        }
    }
    return false;
}

QWidget *PointerRouter::widgetAt(const QPointF &windowPos) const
{
    const QPoint pos = area_->mapFrom(area_->window(), windowPos.toPoint());
    if (!area_->rect().contains(pos))
        return nullptr;
    QWidget *child = area_->childAt(pos);
    return child ? child : area_;
}

void PointerRouter::deliver(QWidget *receiver, QMouseEvent *event)
{
    // QApplication drops button-less moves to a widget without mouse tracking, however they
    // are sent; every widget under the pointer in the area is meant to see them.
    if (event->type() == QEvent::MouseMove && event->buttons() == Qt::NoButton)
        receiver->setMouseTracking(true);
    const QPointF local = receiver->mapFrom(receiver->window(), event->position());
    QMouseEvent routed(event->type(), local, event->scenePosition(), event->globalPosition(),
        event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    routed.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(receiver, &routed);
}

} // namespace ui
