#pragma once

// The hop matrix as a picture: one square per ordered pair, the start's row and the target's
// column, coloured by the hops of the route found (viridis, from the fewest to the most hops
// in the matrix) or by its detour (white for none, darker for more); pairs without a route
// grey, the diagonal white. Node numbers run along the top and left edge where the squares are
// big enough to carry them, and a legend sits below. The same painting serves the window, the
// PNG and the SVG.

#include "graph/hop_matrix.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

class QPainter;

namespace ui {

struct MatrixPicture
{
    const graph::HopMatrix *Hops = nullptr; // the whole matrix: FirstRow 0, RowCount Count
    const graph::HopMatrix *Detours = nullptr; // in the shape of Hops; read only with ShowDetours
    bool ShowDetours = false;
};

// The picture's size for a matrix of count nodes, legend and node numbers included.
QSize MatrixPictureSize(int count);

// Where the square of the pair (start, target) is in the picture.
QRect PairRect(int count, int32_t start, int32_t target);

// The pair whose square holds point, diagonal included; none outside the squares.
std::optional<std::pair<int32_t, int32_t>> PairAt(QPoint point, const MatrixPicture &picture);

// Paints the whole picture, background included, from (0, 0) over MatrixPictureSize.
void PaintMatrix(QPainter &painter, const MatrixPicture &picture);

// The picture painted into an image with ratio device pixels to each of the picture's.
QImage MatrixImage(const MatrixPicture &picture, qreal ratio = 1);

// Writes the picture as SVG or PNG, by path's extension, whole or not at all; false with a
// one-line error where it cannot.
bool SaveMatrixPicture(const QString &path, const MatrixPicture &picture, QString &error);

} // namespace ui
