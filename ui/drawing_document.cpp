/*
 * Ties the drawing on the panel to its file and its undo history. The mark is worked out from
 * file_ and history_ and kept as the window's modified flag, which changed reads back. A file
 * comes in by read, which alters nothing here, and then by opened, which takes over its ids and
 * starts a new history. Both save and keepUnsaved write the live nodes and cells with the ids that
 * nodeIds completes.
 */
#include "ui/drawing_document.h"

#include "ui/cell_grid.h"
#include "ui/drawing_history.h"
#include "ui/texts.h"
#include "ui/unsaved_drawing.h"
#include "ui/velmora_application.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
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
{
    // Qt accepts a limit only while the stack is empty, so it is set before a step can be pushed.
    history_.setUndoLimit(kHistoryLimit);
    QObject::connect(&history_, &QUndoStack::cleanChanged, &history_, [this] { showMark(); });
}

std::optional<Drawing> DrawingDocument::read(const QString &path) const
{
    QString error;
    std::optional<Drawing> drawing
        = ReadDrawing(path, static_cast<int32_t>(cells_.cells().size()), panel_.size(), error);
    if (!drawing)
        ReportError(error);
    return drawing;
}

void DrawingDocument::opened(
    const QString &path, std::vector<network::NodeId> ids, const Drawing &read)
{
    ids_ = std::move(ids);
    setFile(path);
    QStringList notices;
    // The file's own centres are not on the panel: the drawing differs from it until saved.
    beginHistory(!read.Fitted && !read.LaidOut);
    if (read.Fitted)
        notices << text(texts::kFittedToPanel);
    if (read.LaidOut)
        notices << text(texts::kLaidOut);
    const int64_t directedEdges = read.DirectedEdges;
    // The links are the file's edges, only without their direction, so the drawing is the file's.
    if (directedEdges > 0)
        notices << text(directedEdges == 1 ? texts::kOneDirectedEdge : texts::kDirectedEdges)
                       .arg(directedEdges);
    if (!notices.isEmpty())
        ReportNotice(notices.join(u'\n'));
}

bool DrawingDocument::offerFit(int64_t outside) const
{
    const QString said
        = (outside == 1 ? text(texts::kOneNodeOutside) : text(texts::kNodesOutside).arg(outside));
    return AskUser(said, text(texts::kFitNodes), text(texts::kLeaveNodes));
}

// Works on a copy that holds the centres alone, so the nodes stay where they are until a step
// moves them.
std::vector<QPoint> DrawingDocument::fittedCentres() const
{
    network::NetworkFile centres;
    for (const auto &node : nodes_) {
        centres.X.push_back(node->CentreX);
        centres.Y.push_back(node->CentreY);
    }
    network::FitCentres(centres, panel_.width(), panel_.height());
    std::vector<QPoint> fitted;
    for (size_t i = 0; i < centres.X.size(); ++i)
        fitted.emplace_back(static_cast<int>(centres.X[i]), static_cast<int>(centres.Y[i]));
    return fitted;
}

// A failed write changes neither the file nor the clean state. On a first save after three steps
// from a clean start, setFile shows the mark, since step 0 still counts as saved; setClean then
// makes it step 3, and its signal takes the mark off.
bool DrawingDocument::save(const QString &path)
{
    QString error;
    if (!WriteDrawing(path, nodes_, cells_.values(), nodeIds(), error)) {
        ReportError(error);
        return false;
    }
    setFile(path);
    history_.setClean();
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
    // Escape or closing the box counts as Cancel, so the drawing stays.
    box.setEscapeButton(cancel);
    box.exec();
    // The save's own result is the answer: after a failed write the drawing must not go.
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
    showMark();
}

// The stack owns the step from here and calls its redo at once. It may delete the step when
// merging it into the one before, so the caller must not use the pointer afterwards.
void DrawingDocument::record(QUndoCommand *step) { history_.push(step); }

void DrawingDocument::beginHistory(bool clean)
{
    history_.clear();
    // clear leaves the stack clean; resetClean then leaves no position that counts as saved, so no
    // undo can take the mark off before a save does.
    if (!clean)
        history_.resetClean();
    showMark();
}

// Leaves the history alone, as a step may be calling. In the undo of step 6 with the save at step
// 5, the index has not moved yet, so setFile still shows the mark; cleanChanged takes it off
// afterwards.
void DrawingDocument::restore(const QString &path, std::vector<network::NodeId> ids)
{
    ids_ = std::move(ids);
    setFile(path);
}

void DrawingDocument::showMark()
{
    window_.setWindowModified(!file_.isEmpty() && !history_.isClean());
}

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
    // With the ids 3, "Berlin" and 0 kept for five nodes, next starts at 3, which is taken, so
    // nodes 3 and 4 get 4 and 5.
    for (auto next = static_cast<int64_t>(ids.size()); ids.size() < nodes_.size(); ++next) {
        if (taken.insert(next).second)
            ids.emplace_back(next);
    }
    return ids;
}

std::vector<QString> DrawingDocument::nodeNames() const
{
    const std::vector<network::NodeId> ids = nodeIds();
    std::vector<QString> names(ids.size());
    for (size_t n = 0; n < ids.size(); ++n) {
        const QString number = QString::number(n);
        const auto *text = std::get_if<std::string>(&ids[n]);
        const QString id
            = text ? QString::fromStdString(*text) : QString::number(std::get<int64_t>(ids[n]));
        // Compared as text, so a string id "3" on node 3 also counts as its number.
        if (id != number)
            names[n] = id;
    }
    return names;
}

} // namespace ui
