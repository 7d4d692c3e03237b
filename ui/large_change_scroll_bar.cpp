#include "ui/large_change_scroll_bar.h"

#include <QKeyEvent>

#include <algorithm>

namespace ui {

namespace {

    struct KeyAction
    {
        int key;
        QAbstractSlider::SliderAction action;
    };

    // Right, Down and PageDown step up whatever the orientation; Qt would turn some round.
    constexpr KeyAction kKeyActions[] = {
        { Qt::Key_Left, QAbstractSlider::SliderSingleStepSub },
        { Qt::Key_Up, QAbstractSlider::SliderSingleStepSub },
        { Qt::Key_Right, QAbstractSlider::SliderSingleStepAdd },
        { Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd },
        { Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub },
        { Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd },
        { Qt::Key_Home, QAbstractSlider::SliderToMinimum },
        { Qt::Key_End, QAbstractSlider::SliderToMaximum },
    };

} // namespace

LargeChangeScrollBar::LargeChangeScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    connect(this, &QAbstractSlider::actionTriggered, this, &LargeChangeScrollBar::adjustAction);
}

void LargeChangeScrollBar::adjustAction(int action)
{
    // The slider has moved by the action but its value is still the old one.
    switch (action) {
    case SliderPageStepAdd:
        setSliderPosition(value() + largeChange_);
        break;
    case SliderPageStepSub:
        setSliderPosition(value() - largeChange_);
        break;
    case SliderMove:
        // Only the thumb itself, held by the pointer, stops short of the maximum.
        if (isSliderDown())
            setSliderPosition(std::min(sliderPosition(), maximum() - pageStep() + 1));
        break;
    default:
        break;
    }
}

void LargeChangeScrollBar::keyPressEvent(QKeyEvent *event)
{
    for (const KeyAction &entry : kKeyActions) {
        if (entry.key == event->key()) {
            triggerAction(entry.action);
            return;
        }
    }
    QScrollBar::keyPressEvent(event);
}

} // namespace ui
