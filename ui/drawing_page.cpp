#include "ui/drawing_page.h"

#include "report/web_page.h"
#include "report/web_page_file.h"
#include "ui/texts.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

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
    // Flushed and checked before the commit, as a drawing is, so that a full disk leaves the old
    // file in place and says so.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(copy->data(), static_cast<qint64>(copy->size()))
            != static_cast<qint64>(copy->size())
        || !file.flush() || !file.commit()) {
        error = text(texts::kCannotSave).arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace ui
