/*
 * Turns a file into a checked Drawing and a drawing into a file, with each failure it finds put
 * into error as text. Reading has the centres brought onto the panel first and then checks the
 * cells against the panel's count. Writing builds all the bytes in memory, so a refusal by the
 * network writer comes before path is touched.
 */
#include "ui/drawing_file.h"

#include "ui/drawing_picture.h"
#include "ui/file_messages.h"
#include "ui/texts.h"

#include <QFile>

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
    // A file without cells passes, and Cells stays empty; one with 400 cells for a panel of 900 is
    // refused whole.
    if (read.Cells && static_cast<int64_t>(read.Cells->size()) != cellCount) {
        error = text(texts::kCellsForAnotherPanel).arg(path).arg(read.Cells->size()).arg(cellCount);
        return std::nullopt;
    }
    // Filled by position, so the order must follow Drawing's fields: swapping the two flags would
    // still compile.
    return Drawing { std::move(result.Nodes), std::move(read.Ids), std::move(read.Cells),
        result.Fitted, result.LaidOut, result.Outside, result.Read.DirectedEdges };
}

bool WriteDrawing(const QString &path, const graph::NodeList &nodes,
    const network::CellValues &cells, const std::vector<network::NodeId> &ids, QString &error)
{
    // This local hides the function text, hence ui::text in the handler below.
    std::ostringstream text;
    try {
        network::WriteNetwork(text, network::FormatOfPath(QFile::encodeName(path).toStdString()),
            nodes, &cells, &ids);
    } catch (const std::exception &refused) {
        error = ui::text(texts::kCannotSave).arg(path, QString::fromUtf8(refused.what()));
        return false;
    }
    const std::string bytes = text.str();
    // By the rule every writer follows, rather than QSaveFile's, which puts a regular file in
    // the place of a device or a pipe and follows any link.
    return SaveWhole(path, bytes, error);
}

} // namespace ui
