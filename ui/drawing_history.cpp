/*
 * Builds the undo steps, which change the drawing through DrawingEditor alone. Steps derived from
 * DoneStep describe a change already made and let the redo of the push pass; Replaced, Cleared and
 * Fitted make their change in that first redo. The functions at the end return a bare pointer for
 * the stack to own once pushed. Steps refer to the editor and to node positions, so the editor
 * must outlive them and they hold only when run in the stack's order.
 */
#include "ui/drawing_history.h"

#include "ui/texts.h"

#include <QUndoCommand>

#include <utility>

namespace ui {

namespace {

    // A step the gesture has done already: the first redo, which pushing it makes, does nothing.
    class DoneStep : public QUndoCommand
    {
    public:
        explicit DoneStep(DrawingEditor &editor, const QString &text)
            : editor_(editor)
        {
            setText(text);
        }

        void redo() final
        {
            // The exchange returns true once, for the push; a redo after an undo finds false and
            // goes on to apply.
            if (std::exchange(done_, false))
                return;
            apply(true);
            editor_.drawn();
        }
        void undo() final
        {
            apply(false);
            editor_.drawn();
        }

    protected:
        // Makes the change when forward is true and takes it back otherwise. Overrides leave drawn
        // to the callers above, so the links are drawn once per step.
        virtual void apply(bool forward) = 0;

        DrawingEditor &editor_;

    private:
        bool done_ = true;
    };

    // Undo needs no node number: later steps have been undone by then, so the placed node is the
    // last one again. The number serves the step's text alone.
    class Placed : public DoneStep
    {
    public:
        Placed(DrawingEditor &editor, int32_t node, QPoint centre)
            : DoneStep(editor, ui::text(texts::kPlaceStep).arg(node))
            , centre_(centre)
        { }

    private:
        void apply(bool forward) override
        {
            if (forward)
                editor_.placeNode(centre_);
            else
                editor_.removeLastNode();
        }

        QPoint centre_;
    };

    class Moved : public DoneStep
    {
    public:
        Moved(DrawingEditor &editor, int32_t node, QPoint from, QPoint to)
            : DoneStep(editor, ui::text(texts::kMoveStep).arg(node))
            , node_(node)
            , from_(from)
            , to_(to)
        { }

    private:
        void apply(bool forward) override { editor_.moveNode(node_, forward ? to_ : from_); }

        int32_t node_;
        QPoint from_, to_;
    };

    // Keeps both nodes' whole link lists, the source's at index 0 and the target's at 1, because
    // taking out or appending a single link could lose the order.
    class Joined : public DoneStep
    {
    public:
        Joined(DrawingEditor &editor, int32_t source, int32_t target,
            std::vector<int32_t> sourceBefore, std::vector<int32_t> targetBefore,
            std::vector<int32_t> sourceAfter, std::vector<int32_t> targetAfter)
            : DoneStep(editor, ui::text(texts::kJoinStep).arg(source).arg(target))
            , source_(source)
            , target_(target)
            , before_ { std::move(sourceBefore), std::move(targetBefore) }
            , after_ { std::move(sourceAfter), std::move(targetAfter) }
        { }

    private:
        void apply(bool forward) override
        {
            const auto &links = forward ? after_ : before_;
            editor_.setLinks(source_, links[0]);
            editor_.setLinks(target_, links[1]);
        }

        int32_t source_, target_;
        std::vector<int32_t> before_[2], after_[2];
    };

    // Qt offers two steps for merging only when their ids match and are not -1. The cast in
    // mergeWith relies on this, so no other step class may use this id.
    constexpr int kPaintId = 1;

    class Painted : public DoneStep
    {
    public:
        Painted(DrawingEditor &editor, int32_t stroke, PaintedCell cell)
            : DoneStep(editor, ui::text(texts::kPaintStep))
            , stroke_(stroke)
            , cells_ { cell }
        { }

        int id() const override { return kPaintId; }

        // The cells of one stroke are one step; a cell painted twice keeps its first Before.
        bool mergeWith(const QUndoCommand *other) override
        {
            const auto *painted = static_cast<const Painted *>(other);
            if (painted->stroke_ != stroke_)
                return false;
            // Appended in the order painted, which apply depends on in both directions.
            cells_.insert(cells_.end(), painted->cells_.begin(), painted->cells_.end());
            return true;
        }

    private:
        void apply(bool forward) override
        {
            if (forward) {
                for (const PaintedCell &cell : cells_)
                    editor_.setCell(cell.Cell, cell.After);
            } else {
                // Backwards, so that the oldest Before is set last: for a cell painted from 2 to 5
                // and then from 5 to 8, undo sets 5 and then 2. Going forwards would leave it at
                // 5.
                for (auto it = cells_.rbegin(); it != cells_.rend(); ++it)
                    editor_.setCell(it->Cell, it->Before);
            }
        }

        int32_t stroke_;
        std::vector<PaintedCell> cells_;
    };

    // Holds both drawings whole and lends them to showDrawing by const reference, so they remain
    // for any number of undos and redos.
    class Replaced : public QUndoCommand
    {
    public:
        Replaced(
            DrawingEditor &editor, const QString &text, DrawingState before, DrawingState after)
            : editor_(editor)
            , before_(std::move(before))
            , after_(std::move(after))
        {
            setText(text);
        }

        void redo() override { editor_.showDrawing(after_); }
        void undo() override { editor_.showDrawing(before_); }

    private:
        DrawingEditor &editor_;
        DrawingState before_, after_;
    };

    // Owns the drawing only between a redo and the next undo. Undo moves taken_ out and leaves
    // nothing of use in it, until the next redo fills it again.
    class Cleared : public QUndoCommand
    {
    public:
        explicit Cleared(DrawingEditor &editor)
            : editor_(editor)
        {
            setText(ui::text(texts::kClearStep));
        }

        void redo() override { taken_ = editor_.takeDrawing(); }
        void undo() override { editor_.giveBackDrawing(std::move(taken_)); }

    private:
        DrawingEditor &editor_;
        ClearedDrawing taken_;
    };

    // The index in each list is the node's position, so both need one centre per node, in the
    // nodes' order.
    class Fitted : public QUndoCommand
    {
    public:
        Fitted(DrawingEditor &editor, std::vector<QPoint> from, std::vector<QPoint> to)
            : editor_(editor)
            , from_(std::move(from))
            , to_(std::move(to))
        {
            setText(ui::text(texts::kFitNodes));
        }

        void redo() override { move(to_); }
        void undo() override { move(from_); }

    private:
        void move(const std::vector<QPoint> &centres)
        {
            for (size_t n = 0; n < centres.size(); ++n)
                editor_.moveNode(static_cast<int32_t>(n), centres[n]);
            // Called after the loop, so the links are drawn once and not for every node moved.
            editor_.drawn();
        }

        DrawingEditor &editor_;
        std::vector<QPoint> from_, to_;
    };

} // namespace

QUndoCommand *PlacedStep(DrawingEditor &editor, int32_t node, QPoint centre)
{
    return new Placed(editor, node, centre);
}

QUndoCommand *MovedStep(DrawingEditor &editor, int32_t node, QPoint from, QPoint to)
{
    return new Moved(editor, node, from, to);
}

QUndoCommand *JoinedStep(DrawingEditor &editor, int32_t source, int32_t target,
    std::vector<int32_t> sourceBefore, std::vector<int32_t> targetBefore,
    std::vector<int32_t> sourceAfter, std::vector<int32_t> targetAfter)
{
    // The four lists share one type, so a changed order would compile and undo to the wrong links.
    return new Joined(editor, source, target, std::move(sourceBefore), std::move(targetBefore),
        std::move(sourceAfter), std::move(targetAfter));
}

QUndoCommand *PaintedStep(DrawingEditor &editor, int32_t stroke, PaintedCell cell)
{
    // Each stroke needs a number of its own: two strokes in a row with the same number could merge
    // and be undone together.
    return new Painted(editor, stroke, cell);
}

QUndoCommand *ReplacedStep(
    DrawingEditor &editor, const QString &text, DrawingState before, DrawingState after)
{
    return new Replaced(editor, text, std::move(before), std::move(after));
}

QUndoCommand *ClearedStep(DrawingEditor &editor) { return new Cleared(editor); }

QUndoCommand *FittedStep(DrawingEditor &editor, std::vector<QPoint> from, std::vector<QPoint> to)
{
    return new Fitted(editor, std::move(from), std::move(to));
}

} // namespace ui
