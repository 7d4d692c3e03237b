#include "ui/toolbar_images.h"

#include <QPainter>

namespace ui {

namespace {

    QPixmap whiteImage()
    {
        QPixmap image(kToolImageSide, kToolImageSide);
        image.fill(Qt::white);
        return image;
    }

} // namespace

QPixmap findPathImage()
{
    QPixmap image = whiteImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF corners[] = { { 10, 3.5 }, { 3.5, 16 }, { 16.5, 16 } };
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPolygon(corners, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    for (const QPointF &corner : corners)
        painter.drawEllipse(corner, 2.5, 2.5);
    return image;
}

QPixmap clearImage()
{
    QPixmap image = whiteImage();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(4, 4, 16, 16);
    painter.drawLine(16, 4, 4, 16);
    return image;
}

} // namespace ui
