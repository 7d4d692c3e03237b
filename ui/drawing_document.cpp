#include "ui/drawing_document.h"

#include "ui/cell_grid.h"
#include "ui/texts.h"
#include "ui/unsaved_drawing.h"
#include "ui/velmora_application.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <set>
#include <utility>
#include <variant>

namespace ui {

DrawingDocument::DrawingDocument(
    QWidget &window, const graph::NodeList &nodes, const CellGrid &cells, const QWidget &panel)
    : window_(window)
    , nodes_(nodes)
    , cells_(cells)
    , panel_(panel)
{ }

std::optional<Drawing> DrawingDocument::read(const QString &path) const
{
    QString error;
    std::optional<Drawing> drawing
        = ReadDrawing(path, static_cast<int32_t>(cells_.cells().size()), panel_.size(), error);
    if (!drawing)
        ReportError(error);
    return drawing;
}

void DrawingDocument::opened(const QString &path, std::vector<network::NodeId> ids, bool fitted)
{
    ids_ = std::move(ids);
    setFile(path);
    // The file's own centres are not on the panel: the drawing differs from it until saved.
    if (fitted) {
        window_.setWindowModified(true);
        ReportNotice(text(texts::kFittedToPanel));
    }
}

bool DrawingDocument::save(const QString &path)
{
    QString error;
    if (!WriteDrawing(path, nodes_, cells_.values(), nodeIds(), error)) {
        ReportError(error);
        return false;
    }
    setFile(path);
    return true;
}

bool DrawingDocument::maySetAside()
{
    if (file_.isEmpty() || !changed())
        return true;
    QMessageBox box(QMessageBox::Question, text(texts::kFormCaption),
        text(texts::kSaveChanges).arg(QFileInfo(file_).fileName()), QMessageBox::NoButton,
        &window_);
    QPushButton *save = box.addButton(text(texts::kSave), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(text(texts::kDiscard), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(text(texts::kCancel), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return this->save(file_);
    return box.clickedButton() == discard;
}

void DrawingDocument::keepUnsaved() const
{
    if (file_.isEmpty() && !nodes_.empty())
        KeepUnsavedDrawing(nodes_, cells_.values(), nodeIds());
}

void DrawingDocument::cleared()
{
    setFile(QString());
    ids_.clear();
}

void DrawingDocument::setFile(const QString &path)
{
    file_ = path;
    window_.setWindowTitle(path.isEmpty()
            ? text(texts::kFormCaption)
            : text(texts::kFileCaption).arg(QFileInfo(path).fileName()));
    window_.setWindowModified(false);
}

void DrawingDocument::noteChanged() { window_.setWindowModified(!file_.isEmpty()); }

bool DrawingDocument::changed() const { return window_.isWindowModified(); }

std::vector<network::NodeId> DrawingDocument::nodeIds() const
{
    // A node placed here takes its number as its id, or the next integer no node has: the ids
    // of a file stay as they were, and those of a drawing begun here are its numbers.
    std::vector<network::NodeId> ids(ids_.begin(),
        ids_.begin() + static_cast<std::ptrdiff_t>(std::min(ids_.size(), nodes_.size())));
    std::set<int64_t> taken;
    for (const network::NodeId &id : ids) {
        if (const auto *number = std::get_if<int64_t>(&id))
            taken.insert(*number);
    }
    for (auto next = static_cast<int64_t>(ids.size()); ids.size() < nodes_.size(); ++next) {
        if (taken.insert(next).second)
            ids.emplace_back(next);
    }
    return ids;
}

} // namespace ui
