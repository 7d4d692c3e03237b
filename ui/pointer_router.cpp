#include "ui/pointer_router.h"

#include <QCoreApplication>
#include <QMouseEvent>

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
    // A left release that never reached the window ends the capture all the same.
    if (capture_ && !(event->buttons() & Qt::LeftButton)
        && !(event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton))
        capture_ = nullptr;

    if (qtSequence_) {
        if (event->buttons() == Qt::NoButton)
            qtSequence_ = false;
        return false;
    }

    QWidget *receiver = capture_;
    if (!receiver) {
        receiver = widgetAt(event->position());
        if (!receiver) {
            qtSequence_ = startsButton(event->type());
            return false;
        }
        if (startsButton(event->type()) && event->button() == Qt::LeftButton)
            capture_ = receiver;
    } else if (event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton) {
        capture_ = nullptr;
    }
    deliver(receiver, event);
    return true;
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
