/*
 * Runs the window's export and help commands. The two save commands ask for a path, add an
 * extension where there is none, write the file and pass a failure to ReportError(); a cancelled
 * dialog ends them silently. The drawing is held by reference, not copied, so the panel, nodes,
 * cells and document must outlive their use here.
 */
#include "ui/window_commands.h"

#include "ui/cell_grid.h"
#include "ui/drawing_document.h"
#include "ui/drawing_page.h"
#include "ui/drawing_picture.h"
#include "ui/help_window.h"
#include "ui/texts.h"
#include "ui/velmora_application.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

namespace ui {

WindowCommands::WindowCommands(QWidget &window, const QWidget &panel, const graph::NodeList &nodes,
    const CellGrid &cells, const DrawingDocument &document)
    : QObject(&window)
    , window_(window)
    , panel_(panel)
    , nodes_(nodes)
    , cells_(cells)
    , document_(document)
{ }

void WindowCommands::savePictureDialog()
{
    // Taken before the dialog opens, which takes the pointer and with it the route under it.
    const DrawingPicture picture = TakeDrawingPicture(panel_);
    // The dialog writes the chosen filter here; anything but the PNG text leads to .svg.
    QString filter;
    const QString svg = text(texts::kSvgFilter);
    const QString png = text(texts::kPngFilter);
    QString path = QFileDialog::getSaveFileName(
        &window_, text(texts::kSavePicture), QString(), svg + QStringLiteral(";;") + png, &filter);
    if (path.isEmpty())
        return;
    // The chosen filter's extension, where the name has none of its own.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == png ? QStringLiteral(".png") : QStringLiteral(".svg");
    QString error;
    if (!picture.save(path, 0, error))
        ReportError(error);
}

void WindowCommands::saveWebPageDialog()
{
    QString path = QFileDialog::getSaveFileName(
        &window_, text(texts::kSaveWebPage), QString(), text(texts::kWebPageFilter));
    if (path.isEmpty())
        return;
    // Whatever follows the last dot counts as a suffix: "net" becomes "net.html", but "net.v2"
    // stays as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".html");
    QString error;
    // Unlike the picture, the nodes and cells are read only now, after the dialog has closed.
    if (!WriteDrawingPage(path, WebPagePath(), nodes_, cells_.values(), document_.nodeIds(), error))
        ReportError(error);
}

void WindowCommands::showHelp()
{
    // The QPointer turns null by itself when the help window is deleted, so a new one is then made
    // instead of a dead one being used.
    if (!help_)
        help_ = new HelpWindow(&window_);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void WindowCommands::closeHelp()
{
    // Does nothing when the help was never opened.
    if (help_)
        help_->close();
}

} // namespace ui
