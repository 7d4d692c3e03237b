#include "ui/unsaved_drawing.h"

#include "ui/drawing_file.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <exception>

namespace ui {

QString UnsavedDrawingPath()
{
    // A relative path in the variable is to be ignored, as if it were not set.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/velmora/unsaved.json");
}

bool KeepUnsavedDrawing(const graph::NodeList &nodes, const network::CellValues &cells,
    const std::vector<network::NodeId> &ids)
{
    const QString path = UnsavedDrawingPath();
    QString error;
    try {
        if (!QDir().mkpath(QFileInfo(path).path()))
            error = QStringLiteral("cannot create the folder of %1").arg(path);
        else if (WriteDrawing(path, nodes, cells, ids, error))
            return true;
    } catch (const std::exception &failure) {
        error = QStringLiteral("cannot save %1: %2").arg(path, QString::fromUtf8(failure.what()));
    }
    qWarning().noquote() << "velmora: the unsaved drawing is not kept:" << error;
    return false;
}

} // namespace ui
