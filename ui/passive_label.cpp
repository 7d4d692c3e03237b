#include "ui/passive_label.h"

#include "ui/classic_look.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace ui {

namespace {
    constexpr int kLabelFontPixels = 10;
}

PassiveLabel::PassiveLabel(QWidget *parent)
    : QLabel(parent)
{
    QFont labelFont(QString::fromLatin1(kWindowFontFamily));
    labelFont.setPixelSize(kLabelFontPixels);
    setFont(labelFont);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    // No background of its own: the cells and lines beneath show around the digits.
    setAutoFillBackground(false);
}

void PassiveLabel::paintPicture(QPainter &painter) const
{
    // What QLabel's own painting does for plain text.
    painter.setFont(font());
    style()->drawItemText(&painter, contentsRect(),
        QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(), text(),
        foregroundRole());
}

void PassiveLabel::mousePressEvent(QMouseEvent *event) { event->accept(); }

void PassiveLabel::mouseMoveEvent(QMouseEvent *event) { event->accept(); }

void PassiveLabel::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

void PassiveLabel::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }

} // namespace ui
