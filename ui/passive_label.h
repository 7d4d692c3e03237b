#pragma once

// The reach total shown beside an analysed node. Unlike a plain QLabel it keeps the pointer
// events over its rectangle: a click on it must reach neither a cell nor the panel.

#include <QLabel>

namespace ui {

class PassiveLabel : public QLabel
{
public:
    explicit PassiveLabel(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace ui
