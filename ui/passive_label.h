#pragma once

// The reach total shown beside an analysed node. Unlike a plain QLabel it keeps the pointer
// events over its rectangle: a click on it must reach neither a cell nor the panel.

#include <QLabel>

class QPainter;

namespace ui {

class PassiveLabel : public QLabel
{
public:
    explicit PassiveLabel(QWidget *parent = nullptr);

    // Its text as the label draws it, at the painter's origin, as text: for a picture of the
    // panel.
    void paintPicture(QPainter &painter) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace ui
