/*
 * Shows two matrices of one shape through a single label, whose pixmap is painted anew when the
 * checkbox flips. The checkbox is the sole record of the mode: painting, saving and hit tests each
 * fetch it afresh through a MatrixPicture. Tooltip requests and double clicks on the label arrive
 * by event filter and become a start and target through PairAt; a double click then leaves as a
 * signal, so the search itself is the receiver's business.
 */
#include "ui/matrix_window.h"

#include "ui/texts.h"
#include "ui/velmora_application.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolTip>

#include <algorithm>

namespace ui {

namespace {

    constexpr char kMatrixTitle[] = QT_TRANSLATE_NOOP("velmora", "Matrix als Bild");
    constexpr char kShowDetours[] = QT_TRANSLATE_NOOP("velmora", "Umwege zeigen");
    // The tooltip of a square: start, target, the route's hops or its detour.
    constexpr char kPairRoute[] = QT_TRANSLATE_NOOP("velmora", "Route %1 → %2: %3");
    constexpr char kPairDetour[] = QT_TRANSLATE_NOOP("velmora", "Umweg %1 → %2: %3");

    constexpr int kSideGap = 8;

    // Zero takes the plural too, as for a pair whose detour is 0.
    QString hops(int count) { return text(count == 1 ? texts::kOneHop : texts::kHops).arg(count); }

} // namespace

MatrixWindow::MatrixWindow(graph::HopMatrix hops, graph::HopMatrix detours, QWidget *owner)
    : QWidget(owner, Qt::Window)
    , hopMatrix_(std::move(hops))
    , detourMatrix_(std::move(detours))
{
    setObjectName("MatrixWindow");
    // Closing destroys the window, so it must be created with new, and plain pointers to it dangle
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    if (owner)
        setFont(owner->font()); // a window of its own does not take its owner's font
    setWindowTitle(text(kMatrixTitle));
    // The order counts: showPicture reads the checkbox and fills the label, and placeBeside
    // measures the label once it has its size.
    buildControls();
    showPicture();
    placeBeside(owner);
}

void MatrixWindow::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    detours_ = new QCheckBox(text(kShowDetours));
    detours_->setObjectName("ShowDetours");
    save_ = new QPushButton(text(texts::kSavePicture));
    save_->setObjectName("SavePicture");
    row->addWidget(detours_);
    row->addWidget(save_);
    row->addStretch();
    layout->addLayout(row);
    view_ = new QLabel;
    view_->setObjectName("MatrixPicture");
    view_->installEventFilter(this);
    scroll_ = new QScrollArea;
    scroll_->setWidget(view_);
    layout->addWidget(scroll_);
    connect(detours_, &QCheckBox::toggled, this, &MatrixWindow::showPicture);
    connect(save_, &QPushButton::clicked, this, &MatrixWindow::savePictureAs);
}

// The whole picture where the screen has room for it, beside the owner as the other windows
// open; scrolled where the screen is too small.
void MatrixWindow::placeBeside(const QWidget *owner)
{
    const QMargins margins = layout()->contentsMargins();
    const int frames = 2 * scroll_->frameWidth();
    // Item 0 is the row of controls; put anything else first in the layout and this height is
    // wrong.
    QSize wanted = view_->size() + QSize(frames, frames)
        + QSize(margins.left() + margins.right(), margins.top() + margins.bottom())
        + QSize(0, layout()->itemAt(0)->sizeHint().height() + layout()->spacing());
    wanted = wanted.expandedTo(minimumSizeHint());
    const QScreen *shown = owner ? owner->screen() : screen();
    // At most nine tenths of the free area: 1920 by 1040 allows 1728 by 936.
    if (shown)
        wanted = wanted.boundedTo(shown->availableGeometry().size() * 9 / 10);
    resize(wanted);
    if (!owner || !shown)
        return;
    const QRect screenArea = shown->availableGeometry();
    QRect at(owner->frameGeometry().topRight() + QPoint(kSideGap, 0), size());
    // Near the edge the window slides back, over the owner if need be: 600 wide from x 1500 would
    // end at 2099, so with a screen ending at 1919 it starts at 1320.
    at.moveRight(std::min(at.right(), screenArea.right()));
    at.moveBottom(std::min(at.bottom(), screenArea.bottom()));
    move(at.topLeft());
}

MatrixPicture MatrixWindow::picture() const
{
    // Points into this window's own matrices, so the result must not outlive the window.
    return MatrixPicture { &hopMatrix_, &detourMatrix_, showsDetours() };
}

bool MatrixWindow::showsDetours() const { return detours_->isChecked(); }

// Repaints through the box's toggled signal, which stays silent if the state is unchanged.
void MatrixWindow::setShowDetours(bool detours) { detours_->setChecked(detours); }

void MatrixWindow::showPicture()
{
    // Painted once for each colouring, sharp on a screen with more pixels than the picture.
    view_->setPixmap(QPixmap::fromImage(MatrixImage(picture(), devicePixelRatioF())));
    // In logical pixels whatever the screen's ratio, so a position in the label is a position in
    // the picture, as PairAt expects.
    view_->setFixedSize(MatrixPictureSize(hopMatrix_.Count));
}

bool MatrixWindow::savePicture(const QString &path)
{
    QString error;
    if (SaveMatrixPicture(path, picture(), error))
        return true;
    ReportError(error);
    return false;
}

void MatrixWindow::savePictureAs()
{
    const QString svg = text(texts::kSvgFilter);
    const QString png = text(texts::kPngFilter);
    QString chosen;
    QString path = QFileDialog::getSaveFileName(
        this, text(texts::kSavePicture), QString(), svg + QStringLiteral(";;") + png, &chosen);
    if (path.isEmpty())
        return;
    // A typed extension wins over the chosen filter; "netz" with the PNG filter becomes
    // "netz.png".
    if (QFileInfo(path).suffix().isEmpty())
        path += chosen == png ? QStringLiteral(".png") : QStringLiteral(".svg");
    savePicture(path);
}

QString MatrixWindow::pairText(int32_t start, int32_t target) const
{
    // Tested before the hops, where 0 stands for a pair without a route.
    if (start == target)
        return {};
    const int32_t found = hopMatrix_.At(start, target);
    QString line;
    if (found == 0)
        line = text(texts::kNoRoute).arg(start).arg(target);
    else if (showsDetours())
        line = text(kPairDetour).arg(start).arg(target).arg(hops(detourMatrix_.At(start, target)));
    else
        line = text(kPairRoute).arg(start).arg(target).arg(hops(found));
    // The double click has no other sign on the screen, as on the table's hop counts.
    return line + QLatin1Char('\n') + text(texts::kWatchHint);
}

bool MatrixWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_ && event->type() == QEvent::ToolTip) {
        showPairTip(static_cast<QHelpEvent *>(event));
        return true;
    }
    if (watched == view_ && event->type() == QEvent::MouseButtonDblClick) {
        requestSearch(static_cast<QMouseEvent *>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MatrixWindow::showPairTip(QHelpEvent *event)
{
    // The position is relative to the label, which moves as a whole when scrolled, so no scroll
    // offset is added.
    const auto pair = PairAt(event->pos(), picture());
    const QString tip = pair ? pairText(pair->first, pair->second) : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // Kept while the pointer stays on the square, and asked for again on the next.
    QToolTip::showText(
        event->globalPos(), tip, view_, PairRect(hopMatrix_.Count, pair->first, pair->second));
}

void MatrixWindow::requestSearch(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto pair = PairAt(event->position().toPoint(), picture());
    // Pairs without a route pass, since their search can be watched as well.
    if (!pair || pair->first == pair->second)
        return;
    emit searchRequested(pair->first, pair->second);
}

} // namespace ui
