/*
 * Draws the toolbar's images at run time with QPainter. Each public function builds one picture
 * and returns it by value, starting from whiteImage() and painting in layers, so that later shapes
 * cover earlier ones and the order of the calls matters. Undo and redo share bentArrow(), one
 * being the mirror of the other. Nothing is kept between calls, but a QPixmap needs the GUI
 * application to exist first. The coordinates are plain numbers for a side of 20 and do not scale
 * with kToolImageSide.
 */
#include "ui/toolbar_images.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

    QPixmap whiteImage()
    {
        QPixmap image(kToolImageSide, kToolImageSide);
        // A new QPixmap holds undefined pixels until it is filled, and the drawings leave much of
        // the ground bare.
        image.fill(Qt::white);
        return image;
    }

} // namespace

QPixmap findPathImage()
{
    QPixmap image = whiteImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // With dots of radius 2.5 the outermost edges lie at 3.5 - 2.5 = 1 and 16.5 + 2.5 = 19, so
    // nothing is cut off at the image's border.
    const QPointF corners[] = { { 10, 3.5 }, { 3.5, 16 }, { 16.5, 16 } };
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPolygon(corners, 3);
    painter.setPen(Qt::NoPen);
    // The dots come after the triangle so that they cover the corners where its lines meet.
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
    // Both strokes run between 4 and 16 and so cross at (10, 10), the middle of the image.
    painter.drawLine(4, 4, 16, 16);
    painter.drawLine(16, 4, 4, 16);
    return image;
}

QPixmap openImage()
{
    QPixmap image = whiteImage();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    // The folder's back with its tab, and the open flap leaning out in front of it.
    const QPoint back[]
        = { { 2, 17 }, { 2, 7 }, { 4, 5 }, { 7, 5 }, { 9, 7 }, { 14, 7 }, { 14, 10 } };
    // A polyline stays open: it ends at (14, 10), on the flap's upper edge, which closes the
    // shape. Smoothing is still off here, which keeps the folder's lines crisp.
    painter.drawPolyline(back, 7);
    const QPoint flap[] = { { 2, 17 }, { 5, 10 }, { 18, 10 }, { 15, 17 } };
    painter.drawPolygon(flap, 4);
    // The arrow out of the folder, up and to the right.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::red, 1.5));
    painter.drawLine(QPointF(10, 8), QPointF(16, 2.5));
    // The middle point is the shaft's end, (16, 2.5), so the two barbs meet at the arrow's tip.
    const QPointF head[] = { { 12.5, 2.5 }, { 16, 2.5 }, { 16, 6 } };
    painter.drawPolyline(head, 3);
    return image;
}

QPixmap saveImage()
{
    QPixmap image = whiteImage();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    // The case with a cut corner, its shutter and its label.
    const QPoint body[] = { { 3, 3 }, { 15, 3 }, { 17, 5 }, { 17, 17 }, { 3, 17 } };
    painter.drawPolygon(body, 5);
    painter.fillRect(QRect(6, 3, 8, 5), Qt::black);
    painter.fillRect(QRect(11, 4, 2, 3), Qt::white);
    // Red covers columns 5 to 15 and rows 10 to 16; the white laid over it covers columns 6 to 14
    // and rows 11 to 16. What remains is a red edge one pixel wide at the left, top and right.
    painter.fillRect(QRect(5, 10, 11, 7), Qt::red);
    painter.fillRect(QRect(6, 11, 9, 6), Qt::white);
    // fillRect() leaves the pen alone, so these lines still use the black one set for the body.
    painter.drawLine(7, 13, 13, 13);
    painter.drawLine(7, 15, 13, 15);
    return image;
}

namespace {

    // An arrow over the top from right to left, its head at the left, bending down.
    QPixmap bentArrow(bool mirrored)
    {
        QPixmap image = whiteImage();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (mirrored) {
            // Together these map x to 20 - x: the head's tip at 2 lands on 18. The move must come
            // before the scaling, since the other order gives -(x + 20), wholly off the image.
            painter.translate(kToolImageSide, 0);
            painter.scale(-1, 1);
        }
        QPainterPath bend;
        bend.moveTo(16, 15);
        // The curve ends at (6, 8), inside the head's triangle, so the head painted later hides
        // the line's round end.
        bend.cubicTo(16, 6, 11, 5, 6, 8);
        painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(bend);
        const QPointF head[] = { { 2, 10 }, { 8, 4 }, { 9, 12 } };
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPolygon(head, 3);
        return image;
    }

} // namespace

QPixmap undoImage() { return bentArrow(false); }

QPixmap redoImage() { return bentArrow(true); }

QPixmap helpImage()
{
    QPixmap image = whiteImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(QPointF(10, 10), 8, 8);
    // Drawn as lines rather than a glyph, so that it looks the same whatever fonts there are.
    QPainterPath hook;
    // The first curve is the arch from left to right, the second leads from its right end down to
    // the stem's foot at (10, 12.5).
    hook.moveTo(7, 7.5);
    hook.cubicTo(7, 4, 13, 4, 13, 7.5);
    hook.cubicTo(13, 10, 10, 9.5, 10, 12.5);
    painter.setPen(QPen(Qt::red, 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(hook);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    // The dot's top is at 15 - 1.2 = 13.8 and the stem's round cap reaches 12.5 + 1 = 13.5, which
    // leaves a narrow gap between them. Moving either by little would join them.
    painter.drawEllipse(QPointF(10, 15), 1.2, 1.2);
    return image;
}

QPixmap pictureImage()
{
    QPixmap image = whiteImage();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    // An outline drawn with a pen one pixel wide reaches one pixel past the given size: this one
    // touches columns 2 to 17 and rows 3 to 16.
    painter.drawRect(2, 3, 15, 13);
    painter.setPen(QPen(QColor(128, 0, 0), 1));
    painter.drawLine(6, 12, 13, 7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    // The nodes are centred on the link's two ends and painted after it, so they cover them.
    painter.drawEllipse(QPoint(6, 12), 2, 2);
    painter.drawEllipse(QPoint(13, 7), 2, 2);
    return image;
}

QPixmap matrixImage()
{
    QPixmap image = whiteImage();
    QPainter painter(&image);
    // Four by four squares of a dark-to-light scale, the diagonal white.
    const QColor shades[]
        = { { 68, 1, 84 }, { 59, 82, 139 }, { 33, 145, 140 }, { 94, 201, 98 }, { 253, 231, 37 } };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Off the diagonal row + column runs from 1 to 5, and the remainder brings 5 back to
            // the first shade: row 2, column 3 takes shades[0]. The sum is the same with row and
            // column swapped, so the picture is symmetric.
            const QColor shade = row == column ? QColor(Qt::white) : shades[(row + column) % 5];
            painter.fillRect(QRect(2 + column * 4, 2 + row * 4, 4, 4), shade);
        }
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // The squares fill pixels 2 to 17 both ways, and this frame runs along 1 and 18, just outside
    // them.
    painter.drawRect(1, 1, 17, 17);
    return image;
}

QPixmap webPageImage()
{
    QPixmap image = whiteImage();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(1, 2, 17, 15);
    // The bar fills columns 2 to 17 and rows 3 to 5, inside the frame's lines at columns 1 and 18
    // and row 2, so the outline stays whole.
    painter.fillRect(QRect(2, 3, 16, 3), QColor(0, 0, 128));
    painter.setPen(QPen(QColor(128, 0, 0), 1));
    painter.drawLine(6, 13, 13, 9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.drawEllipse(QPoint(6, 13), 2, 2);
    painter.drawEllipse(QPoint(13, 9), 2, 2);
    return image;
}

} // namespace ui
