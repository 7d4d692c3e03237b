// "fP" on a network that takes a while: the searches on worker threads, the dialog that shows
// their progress once the analysis has run for a moment, and its cancel, which leaves the window
// as it was before the click.

#include "ui/main_window.h"

#include "network/node_link_writer.h"
#include "network/random_networks.h"
#include "ui/analysis_progress.h"

#include "form_fixture.h"
#include "terrain/tests/offscreen_main.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

using namespace fixture;
using namespace std::chrono_literals;

namespace {

// Counts the progress dialogs shown and the paint events of one widget.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QWidget *painted)
        : painted_(painted)
    {
        qApp->installEventFilter(this);
    }
    ~EventCounter() override { qApp->removeEventFilter(this); }

    int dialogsShown = 0;
    int paints = 0;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<ui::AnalysisProgressDialog *>(object))
            ++dialogsShown;
        if (event->type() == QEvent::Paint && object == painted_)
            ++paints;
        return false;
    }

private:
    QWidget *painted_;
};

// What an analysis leaves in the window, to compare before and after one.
struct WindowState
{
    QStringList captions, rows;
    std::vector<std::vector<int32_t>> reachCounts;
    graph::SearchPair search;
    QImage panel;

    bool operator==(const WindowState &other) const
    {
        return captions == other.captions && rows == other.rows && reachCounts == other.reachCounts
            && search.SearchStart == other.search.SearchStart
            && search.SearchTarget == other.search.SearchTarget && panel == other.panel;
    }
};

// Holds the analysis's threads before their targets, so that a test decides where the
// analysis stands when it looks, whatever the machine's speed. It lets through as many targets
// as it is told to, and all of them once it is opened.
class TargetGate
{
public:
    ~TargetGate() { open(); }

    // What the analysis calls before each target.
    std::function<void(int32_t)> hook()
    {
        return [this](int32_t) { enter(); };
    }

    void allow(int targets)
    {
        const std::lock_guard lock(mutex_);
        allowed_ += targets;
        changed_.notify_all();
    }

    void open()
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

    // Closed again for the next analysis, with nothing let through; no thread may be at it.
    void reset()
    {
        const std::lock_guard lock(mutex_);
        allowed_ = passed_ = 0;
        open_ = false;
    }

    // Waits until threads threads stand at the gate, having let through all it allowed. The
    // bound only keeps a broken program from hanging the suite.
    bool waitUntilHeld(int threads)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(
            lock, 60s, [&] { return waiting_ == threads && !open_ && passed_ >= allowed_; });
    }

    int passed()
    {
        const std::lock_guard lock(mutex_);
        return passed_;
    }

private:
    void enter()
    {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_ || passed_ < allowed_; });
        --waiting_;
        ++passed_;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    int allowed_ = 0, passed_ = 0, waiting_ = 0;
    bool open_ = false;
};

struct ProgressForm : Form
{
    QTemporaryDir dir;
    TargetGate gate;

    // A connected random network of 200 nodes, whose analysis the gate holds.
    bool openLargeNetwork()
    {
        const QString path = dir.filePath(QStringLiteral("large.json"));
        network::WriteNodeLinkFile(
            path.toStdString(), network::RandomGeometricNetwork(200, 4, 7, 470, 370));
        if (!w.OpenNetworkFile(path))
            return false;
        moveTo(kPark);
        w.analysisSettings().BeforeTarget = gate.hook();
        return true;
    }

    WindowState state()
    {
        WindowState s { captions(), rows(), {}, w.Search, w.ZeichenPanel->grab().toImage() };
        for (const auto &node : w.Nodes)
            s.reachCounts.push_back(node->ReachCounts);
        return s;
    }

    // Clicks "fP" with the dialog due at once and, once it is up, hands it to during; then
    // opens the gate, so that an analysis a failed check left held still ends.
    void analyseWithDialog(std::function<void(ui::AnalysisProgressDialog &)> during)
    {
        w.analysisSettings().ProgressDelay = 0ms;
        QTimer::singleShot(0, [this, during] { whenDialogOpens(during); });
        analyse();
    }

    void whenDialogOpens(std::function<void(ui::AnalysisProgressDialog &)> during)
    {
        auto *dialog
            = qobject_cast<ui::AnalysisProgressDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            QTimer::singleShot(5, [this, during] { whenDialogOpens(during); });
            return;
        }
        during(*dialog);
        gate.open();
    }
};

} // namespace

class AnalysisProgressTest : public QObject
{
    Q_OBJECT

private slots:
    // An analysis that ends before the delay is up runs as it always did: no dialog, and the
    // table is there when the click returns.
    void aQuickAnalysisShowsNoDialog()
    {
        Form f;
        QVERIFY(f.show());
        f.buildChain(5);
        QCOMPARE(ui::AnalysisSettings().ProgressDelay, 500ms); // the window's own
        f.w.analysisSettings().ProgressDelay = 1h;
        EventCounter counter(f.w.ZeichenPanel);
        f.analyse();
        QCOMPARE(f.rows().size(), 6);
        QCOMPARE(counter.dialogsShown, 0);
    }

    void cancelAtOnceLeavesTheWindowAsItWas()
    {
        ProgressForm f;
        QVERIFY(f.show());
        QVERIFY(f.openLargeNetwork());
        f.w.analysisSettings().Jobs = 2;
        const WindowState before = f.state();
        int shownOf = -1, reached = -1, searched = -1;
        QString running, cancel;
        f.analyseWithDialog([&](ui::AnalysisProgressDialog &dialog) {
            QVERIFY(f.gate.waitUntilHeld(2));
            shownOf = dialog.progressBar()->maximum();
            running = dialog.findChildren<QLabel *>().first()->text();
            cancel = dialog.cancelButton()->text();
            dialog.cancelButton()->click();
            f.gate.open();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 60000);
            reached = dialog.progressBar()->value();
            searched = f.gate.passed();
        });
        QCOMPARE(shownOf, 200);
        QCOMPARE(running, QString::fromUtf8("Analyse läuft …"));
        QCOMPARE(cancel, QString("Abbrechen"));
        // Each thread came to one target after the cancel, and searched none.
        QCOMPARE(searched, 2);
        QCOMPARE(reached, 0);
        QVERIFY(f.state() == before);
    }

    // While the dialog is up the window repaints and takes no input; a cancel after some targets
    // leaves the last analysis as it was, and the analysis run again on two threads gives the
    // table of one thread.
    void cancelAfterSomeTargetsKeepsTheLastAnalysis()
    {
        ProgressForm f;
        QVERIFY(f.show());
        QVERIFY(f.openLargeNetwork());
        f.gate.open();
        f.w.analysisSettings().Jobs = 1;
        f.w.analysisSettings().ProgressDelay = 1h;
        f.analyse();
        QCOMPARE(f.rows().size(), 201);
        const WindowState before = f.state();
        const size_t nodes = f.w.Nodes.size();

        f.gate.reset();
        f.gate.allow(3);
        f.w.analysisSettings().Jobs = 2;
        EventCounter counter(f.w.ZeichenPanel);
        QString doneText;
        f.analyseWithDialog([&](ui::AnalysisProgressDialog &dialog) {
            QVERIFY(f.gate.waitUntilHeld(2)); // three targets done, the threads at their next
            QTRY_COMPARE_WITH_TIMEOUT(dialog.progressBar()->value(), 3, 60000);
            doneText = dialog.findChildren<QLabel *>().at(1)->text();
            const int paints = counter.paints;
            f.w.ZeichenPanel->update();
            QTRY_VERIFY_WITH_TIMEOUT(counter.paints > paints, 60000);
            f.click(f.fromPanel(QPoint(5, 395))); // would place a node
            QTest::keyClick(&dialog, Qt::Key_Escape);
            f.gate.open();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 60000);
        });
        QCOMPARE(counter.dialogsShown, 1);
        QCOMPARE(doneText, QString::fromUtf8("3 von 200 Zielen"));
        QCOMPARE(f.gate.passed(), 5); // and after the cancel each thread searched none
        QCOMPARE(f.w.Nodes.size(), nodes);
        QVERIFY(f.state() == before);

        f.gate.reset();
        bool ended = false;
        f.analyseWithDialog([&](ui::AnalysisProgressDialog &dialog) {
            QVERIFY(f.gate.waitUntilHeld(2));
            f.gate.open();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 60000);
            ended = true;
        });
        QVERIFY(ended);
        QCOMPARE(f.rows(), before.rows);
        QCOMPARE(counter.dialogsShown, 2);
        f.click(f.fromPanel(QPoint(5, 395))); // without the dialog, the click places its node
        QCOMPARE(f.w.Nodes.size(), nodes + 1);
    }
};

int main(int argc, char **argv)
{
    return runOffscreenTest<AnalysisProgressTest, ui::VelmoraApplication>(argc, argv);
}

#include "analysis_progress_test.moc"
