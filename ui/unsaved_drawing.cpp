#include "ui/unsaved_drawing.h"

#include "ui/drawing_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace ui {

namespace {

    QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

    // The folder, and each one missing above it, made for the user alone, as the state folders
    // are meant to be; one that others may write is refused, since they could put a link there
    // in the kept file's place and have it written over another. Empty when it can be used,
    // else why not.
    QString privateFolder(const QString &folder)
    {
        const QByteArray path = QFile::encodeName(folder);
        for (qsizetype slash = path.indexOf('/', 1); slash != -1;
             slash = path.indexOf('/', slash + 1))
            mkdir(path.left(slash).constData(), 0700);
        if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
            return QStringLiteral("cannot create the folder %1: %2").arg(folder, systemReason());
        struct stat status;
        if (stat(path.constData(), &status) != 0)
            return QStringLiteral("cannot create the folder %1: %2").arg(folder, systemReason());
        if (!S_ISDIR(status.st_mode))
            return QStringLiteral("cannot create the folder %1: %2")
                .arg(folder, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
        if (status.st_uid != geteuid())
            return QStringLiteral("the folder %1 belongs to someone else").arg(folder);
        if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
            return QStringLiteral("the folder %1 may be written by others").arg(folder);
        return {};
    }

} // namespace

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
        error = privateFolder(QFileInfo(path).path());
        if (error.isEmpty() && WriteDrawing(path, nodes, cells, ids, error))
            return true;
    } catch (const std::exception &failure) {
        error = QStringLiteral("cannot save %1: %2").arg(path, QString::fromUtf8(failure.what()));
    }
    qWarning().noquote() << "velmora: the unsaved drawing is not kept:" << error;
    return false;
}

} // namespace ui
