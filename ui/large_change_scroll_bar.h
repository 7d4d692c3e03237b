#pragma once

// A scroll bar whose page size and large change are two settings, so that a short thumb can
// still take long steps. Qt's pageStep stays the page size, which sets the thumb's length and
// where a dragged thumb stops: at maximum - page size + 1, while arrows and page steps reach
// the maximum. The large change is what the page keys and clicks in the track step by.
// Right and Down step up, Left and Up down, PageDown up and PageUp down.

#include <QScrollBar>

namespace ui {

class LargeChangeScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit LargeChangeScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    void setLargeChange(int step) { largeChange_ = step; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void adjustAction(int action);

    int largeChange_ = 1;
};

} // namespace ui
