/*
 * Paints what a panel shows through one routine, PaintDrawing, onto an SVG generator and onto two
 * bitmaps, and writes one of the results to a file. TakeDrawingPicture fills all three forms in
 * one call, so DrawingPicture::save can run later without the panel. save picks the form by the
 * path's ending and passes its bytes to SaveWhole, which turns a failed write into a line for the
 * user.
 */
#include "ui/drawing_picture.h"

#include "network/file_beside.h"
#include "terrain/Cell.h"
#include "ui/edge_image.h"
#include "ui/node_control.h"
#include "ui/passive_label.h"
#include "ui/route_overlay.h"
#include "ui/texts.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QRegion>
#include <QSvgGenerator>
#include <QWidget>

#include <cstring>

namespace ui {

namespace {

    QImage paintedImage(const QWidget &panelClient, int scale)
    {
        QImage image(panelClient.size() * scale, QImage::Format_RGB32);
        // A new RGB32 image has undefined pixels and the children need not cover the panel, so its
        // background goes in first.
        image.fill(panelClient.palette().color(panelClient.backgroundRole()));
        QPainter painter(&image);
        // A 300 by 200 panel at scale 2 gives a 600 by 400 image, with panel point (10, 20) at
        // (20, 40).
        painter.scale(scale, scale);
        PaintDrawing(painter, panelClient);
        return image;
    }

    QByteArray paintedSvg(const QWidget &panelClient)
    {
        QBuffer bytes;
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(panelClient.size());
        svg.setViewBox(QRect(QPoint(0, 0), panelClient.size()));
        svg.setTitle(QStringLiteral("Velmora"));
        QPainter painter(&svg);
        PaintDrawing(painter, panelClient);
        // The generator completes the document when painting ends, so bytes is read only after
        // this.
        painter.end();
        return bytes.data();
    }

    bool endsWith(const QString &path, const char *suffix)
    {
        return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    }

} // namespace

void PaintDrawing(QPainter &painter, const QWidget &panelClient)
{
    // children() runs from the bottom up, the order they are painted on the screen.
    for (const QObject *child : panelClient.children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        // Asking relative to the panel keeps a child even while the panel's own window is hidden.
        if (widget == nullptr || !widget->isVisibleTo(&panelClient))
            continue;
        painter.save();
        painter.translate(widget->pos());
        // What the screen shows of a widget: its rectangle, and only its mask where it has
        // one, as a node's disc.
        painter.setClipRegion(widget->mask().isEmpty() ? QRegion(widget->rect()) : widget->mask());
        // A child of a kind not listed here paints nothing, so a new kind needs its own branch.
        if (const auto *cell = qobject_cast<const TCell *>(widget))
            cell->paintPicture(painter);
        else if (const auto *edges = dynamic_cast<const EdgeImage *>(widget))
            edges->paintPicture(painter);
        else if (const auto *label = dynamic_cast<const PassiveLabel *>(widget))
            label->paintPicture(painter);
        else if (const auto *overlay = qobject_cast<const RouteOverlay *>(widget))
            overlay->paintPicture(painter);
        else if (const auto *node = dynamic_cast<const NodeControl *>(widget))
            node->paintPicture(painter);
        painter.restore();
    }
}

DrawingPicture TakeDrawingPicture(const QWidget &panelClient)
{
    return { paintedSvg(panelClient), paintedImage(panelClient, 1), paintedImage(panelClient, 2) };
}

bool IsPicturePath(const QString &path) { return endsWith(path, ".svg") || endsWith(path, ".png"); }

bool DrawingPicture::save(const QString &path, int scale, QString &error) const
{
    if (!IsPicturePath(path)) {
        error = text(texts::kCannotSave).arg(path, text(texts::kPictureTypes));
        return false;
    }
    QByteArray bytes = Svg;
    if (endsWith(path, ".png")) {
        const bool twice = scale == 2 || (scale == 0 && endsWith(path, "@2x.png"));
        // QBuffer does not truncate on opening, so the tail of a longer SVG would stay behind the
        // PNG.
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        (twice ? Png2x : Png).save(&buffer, "PNG");
    }
    // As a saved drawing: a failure leaves no file, not even an empty one.
    return SaveWhole(path, std::string_view(bytes.constData(), bytes.size()), error);
}

bool SaveWhole(const QString &path, std::string_view bytes, QString &error)
{
    const network::WriteOutcome written
        = network::WriteWhole(QFile::encodeName(path).toStdString(), bytes);
    if (written)
        return true;
    const QString reason = written.PlantedLink.empty()
        ? QString::fromLocal8Bit(std::strerror(written.Error))
        : text(texts::kLinkNotFollowed).arg(QFile::decodeName(written.PlantedLink.c_str()));
    // Both arguments go in together, so a "%2" within the path is not replaced by the reason.
    error = text(texts::kCannotSave).arg(path, reason);
    return false;
}

} // namespace ui
