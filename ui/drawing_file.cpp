#include "ui/drawing_file.h"

#include "network/node_link_writer.h"
#include "ui/file_messages.h"
#include "ui/texts.h"

#include <QFile>
#include <QSaveFile>

#include <exception>
#include <sstream>
#include <string>

namespace ui {

std::optional<Drawing> ReadDrawing(const QString &path, int32_t cellCount, QString &error)
{
    network::NodeLinkLimits limits;
    limits.ReadCells = true;
    network::NodeLinkResult result
        = network::ReadNodeLinkPath(QFile::encodeName(path).toStdString(), limits);
    if (!result.Error.empty()) {
        error = ProblemText(result.Problem);
        return std::nullopt;
    }
    if (result.Cells && static_cast<int64_t>(result.Cells->size()) != cellCount) {
        error
            = text(texts::kCellsForAnotherPanel).arg(path).arg(result.Cells->size()).arg(cellCount);
        return std::nullopt;
    }
    return Drawing { std::move(result.Nodes), std::move(result.Cells) };
}

bool WriteDrawing(const QString &path, const graph::NodeList &nodes,
    const network::CellValues &cells, QString &error)
{
    std::ostringstream text;
    try {
        network::WriteNodeLink(text, nodes, &cells);
    } catch (const std::exception &refused) {
        error = ui::text(texts::kCannotSave).arg(path, QString::fromUtf8(refused.what()));
        return false;
    }
    const std::string bytes = text.str();
    // Qt keeps small writes in a buffer, and a failure of the buffer's last write does not stop
    // the commit: the bytes are flushed and checked first, so that a full disk leaves the old
    // file in place and says so.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(bytes.data(), static_cast<qint64>(bytes.size()))
            != static_cast<qint64>(bytes.size())
        || !file.flush() || !file.commit()) {
        error = ui::text(texts::kCannotSave).arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace ui
