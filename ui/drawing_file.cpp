#include "ui/drawing_file.h"

#include "ui/file_messages.h"
#include "ui/texts.h"

#include <QFile>
#include <QSaveFile>

#include <exception>
#include <sstream>
#include <string>

namespace ui {

std::optional<Drawing> ReadDrawing(
    const QString &path, int32_t cellCount, QSize panelSize, QString &error)
{
    network::NetworkReadOptions options;
    options.Limits.ReadCells = true;
    options.Centres = network::CentreRule::IntegersOrFractions;
    options.MissingCentres = true;
    network::PanelNetworkResult result = network::ReadNetworkForPanel(
        QFile::encodeName(path).toStdString(), options, panelSize.width(), panelSize.height());
    if (!result.Read.Error.empty()) {
        error = ProblemText(result.Read.Problem);
        return std::nullopt;
    }
    network::NetworkFile &read = result.Read.Network;
    if (read.Cells && static_cast<int64_t>(read.Cells->size()) != cellCount) {
        error = text(texts::kCellsForAnotherPanel).arg(path).arg(read.Cells->size()).arg(cellCount);
        return std::nullopt;
    }
    return Drawing { std::move(result.Nodes), std::move(read.Ids), std::move(read.Cells),
        result.Fitted, result.LaidOut, result.Outside, result.Read.DirectedEdges };
}

bool WriteDrawing(const QString &path, const graph::NodeList &nodes,
    const network::CellValues &cells, const std::vector<network::NodeId> &ids, QString &error)
{
    std::ostringstream text;
    try {
        network::WriteNetwork(text, network::FormatOfPath(QFile::encodeName(path).toStdString()),
            nodes, &cells, &ids);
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
