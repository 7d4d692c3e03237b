#pragma once

// The window's commands that take the drawing elsewhere or explain it: a picture of the panel
// as it is shown (Ctrl+E), the drawing as a web page, and the one help window (F1).

#include "graph/Node.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

class CellGrid;
class DrawingDocument;
class HelpWindow;

class WindowCommands : public QObject
{
    Q_OBJECT

public:
    // The drawing is nodes and cells on panel, with the document's ids; the dialogs and the
    // help belong to window.
    WindowCommands(QWidget &window, const QWidget &panel, const graph::NodeList &nodes,
        const CellGrid &cells, const DrawingDocument &document);

    // Asks for a file and saves the panel as it is shown now, as SVG or PNG.
    void savePictureDialog();
    // Asks for a file and writes the web page with the drawing in it, as "Speichern" writes it.
    void saveWebPageDialog();
    // The one help window, raised where it is already open.
    void showHelp();
    void closeHelp();

private:
    QWidget &window_;
    const QWidget &panel_;
    const graph::NodeList &nodes_;
    const CellGrid &cells_;
    const DrawingDocument &document_;
    QPointer<HelpWindow> help_;
};

} // namespace ui
