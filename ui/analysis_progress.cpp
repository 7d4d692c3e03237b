/*
 * Builds the hop matrix on another thread while the caller waits, first blocked and then, if the
 * work outlasts the delay, in a modal dialog. Both sides share one progress object: the searches
 * get it through their options, and the dialog reads its count and sets its cancel flag. The
 * dialog closes itself only after the future is ready, and get() then delivers the matrix or
 * rethrows what the searches threw.
 */
#include "ui/analysis_progress.h"

#include "graph/route_search.h"
#include "ui/texts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <future>
#include <thread>

namespace ui {

namespace {

    constexpr int kPollMs = 50;

    QString clock(qint64 ms)
    {
        // Part seconds are dropped and minutes run on past 59: 125000 ms gives 2:05, and 3725000
        // ms gives 62:05.
        const qint64 seconds = ms / 1000;
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0'));
    }

} // namespace

std::optional<graph::HopMatrix> BuildHopMatrixWithProgress(
    const graph::NodeList &nodes, const AnalysisSettings &settings, QWidget *window)
{
    const auto count = static_cast<int32_t>(nodes.size());
    // A network of fewer than two nodes has no searches to make.
    if (count < 2)
        return graph::HopMatrix {};
    const graph::RouteSearch network(nodes);
    graph::HopMatrixProgress progress;
    graph::HopMatrixOptions options;
    // hardware_concurrency() may return 0 when the number is not known, hence the floor of one.
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // More threads than targets would have nothing to do.
    options.Jobs = std::min(settings.Jobs > 0 ? settings.Jobs : cores, count);
    options.Progress = &progress;
    options.BeforeTarget = settings.BeforeTarget;
    QElapsedTimer started;
    started.start();
    // The lambda uses network and options by reference. They outlive it because a future from
    // std::async waits in its destructor, and searches, declared after them, is destroyed first.
    std::future<graph::HopMatrix> searches
        = std::async(std::launch::async, [&] { return graph::BuildHopMatrix(network, options); });

    if (searches.wait_for(settings.ProgressDelay) != std::future_status::ready) {
        AnalysisProgressDialog dialog(
            progress, count, started,
            [&] { return searches.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            window);
        dialog.exec();
    }
    try {
        graph::HopMatrix matrix = searches.get();
        // Cancelled just as the last search ended: cancelled all the same.
        if (progress.CancelRequested)
            return std::nullopt;
        return matrix;
    } catch (const graph::AnalysisCancelled &) {
        return std::nullopt;
    }
}

AnalysisProgressDialog::AnalysisProgressDialog(graph::HopMatrixProgress &progress, int32_t targets,
    QElapsedTimer started, std::function<bool()> finished, QWidget *window)
    : QDialog(window)
    , progress_(progress)
    , targets_(targets)
    , finished_(std::move(finished))
    , elapsed_(started)
{
    setWindowTitle(window ? window->windowTitle() : QString());
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(text(texts::kAnalysisRunning)));
    bar_ = new QProgressBar;
    bar_->setRange(0, targets);
    bar_->setValue(0);
    layout->addWidget(bar_);
    done_ = new QLabel;
    layout->addWidget(done_);
    left_ = new QLabel(text(texts::kTimeLeftUnknown));
    layout->addWidget(left_);
    cancel_ = new QPushButton(text(texts::kCancel));
    connect(cancel_, &QPushButton::clicked, this, &AnalysisProgressDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    setMinimumWidth(300);

    connect(&poll_, &QTimer::timeout, this, &AnalysisProgressDialog::poll);
    poll_.start(kPollMs);
    // Fills in the labels at once, without waiting for the first tick.
    poll();
}

// QDialog::reject() is not called, so exec() goes on until poll() sees that the searches have
// ended.
void AnalysisProgressDialog::reject()
{
    // The searches stop at their next target; the dialog closes once they have.
    progress_.CancelRequested = true;
    cancel_->setEnabled(false);
    left_->setText(text(texts::kCancelling));
    poll();
}

void AnalysisProgressDialog::poll()
{
    if (finished_()) {
        poll_.stop();
        // Closed on the next turn of the event loop, so that a dialog that finishes as it opens
        // still leaves exec() behind it.
        QTimer::singleShot(0, this, [this] { done(cancelRequested() ? Rejected : Accepted); });
        return;
    }
    const int32_t done = std::min(progress_.TargetsDone.load(), targets_);
    bar_->setValue(done);
    done_->setText(text(texts::kTargetsDone).arg(done).arg(targets_));
    // The targets left are taken to need the average time so far: 20 of 100 done in 5000 ms gives
    // 5000 * 80 / 20 = 20000 ms, shown as 0:20. With none done there is nothing to divide by, and
    // after a cancel the label keeps its cancelling text.
    if (!cancelRequested() && done > 0)
        left_->setText(
            text(texts::kTimeLeft).arg(clock(elapsed_.elapsed() * (targets_ - done) / done)));
}

} // namespace ui
