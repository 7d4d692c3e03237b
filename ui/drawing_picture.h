#pragma once

// The drawing panel as a picture to take away: every cell, link, total label, route and node
// the panel shows at that moment, in the order they lie on it, each painted by its own
// painting code on any QPainter. Through QSvgGenerator the picture is vector: squares, lines,
// discs and numbers as SVG shapes and text, no bitmap. Panel coordinates are picture
// coordinates: a node centred at (x, y) is drawn at (x, y) at scale 1.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <string_view>

class QPainter;
class QWidget;

namespace ui {

// panelClient: the panel's client area, the parent of the cells and of everything on them.
void PaintDrawing(QPainter &painter, const QWidget &panelClient);

// The picture, taken at once and written later: the route under the pointer has gone by the
// time a file is chosen.
struct DrawingPicture
{
    QByteArray Svg;
    QImage Png; // at the panel's size
    QImage Png2x; // at twice it, for print

    // Writes the picture whole, or not at all: as SVG for a path ending in .svg, as PNG for
    // .png, at scale 1 or 2, or, with scale 0, at twice the size for a name ending in
    // "@2x.png"; false, and a line in error, when it cannot.
    bool save(const QString &path, int scale, QString &error) const;
};

DrawingPicture TakeDrawingPicture(const QWidget &panelClient);

// Whether path names a picture save can write: .svg or .png.
bool IsPicturePath(const QString &path);

// Writes bytes to path as every save of the window, and every writer of the analyser, does
// (network::WriteWhole: whole where it can, in place into a device, a pipe or a file of several
// names, no link followed that someone else planted in a shared folder); false, and a line
// naming path in error, when it cannot.
bool SaveWhole(const QString &path, std::string_view bytes, QString &error);

} // namespace ui
