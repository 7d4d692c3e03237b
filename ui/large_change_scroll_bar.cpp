#include "ui/large_change_scroll_bar.h"

#include <QKeyEvent>

#include <algorithm>

namespace ui {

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
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    default:
        QScrollBar::keyPressEvent(event);
    }
}

} // namespace ui
