#include "ui/help_window.h"

#include "ui/texts.h"

#include <QBoxLayout>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>

namespace ui {

namespace {

    constexpr QSize kHelpSize(470, 560);
    constexpr int kSideGap = 8;

} // namespace

HelpWindow::HelpWindow(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName("HelpWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    if (owner)
        setFont(owner->font()); // a window of its own does not take its owner's font
    setWindowTitle(text(texts::kHelpTitle));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("HelpText");
    browser_->setOpenExternalLinks(false);
    browser_->setSource(QUrl(text(texts::kHelpPage)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(kHelpSize);
    if (!owner)
        return;
    // Beside the main window, as the watch window opens, but inside the screen where the
    // screen is too narrow for both.
    QRect at(owner->frameGeometry().topRight() + QPoint(kSideGap, 0), size());
    if (const QScreen *screen = owner->screen())
        at.moveRight(std::min(at.right(), screen->availableGeometry().right()));
    move(at.topLeft());
}

} // namespace ui
