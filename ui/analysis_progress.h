#pragma once

// The searches of an analysis run on worker threads, one per core. For as long as an analysis
// that ends quickly would take, the window waits for them as it always has, handling nothing;
// after that a modal dialog shows how far they have got and offers to cancel, and the window
// repaints meanwhile. Nothing of the network is read by the workers after they begin: each
// takes a copy of a snapshot made before.

#include "graph/hop_matrix.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {

struct AnalysisSettings
{
    int Jobs = 0; // threads for the searches; 0: one per core
    // How long an analysis runs before the dialog appears; the tests shorten it.
    std::chrono::milliseconds ProgressDelay { 500 };
    // Given to the searches' threads, to be called before each target (graph::HopMatrixOptions).
    std::function<void(int32_t target)> BeforeTarget;
};

// The hop counts of nodes, or nothing when the user cancelled. A failure of the searches is
// passed on as it is.
std::optional<graph::HopMatrix> BuildHopMatrixWithProgress(
    const graph::NodeList &nodes, const AnalysisSettings &settings, QWidget *window);

class AnalysisProgressDialog : public QDialog
{
    Q_OBJECT

public:
    // Shows progress of an analysis of targets targets, begun when started was started, until
    // finished() says it has ended.
    AnalysisProgressDialog(graph::HopMatrixProgress &progress, int32_t targets,
        QElapsedTimer started, std::function<bool()> finished, QWidget *window);

    bool cancelRequested() const { return progress_.CancelRequested.load(); }
    QPushButton *cancelButton() const { return cancel_; }
    QProgressBar *progressBar() const { return bar_; }

    // Escape and the window's close box cancel, as the button does.
    void reject() override;

private:
    void poll();

    graph::HopMatrixProgress &progress_;
    const int32_t targets_;
    const std::function<bool()> finished_;
    QLabel *done_ = nullptr;
    QLabel *left_ = nullptr;
    QProgressBar *bar_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QTimer poll_;
    QElapsedTimer elapsed_;
};

} // namespace ui
