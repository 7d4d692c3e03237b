#include "ui/matrix_picture.h"

#include "ui/drawing_picture.h"
#include "ui/texts.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <vector>

namespace ui {

namespace {

    // The legend's left end in detour mode, "Umweg 0", and its right end, the largest detour.
    constexpr char kDetourLegend[] = QT_TRANSLATE_NOOP("velmora", "Umweg %1");

    // Viridis at 0, 0.05, ..., 1, read off matplotlib's published 256-entry table; the colours
    // between are interpolated, and keep within three units of that table.
    constexpr std::array<QRgb, 21> kViridis { qRgb(68, 1, 84), qRgb(72, 20, 102), qRgb(72, 37, 117),
        qRgb(70, 52, 128), qRgb(65, 68, 135), qRgb(59, 82, 139), qRgb(52, 95, 141),
        qRgb(47, 108, 142), qRgb(42, 120, 142), qRgb(37, 132, 142), qRgb(33, 144, 140),
        qRgb(30, 156, 137), qRgb(34, 168, 132), qRgb(47, 180, 124), qRgb(67, 191, 113),
        qRgb(93, 201, 99), qRgb(122, 209, 81), qRgb(154, 217, 61), qRgb(188, 223, 39),
        qRgb(221, 227, 24), qRgb(253, 231, 37) };
    constexpr QRgb kNoRouteColour = qRgb(128, 128, 128);
    constexpr QRgb kDiagonalColour = qRgb(255, 255, 255);
    constexpr QRgb kNoDetourColour = qRgb(255, 255, 255);
    constexpr QRgb kMostDetourColour = qRgb(8, 48, 107);

    // Squares of 12 pixels keep a small network readable, numbers and all; bigger networks get
    // smaller squares, down to one pixel, so that the grid stays about this wide.
    constexpr int kLargestSide = 12;
    constexpr int kGridWidth = 1200;
    constexpr int kNumberedSide = 10; // the smallest square that carries its node's number
    constexpr int kMargin = 4;
    constexpr int kNumberGap = 3;
    constexpr int kLegendGap = 10;
    constexpr int kLegendRow = 18;
    constexpr int kLegendPixels = 11;
    constexpr int kSwatch = 12;
    constexpr int kBarWidth = 160;
    constexpr int kTextGap = 6;

    struct Layout
    {
        int side = 1;
        bool numbered = false;
        QFont numberFont;
        QFont legendFont;
        QPoint grid; // the first square's top left
        int gridSide = 0;
        int legendTop = 0;
        int legendLeftWidth = 0; // room for the text left of the bar
        QSize size;

        QRect bar() const
        {
            return QRect(kMargin + legendLeftWidth + kTextGap,
                legendTop + (kLegendRow - kSwatch) / 2, kBarWidth, kSwatch);
        }
        QRect swatch() const
        {
            return QRect(bar().topLeft() + QPoint(0, kLegendRow), QSize(kSwatch, kSwatch));
        }
    };

    QString hops(int count) { return text(count == 1 ? texts::kOneHop : texts::kHops).arg(count); }

    int widest(const QFont &font, const QStringList &texts)
    {
        const QFontMetrics metrics(font);
        int width = 0;
        for (const QString &t : texts)
            width = std::max(width, metrics.horizontalAdvance(t));
        return width;
    }

    Layout layoutFor(int count)
    {
        Layout l;
        l.side = std::clamp(kGridWidth / std::max(count, 1), 1, kLargestSide);
        l.numbered = l.side >= kNumberedSide;
        if (l.numbered)
            l.numberFont.setPixelSize(l.side - 2);
        l.legendFont.setPixelSize(kLegendPixels);
        const int numbers = l.numbered
            ? widest(l.numberFont, { QString::number(std::max(count - 1, 0)) }) + kNumberGap
            : 0;
        l.grid = QPoint(kMargin + numbers, kMargin + numbers);
        l.gridSide = count * l.side;
        l.legendTop = l.grid.y() + l.gridSide + kLegendGap;
        // The legend's values are at most count, so texts with count in them are the widest.
        l.legendLeftWidth
            = widest(l.legendFont, { hops(1), hops(count), text(kDetourLegend).arg(count) });
        const int rightWidth = widest(
            l.legendFont, { hops(count), text(kDetourLegend).arg(count), text(texts::kNotFound) });
        const int width
            = std::max(l.grid.x() + l.gridSide, l.bar().right() + 1 + kTextGap + rightWidth);
        l.size = QSize(width + kMargin, l.legendTop + 2 * kLegendRow + kMargin);
        return l;
    }

    QRgb blend(QRgb from, QRgb to, double t)
    {
        auto channel = [t](int a, int b) { return qRound(a + (b - a) * t); };
        return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
            channel(qBlue(from), qBlue(to)));
    }

    QRgb viridis(double t)
    {
        const double at = std::clamp(t, 0.0, 1.0) * (kViridis.size() - 1);
        const auto below = std::min(static_cast<size_t>(at), kViridis.size() - 2);
        return blend(kViridis[below], kViridis[below + 1], at - below);
    }

    // The values coloured, over the pairs that have a route: hops from the fewest to the most,
    // detours from none to the most.
    struct Scale
    {
        int32_t low = 0;
        int32_t high = 0;
        bool any = false; // no pair has a route where false

        double at(int32_t value) const
        {
            return high > low ? static_cast<double>(value - low) / (high - low) : 0.0;
        }
        QRgb colour(int32_t value, bool detours) const
        {
            return detours ? blend(kNoDetourColour, kMostDetourColour, at(value))
                           : viridis(at(value));
        }
    };

    const graph::HopMatrix &shown(const MatrixPicture &picture)
    {
        return picture.ShowDetours ? *picture.Detours : *picture.Hops;
    }

    Scale scaleOf(const MatrixPicture &picture)
    {
        const graph::HopMatrix &hops = *picture.Hops;
        const graph::HopMatrix &values = shown(picture);
        Scale scale;
        scale.low = picture.ShowDetours ? 0 : INT32_MAX;
        for (size_t pair = 0; pair < hops.Hops.size(); ++pair) {
            if (hops.Hops[pair] == 0)
                continue;
            scale.any = true;
            scale.low = std::min(scale.low, values.Hops[pair]);
            scale.high = std::max(scale.high, values.Hops[pair]);
        }
        if (!scale.any)
            scale.low = 0;
        return scale;
    }

    // One pixel a pair; the values run from 0 to scale.high, so their colours are worked out
    // once each rather than once a pair.
    QImage squares(const MatrixPicture &picture, const Scale &scale)
    {
        const graph::HopMatrix &hops = *picture.Hops;
        const graph::HopMatrix &values = shown(picture);
        std::vector<QRgb> colours(static_cast<size_t>(scale.high) + 1);
        for (int32_t v = scale.low; v <= scale.high; ++v)
            colours[v] = scale.colour(v, picture.ShowDetours);
        QImage image(hops.Count, hops.Count, QImage::Format_RGB32);
        for (int32_t s = 0; s < hops.Count; ++s) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(s));
            for (int32_t t = 0; t < hops.Count; ++t) {
                if (s == t)
                    line[t] = kDiagonalColour;
                else if (hops.At(s, t) == 0)
                    line[t] = kNoRouteColour;
                else
                    line[t] = colours[values.At(s, t)];
            }
        }
        return image;
    }

    void paintNumbers(QPainter &painter, const Layout &l, int count)
    {
        painter.setFont(l.numberFont);
        const int width = l.grid.x() - kMargin - kNumberGap;
        for (int n = 0; n < count; ++n) {
            const QString number = QString::number(n);
            const int at = n * l.side;
            painter.drawText(QRect(kMargin, l.grid.y() + at, width, l.side),
                Qt::AlignRight | Qt::AlignVCenter, number);
            // The column's number reads upwards, its end at the grid.
            painter.save();
            painter.translate(l.grid.x() + at, l.grid.y() - kNumberGap);
            painter.rotate(-90);
            painter.drawText(QRect(0, 0, width, l.side), Qt::AlignLeft | Qt::AlignVCenter, number);
            painter.restore();
        }
    }

    void paintLegend(
        QPainter &painter, const Layout &l, const MatrixPicture &picture, const Scale &scale)
    {
        painter.setFont(l.legendFont);
        const QRect bar = l.bar();
        const QRect swatch = l.swatch();
        auto textBeside = [&](const QRect &box, const QString &caption) {
            painter.drawText(QRect(box.right() + 1 + kTextGap, box.center().y() - kLegendRow / 2,
                                 l.size.width(), kLegendRow),
                Qt::AlignLeft | Qt::AlignVCenter, caption);
        };
        if (scale.any) {
            QLinearGradient gradient(bar.left(), 0, bar.right() + 1, 0);
            if (scale.high == scale.low)
                gradient.setColorAt(0, scale.colour(scale.low, picture.ShowDetours));
            else if (picture.ShowDetours)
                gradient.setStops(
                    { { 0, QColor(kNoDetourColour) }, { 1, QColor(kMostDetourColour) } });
            else
                for (size_t i = 0; i < kViridis.size(); ++i)
                    gradient.setColorAt(
                        static_cast<double>(i) / (kViridis.size() - 1), kViridis[i]);
            painter.fillRect(bar, gradient);
            painter.drawRect(bar.adjusted(0, 0, -1, -1));
            const QString low = picture.ShowDetours ? text(kDetourLegend).arg(0) : hops(scale.low);
            const QString high
                = picture.ShowDetours ? text(kDetourLegend).arg(scale.high) : hops(scale.high);
            painter.drawText(QRect(kMargin, l.legendTop, l.legendLeftWidth, kLegendRow),
                Qt::AlignRight | Qt::AlignVCenter, low);
            textBeside(bar, high);
        }
        painter.fillRect(swatch, QColor(kNoRouteColour));
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        textBeside(swatch, text(texts::kNotFound));
    }

    bool writeSvg(QIODevice &file, const MatrixPicture &picture)
    {
        const QSize size = MatrixPictureSize(picture.Hops->Count);
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(), size));
        svg.setResolution(96); // the CSS pixel: a viewer shows the picture as the window does
        svg.setTitle(text(texts::kFormCaption));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        PaintMatrix(painter, picture);
        return painter.end();
    }

} // namespace

QSize MatrixPictureSize(int count) { return layoutFor(count).size; }

QRect PairRect(int count, int32_t start, int32_t target)
{
    const Layout l = layoutFor(count);
    return QRect(l.grid + QPoint(target, start) * l.side, QSize(l.side, l.side));
}

std::optional<std::pair<int32_t, int32_t>> PairAt(QPoint point, const MatrixPicture &picture)
{
    const int count = picture.Hops->Count;
    const Layout l = layoutFor(count);
    const QPoint in = point - l.grid;
    if (in.x() < 0 || in.y() < 0 || in.x() >= l.gridSide || in.y() >= l.gridSide)
        return std::nullopt;
    return std::pair(in.y() / l.side, in.x() / l.side);
}

void PaintMatrix(QPainter &painter, const MatrixPicture &picture)
{
    const int count = picture.Hops->Count;
    const Layout l = layoutFor(count);
    const Scale scale = scaleOf(picture);
    painter.save();
    painter.fillRect(QRect(QPoint(), l.size), Qt::white);
    painter.setPen(Qt::black);
    if (count > 0) {
        // Scaled here rather than by the painter: a viewer of the SVG smooths an image it
        // scales up, and the squares would run into each other.
        QImage grid = squares(picture, scale);
        if (l.side > 1)
            grid = grid.scaled(
                l.gridSide, l.gridSide, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(l.grid, grid);
        // The diagonal and the pairs without detour are white: the frame shows where they end.
        painter.setPen(QColor(kNoRouteColour));
        painter.drawRect(QRect(l.grid - QPoint(1, 1), QSize(l.gridSide + 1, l.gridSide + 1)));
        painter.setPen(Qt::black);
    }
    if (l.numbered)
        paintNumbers(painter, l, count);
    paintLegend(painter, l, picture, scale);
    painter.restore();
}

QImage MatrixImage(const MatrixPicture &picture, qreal ratio)
{
    QImage image(MatrixPictureSize(picture.Hops->Count) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    PaintMatrix(painter, picture);
    return image;
}

bool SaveMatrixPicture(const QString &path, const MatrixPicture &picture, QString &error)
{
    const QString type = QFileInfo(path).suffix().toLower();
    if (type != QLatin1String("svg") && type != QLatin1String("png")) {
        error = text(texts::kCannotSave).arg(path, text(texts::kPictureTypes));
        return false;
    }
    // Made whole in memory first and written as a saved drawing is, so that a failure leaves
    // whatever was there before, or nothing.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!(type == QLatin1String("svg") ? writeSvg(buffer, picture)
                                       : MatrixImage(picture).save(&buffer, "PNG"))) {
        error = text(texts::kCannotSave).arg(path, buffer.errorString());
        return false;
    }
    return SaveWhole(path, std::string_view(bytes.constData(), bytes.size()), error);
}

} // namespace ui
