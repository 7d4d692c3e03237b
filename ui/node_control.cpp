#include "ui/node_control.h"

#include "ui/classic_look.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace ui {

namespace {
    constexpr int kNumberPointSize = 8;
    constexpr QPoint kNumberTopLeft(2, 2);
    // The outline's bounding square, (1, 1) to (19, 19) with the right and bottom edges outside.
    constexpr QRect kDiscBounds(1, 1, graph::kNodeSide - 3, graph::kNodeSide - 3);

} // namespace

NodeControl *lowestNodeIn(QWidget *panelClient)
{
    // children() runs bottom first, so the first node found lies beneath all the others.
    // Those the cross keeps hidden for undo are passed over.
    for (QObject *child : panelClient->children()) {
        if (auto *nodeControl = dynamic_cast<NodeControl *>(child);
            nodeControl && !nodeControl->isHidden())
            return nodeControl;
    }
    return nullptr;
}

NodeControl::NodeControl(graph::TNode &node, QWidget *panelClient)
    : QWidget(panelClient)
    , node_(node)
    , canvas_(graph::kNodeSide, graph::kNodeSide, QImage::Format_RGB32)
    , totalLabel_(new PassiveLabel)
{
    // Not marked opaque although it paints its whole disc: Qt would then cut every node's
    // elliptic shape out of what lies beneath before painting, and with hundreds of nodes
    // those region sums cost far more than painting the cells under the discs.
    // The drag handlers also act on moves with no button held.
    setMouseTracking(true);
    resize(graph::kNodeSide, graph::kNodeSide);
    // Only the disc is drawn and only the disc takes the pointer; the corners belong to
    // whatever lies beneath.
    setMask(QRegion(0, 0, graph::kNodeSide, graph::kNodeSide, QRegion::Ellipse));
    canvas_.fill(Qt::white);
    syncGeometry();
}

NodeControl::~NodeControl() { delete totalLabel_; }

void NodeControl::syncGeometry() { move(node_.Left, node_.Top); }

void NodeControl::Paint()
{
    QPainter painter(&canvas_);
    // The window's background, the panel's colour, shows in the ring outside the outline.
    painter.fillRect(canvas_.rect(), ringColour());
    brushColour_ = Qt::red;
    painter.setBrush(brushColour_);
    drawNumber(painter, brushColour_);
    painter.setPen(Qt::black);
    painter.drawEllipse(kDiscBounds);
    painted_ = true;
    numberShown_ = false; // the disc covers it
    update();
}

void NodeControl::DrawNumber()
{
    QPainter painter(&canvas_);
    drawNumber(painter, brushColour_);
    numberShown_ = true;
    update();
}

QColor NodeControl::ringColour() const
{
    const QWidget *panel = parentWidget();
    return panel ? panel->palette().color(panel->backgroundRole())
                 : palette().color(QPalette::Window);
}

void NodeControl::paintPicture(QPainter &painter) const
{
    // As Paint and DrawNumber draw the canvas: the ring's colour, the outlined disc and the
    // number over it, inside the mask. A
    // control of a window never shown has not been painted yet: it is drawn as its first
    // showing paints it.
    const QColor disc = painted_ ? brushColour_ : QColor(Qt::red);
    // The ring filled as the mask's own pixels, so that a picture without clipping, as SVG,
    // has no square corners either.
    QPainterPath square;
    square.addRegion(mask());
    painter.fillPath(square, ringColour());
    painter.setBrush(disc);
    painter.setPen(Qt::black);
    painter.drawEllipse(kDiscBounds);
    if (numberShown_)
        drawNumber(painter, disc);
}

void NodeControl::drawNumber(QPainter &painter, const QColor &background) const
{
    // The canvas's own 8-point font, not the panel's, unsmoothed like a small system bitmap
    // font.
    QFont numberFont = QApplication::font();
    numberFont.setFamily(QString::fromLatin1(kNumberFontFamily));
    numberFont.setPointSize(kNumberPointSize);
    numberFont.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(numberFont);
    painter.setPen(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(background);
    const QFontMetrics metrics(numberFont, &canvas_);
    painter.drawText(kNumberTopLeft + QPoint(0, metrics.ascent()), QString::number(node_.Number));
    painter.setBackgroundMode(Qt::TransparentMode);
}

void NodeControl::ShowTotalLabel(QWidget *panelClient)
{
    if (node_.ReachCounts.empty())
        return;
    totalLabel_->setText(QString::number(node_.ReachCounts.back()));
    totalLabel_->adjustSize();
    if (totalLabel_->parentWidget() != panelClient)
        totalLabel_->setParent(panelClient);
    // Its bottom-right pixel overlaps the node's top-left pixel.
    totalLabel_->move(node_.Left - totalLabel_->width() + 1, node_.Top - totalLabel_->height() + 1);
    // Joining the panel puts it on top; it belongs above the edge layer but under every node.
    if (NodeControl *lowest = lowestNodeIn(panelClient))
        totalLabel_->stackUnder(lowest);
    totalLabel_->show();
}

void NodeControl::paintEvent(QPaintEvent *event)
{
    QPainter(this).drawImage(event->rect(), canvas_, event->rect());
}

void NodeControl::showEvent(QShowEvent *)
{
    if (!painted_)
        Paint();
}

void NodeControl::resizeEvent(QResizeEvent *)
{
    if (canvas_.size() == size())
        return;
    canvas_ = QImage(size(), QImage::Format_RGB32);
    Paint();
}

void NodeControl::mousePressEvent(QMouseEvent *event) { forward(OnMouseDown, event); }

void NodeControl::mouseMoveEvent(QMouseEvent *event) { forward(OnMouseMove, event); }

void NodeControl::mouseReleaseEvent(QMouseEvent *event) { forward(OnMouseUp, event); }

void NodeControl::mouseDoubleClickEvent(QMouseEvent *event) { forward(OnMouseDown, event); }

void NodeControl::forward(const PointerHandler &handler, QMouseEvent *event)
{
    if (handler)
        handler(*this, event);
}

} // namespace ui
