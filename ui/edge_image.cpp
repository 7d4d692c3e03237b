#include "ui/edge_image.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QVector>

#include <cstring>

namespace ui {

namespace {
    const QColor kEdgeColour(128, 0, 0);
    const QColor kRubberBandColour(0, 128, 0);
    constexpr int kEdgeWidth = 2;
} // namespace

EdgeImage::EdgeImage(const QSize &panelSize, QWidget *panelClient)
    : QWidget(panelClient)
    , bitmap_(panelSize, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("EdgeLayer"));
    // Disabled alone would not do: a disabled child still hides its siblings from the pointer.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setEnabled(false);
    setGeometry(QRect(QPoint(0, 0), panelSize));
    bitmap_.fill(Qt::white);
    shown_ = bitmap_.copy();
}

void EdgeImage::FillWhite()
{
    bitmap_.fill(Qt::white);
    lines_.clear();
    rubberBands_.clear();
    changed();
}

namespace {
    // A square cap reaches one pixel past each centre, as a round two-pixel pen does, and
    // keeps Qt on its fast path for wide aliased lines.
    QPen edgePen()
    {
        return QPen(kEdgeColour, kEdgeWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    }
} // namespace

void EdgeImage::paintPicture(QPainter &painter) const
{
    painter.setPen(edgePen());
    painter.drawLines(lines_);
    painter.setPen(QPen(kRubberBandColour, 1));
    painter.drawLines(rubberBands_);
}

void EdgeImage::DrawEdges(const graph::NodeList &nodes)
{
    bitmap_.fill(Qt::white);
    rubberBands_.clear();
    // Centres from the bounds as they are now; one drawLines call keeps a large network fast.
    QVector<QLine> lines;
    for (const auto &p : nodes) {
        const QPoint from(p->Left + graph::kHalfSide, p->Top + graph::kHalfSide);
        for (const int32_t link : p->Links) {
            const graph::TNode &q = *nodes.at(link);
            lines.append(QLine(from, QPoint(q.Left + graph::kHalfSide, q.Top + graph::kHalfSide)));
        }
    }
    QPainter painter(&bitmap_);
    painter.setPen(edgePen());
    painter.drawLines(lines);
    painter.end();
    lines_ = std::move(lines);
    changed();
}

void EdgeImage::DrawRubberBand(QPoint from, QPoint to)
{
    // A one-pixel line to a point leaves that point as it was. Qt's one-pixel line covers
    // both of its ends, so the pixel under the end is read first and put back.
    const bool endOnBitmap = bitmap_.rect().contains(to) && from != to;
    const QRgb underEnd = endOnBitmap ? bitmap_.pixel(to) : 0;
    QPainter painter(&bitmap_);
    painter.setPen(QPen(kRubberBandColour, 1));
    painter.drawLine(from, to);
    painter.end();
    if (endOnBitmap)
        bitmap_.setPixel(to, underEnd);
    rubberBands_.append(QLine(from, to));
    changed();
}

void EdgeImage::changed()
{
    pictureStale_ = true;
    // Several drawings in one event, as a wipe, the links and a rubber band, are compared
    // with what was last shown once, after the event.
    if (flushPending_)
        return;
    flushPending_ = true;
    QMetaObject::invokeMethod(this, &EdgeImage::updateChangedArea, Qt::QueuedConnection);
}

void EdgeImage::updateChangedArea()
{
    flushPending_ = false;
    // Only what differs from the picture last asked for is repainted: a dragged node's few
    // lines, not the whole panel with every cell and node on it.
    update(changedArea(shown_, bitmap_));
    shown_ = bitmap_;
}

QRect EdgeImage::changedArea(const QImage &before, const QImage &after)
{
    const int last = after.height() - 1;
    if (before.size() != after.size() || before.pixel(0, last) != after.pixel(0, last))
        return after.rect(); // another see-through colour changes every pixel shown
    const size_t rowBytes = static_cast<size_t>(after.width()) * sizeof(QRgb);
    QRect area;
    for (int y = 0; y < after.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(after.constScanLine(y));
        if (std::memcmp(a, b, rowBytes) == 0)
            continue;
        int left = 0, right = after.width() - 1;
        while (a[left] == b[left])
            ++left;
        while (a[right] == b[right])
            --right;
        area |= QRect(left, y, right - left + 1, 1);
    }
    return area;
}

void EdgeImage::rebuildPicture()
{
    // The see-through colour is whatever the bottom-left pixel holds now; after a wipe that
    // is white, so the background vanishes and the lines stay.
    const QRgb seeThrough = bitmap_.pixel(0, bitmap_.height() - 1);
    if (picture_.size() != bitmap_.size())
        picture_ = QImage(bitmap_.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bitmap_.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(bitmap_.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(picture_.scanLine(y));
        for (int x = 0; x < bitmap_.width(); ++x)
            out[x] = in[x] == seeThrough ? 0u : (in[x] | 0xff000000u);
    }
    pictureStale_ = false;
}

void EdgeImage::paintEvent(QPaintEvent *event)
{
    if (pictureStale_)
        rebuildPicture();
    QPainter(this).drawImage(event->rect(), picture_, event->rect());
}

} // namespace ui
