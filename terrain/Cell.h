#pragma once

// One terrain cell of the drawing panel: a 20 x 20 image with a colour value that Shift-moves
// paint. The cell only draws itself; what its pointer events mean is the form's business.

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

class QMouseEvent;
class QPainter;

constexpr int kCellSide = 20;

class TCell : public QWidget
{
    Q_OBJECT

public:
    using MouseHandler = std::function<void(TCell &cell, QMouseEvent *event)>;

    explicit TCell(QWidget *parent = nullptr);

    static constexpr int32_t kStartValue = 255;
    // 0 ... 255; the red and blue of the painted cell.
    int32_t ColourValue = kStartValue;

    MouseHandler OnMouseMove;
    MouseHandler OnMouseUp;

    // Fills the cell with (ColourValue, 200, ColourValue) inside a white outline.
    void rePaint();
    // Draws the white outline around whatever the cell shows inside.
    void drawOutline();

    // Whether the cell has been painted since it was made or last wiped; until then it shows
    // cream, whatever its value.
    bool isPainted() const { return painted_; }
    // Back to cream inside the white outline, with the value 255 it was made with.
    void wipe();

    // What the cell shows, painted at the painter's origin: for a picture of the panel, in
    // which every cell is a square and its outline rather than an image.
    void paintPicture(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Hands the event to the handler the form filled in, if any.
    void forward(const MouseHandler &handler, QMouseEvent *event);

    QImage image_;
    QColor fill_; // inside the outline
    bool painted_ = false;
};
