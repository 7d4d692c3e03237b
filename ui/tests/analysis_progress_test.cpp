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
#include <functional>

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

struct ProgressForm : Form
{
    QTemporaryDir dir;

    // A connected random network that takes a good part of a second to analyse.
    bool openLargeNetwork()
    {
        const QString path = dir.filePath(QStringLiteral("large.json"));
        network::WriteNodeLinkFile(
            path.toStdString(), network::RandomGeometricNetwork(200, 4, 7, 470, 370));
        if (!w.OpenNetworkFile(path))
            return false;
        moveTo(kPark);
        return true;
    }

    WindowState state()
    {
        WindowState s { captions(), rows(), {}, w.Search, w.ZeichenPanel->grab().toImage() };
        for (const auto &node : w.Nodes)
            s.reachCounts.push_back(node->ReachCounts);
        return s;
    }

    // Clicks "fP" and, once the progress dialog is up, hands it to during.
    void analyseWithDialog(std::function<void(ui::AnalysisProgressDialog &)> during)
    {
        w.analysisSettings().ProgressDelay = 0ms;
        QTimer::singleShot(0, [during] { whenDialogOpens(during); });
        analyse();
    }

    static void whenDialogOpens(std::function<void(ui::AnalysisProgressDialog &)> during)
    {
        auto *dialog
            = qobject_cast<ui::AnalysisProgressDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            QTimer::singleShot(5, [during] { whenDialogOpens(during); });
            return;
        }
        during(*dialog);
    }
};

} // namespace

class AnalysisProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void aQuickAnalysisShowsNoDialog()
    {
        Form f;
        QVERIFY(f.show());
        f.buildChain(5);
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
        f.w.analysisSettings().Jobs = 1; // slow enough to be caught before its end
        const WindowState before = f.state();
        int shownOf = -1, reached = -1;
        QString running, cancel;
        f.analyseWithDialog([&](ui::AnalysisProgressDialog &dialog) {
            shownOf = dialog.progressBar()->maximum();
            running = dialog.findChildren<QLabel *>().first()->text();
            cancel = dialog.cancelButton()->text();
            dialog.cancelButton()->click();
            QTRY_VERIFY(!dialog.isVisible());
            reached = dialog.progressBar()->value();
        });
        QCOMPARE(shownOf, 200);
        QCOMPARE(running, QString::fromUtf8("Analyse läuft …"));
        QCOMPARE(cancel, QString("Abbrechen"));
        QVERIFY(reached < 200); // the searches stopped before their end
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
        f.w.analysisSettings().Jobs = 1;
        f.w.analysisSettings().ProgressDelay = 1h;
        f.analyse();
        QCOMPARE(f.rows().size(), 201);
        const WindowState before = f.state();
        const size_t nodes = f.w.Nodes.size();

        f.w.analysisSettings().Jobs = 2;
        EventCounter counter(f.w.ZeichenPanel);
        QString doneText;
        f.analyseWithDialog([&](ui::AnalysisProgressDialog &dialog) {
            QTRY_VERIFY(dialog.progressBar()->value() >= 3);
            doneText = dialog.findChildren<QLabel *>().at(1)->text();
            const int paints = counter.paints;
            f.w.ZeichenPanel->update();
            QTRY_VERIFY(counter.paints > paints);
            f.click(f.fromPanel(QPoint(5, 395))); // would place a node
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QTRY_VERIFY(!dialog.isVisible());
        });
        QCOMPARE(counter.dialogsShown, 1);
        QVERIFY(doneText.contains(QString::fromUtf8(" von 200 Zielen")));
        QCOMPARE(f.w.Nodes.size(), nodes);
        QVERIFY(f.state() == before);

        bool ended = false;
        f.analyseWithDialog([&](ui::AnalysisProgressDialog &dialog) {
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
