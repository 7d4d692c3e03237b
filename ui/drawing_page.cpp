#include "ui/drawing_page.h"

#include "report/web_page.h"
#include "report/web_page_file.h"
#include "ui/drawing_picture.h"
#include "ui/texts.h"

#include <QCoreApplication>
#include <QFile>

#include <exception>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace ui {

namespace {

    // The page with the network in it; nothing, with error set, when it cannot be read or is
    // not Velmora's page.
    std::optional<std::string> pageWith(
        const QString &pagePath, const std::string &network, QString &error)
    {
        QFile page(pagePath);
        QByteArray original;
        if (page.open(QIODevice::ReadOnly))
            original = page.readAll();
        if (!page.isOpen() || page.error() != QFileDevice::NoError) {
            error = text(texts::kWebPageUnreadable).arg(pagePath, page.errorString());
            return std::nullopt;
        }
        std::optional<std::string> copy = report::EmbedNetwork(
            std::string_view(original.constData(), static_cast<size_t>(original.size())), network);
        if (!copy)
            error = text(texts::kNotAWebPage).arg(pagePath);
        return copy;
    }

} // namespace

QString WebPagePath()
{
    const std::string programDirectory
        = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    return QFile::decodeName(report::WebPagePath(programDirectory).c_str());
}

bool WriteDrawingPage(const QString &path, const QString &pagePath, const graph::NodeList &nodes,
    const network::CellValues &cells, const std::vector<network::NodeId> &ids, QString &error)
{
    std::ostringstream network;
    try {
        network::WriteNetwork(network, network::NetworkFormat::NodeLink, nodes, &cells, &ids);
    } catch (const std::exception &refused) {
        error = text(texts::kCannotSave).arg(path, QString::fromUtf8(refused.what()));
        return false;
    }
    const std::optional<std::string> copy = pageWith(pagePath, network.str(), error);
    if (!copy)
        return false;
    // Written as every save of the window is: a full disk leaves the old file in place and says
    // so, a device or a pipe is written into, a link planted in a shared folder is not followed.
    return SaveWhole(path, *copy, error);
}

} // namespace ui
