#pragma once

// A scroll bar with the page size and the large change kept apart, as on the platform the
// program was first written for. Qt's pageStep stays the page size, which sets the thumb's
// length; the large change is what the page keys and clicks in the track step by. A dragged
// thumb stops at maximum - page size + 1, while arrows and page steps reach the maximum.
// Right and Down step up, Left and Up down, PageDown up and PageUp down.

#include <QScrollBar>

namespace ui {

class LargeChangeScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit LargeChangeScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    int largeChange() const { return largeChange_; }
    void setLargeChange(int step) { largeChange_ = step; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void adjustAction(int action);

    int largeChange_ = 1;
};

} // namespace ui
