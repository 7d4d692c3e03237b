#include "terrain/Cell.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kCream(255, 251, 240);
constexpr int kGreen = 200;

} // namespace

TCell::TCell(QWidget *parent)
    : QWidget(parent)
    , image_(kCellSide, kCellSide, QImage::Format_RGB32)
    , fill_(kCream)
{
    image_.fill(kCream);
    resize(kCellSide, kCellSide);
    // The cell is opaque everywhere, so Qt need not paint what lies beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A move with no button held records where a node would be placed, so cells need them.
    setMouseTracking(true);
}

void TCell::rePaint()
{
    fill_ = QColor(ColourValue, kGreen, ColourValue);
    image_.fill(fill_);
    painted_ = true;
    drawOutline();
}

void TCell::wipe()
{
    ColourValue = kStartValue;
    fill_ = kCream;
    image_.fill(kCream);
    painted_ = false;
    drawOutline();
}

void TCell::drawOutline()
{
    QPainter painter(&image_);
    painter.setPen(Qt::white);
    painter.drawRect(0, 0, kCellSide - 1, kCellSide - 1);
    painter.end();
    update();
}

void TCell::paintPicture(QPainter &painter) const
{
    // As the image is made: filled whole, then the outline drawn over its edge.
    painter.fillRect(0, 0, kCellSide, kCellSide, fill_);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, kCellSide - 1, kCellSide - 1);
}

void TCell::paintEvent(QPaintEvent *) { QPainter(this).drawImage(0, 0, image_); }

void TCell::mousePressEvent(QMouseEvent *)
{
    // Accepted and kept: a press on a cell is not the panel's.
}

void TCell::mouseMoveEvent(QMouseEvent *event) { forward(OnMouseMove, event); }

void TCell::mouseReleaseEvent(QMouseEvent *event) { forward(OnMouseUp, event); }

void TCell::forward(const MouseHandler &handler, QMouseEvent *event)
{
    if (handler)
        handler(*this, event);
}
