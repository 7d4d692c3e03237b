// Every command in sight: the toolbar's buttons for the commands that have a shortcut, their
// tooltips, and the help window that names every gesture and key.

#include "ui/main_window.h"

#include "ui/help_window.h"
#include "ui/toolbar_images.h"

#include "form_fixture.h"
#include "terrain/tests/offscreen_main.h"

#include <QFontInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace fixture;

namespace {

// Answers the next `count` modal dialogs as they come up, a question with "Verwerfen" and a
// file dialog with its cancel; the question's text or the dialog's title goes into seen.
void answerDialogs(int count, QStringList *seen)
{
    QTimer::singleShot(0, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return answerDialogs(count, seen);
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            *seen << box->text();
            for (QAbstractButton *button : box->buttons())
                if (button->text() == QStringLiteral("Verwerfen"))
                    button->click();
        } else {
            *seen << modal->windowTitle();
            QMetaObject::invokeMethod(modal, "reject");
        }
        if (count > 1)
            answerDialogs(count - 1, seen);
    });
}

QImage rgb(const QPixmap &image) { return image.toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

class ToolbarHelpTest : public QObject
{
    Q_OBJECT

private slots:
    void toolButtonsShareOneRowAndLook_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("separator") << "ToolButton3" << QRect(0, 2, 8, 26) << "";
        QTest::newRow("cross") << "ToolButton1" << QRect(8, 2, 27, 26)
                               << QString::fromUtf8("Zeichnung löschen");
        QTest::newRow("fP") << "TB_findPath" << QRect(35, 2, 27, 26) << "Alle Routen suchen";
        QTest::newRow("open") << "TB_open" << QRect(70, 2, 27, 26)
                              << QString::fromUtf8("Netz öffnen (Strg+O)");
        QTest::newRow("save") << "TB_save" << QRect(97, 2, 27, 26) << "Netz speichern (Strg+S)";
        // The history's two buttons follow the files, and the help moves on after them.
        QTest::newRow("undo") << "TB_undo" << QRect(132, 2, 27, 26)
                              << QString::fromUtf8("Rückgängig (Strg+Z)");
        QTest::newRow("redo") << "TB_redo" << QRect(159, 2, 27, 26)
                              << "Wiederholen (Strg+Umschalt+Z)";
        QTest::newRow("help") << "TB_help" << QRect(194, 2, 27, 26) << "Hilfe (F1)";
    }

    void toolButtonsShareOneRowAndLook()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, toolTip);
        Form f;
        QVERIFY(f.show());
        auto *control = f.w.ToolBar1->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->toolTip(), toolTip);
        auto *button = qobject_cast<QToolButton *>(control);
        if (!button)
            return;
        QVERIFY(button->autoRaise());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(button->iconSize(), QSize(20, 20));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(!button->icon().isNull());
        // The two first buttons keep their own drawings, whatever the desktop's theme.
        const QPixmap shown = button->icon().pixmap(ui::kToolImageSide);
        if (name == "ToolButton1")
            QCOMPARE(rgb(shown), rgb(ui::clearImage()));
        if (name == "TB_findPath")
            QCOMPARE(rgb(shown), rgb(ui::findPathImage()));
    }

    // A button does what its shortcut does, the question about a changed file included.
    void fileButtonsDoWhatTheirShortcutsDo_data()
    {
        QTest::addColumn<QString>("command"); // a button's name, or a key sequence
        QTest::addColumn<bool>("changedFile"); // the drawing is a file's, changed since saved
        QTest::addColumn<QStringList>("dialogs");
        const QString open = QString::fromUtf8("Netz öffnen");
        QTest::newRow("open button") << "TB_open" << false << QStringList { open };
        QTest::newRow("Ctrl+O") << "Ctrl+O" << false << QStringList { open };
        QTest::newRow("save button") << "TB_save" << false << QStringList { "Netz speichern" };
        QTest::newRow("Ctrl+S") << "Ctrl+S" << false << QStringList { "Netz speichern" };
        QTest::newRow("open button, a file's drawing changed")
            << "TB_open" << true
            << QStringList { QString::fromUtf8("Änderungen an net.json speichern?"), open };
    }

    void fileButtonsDoWhatTheirShortcutsDo()
    {
        QFETCH(QString, command);
        QFETCH(bool, changedFile);
        QFETCH(QStringList, dialogs);
        QTemporaryDir dir;
        Form f;
        QVERIFY(f.show());
        f.addNode(100, 100);
        if (changedFile) {
            QVERIFY(f.w.SaveNetworkFile(dir.filePath("net.json")));
            f.addNode(200, 100);
        }
        QStringList seen;
        answerDialogs(static_cast<int>(dialogs.size()), &seen);
        if (auto *button = f.w.ToolBar1->findChild<QToolButton *>(command))
            f.click(f.centreOf(button));
        else
            QTest::keySequence(f.win, QKeySequence(command));
        QCOMPARE(seen, dialogs);
        // No file was chosen: the drawing is as it was.
        QCOMPARE(f.w.Nodes.size(), size_t(changedFile ? 2 : 1));
    }

    // One help window however often it is asked for, raised each time; not modal.
    void helpOpensOnce_data()
    {
        QTest::addColumn<bool>("key"); // F1, or else the button
        QTest::newRow("F1") << true;
        QTest::newRow("button") << false;
    }

    void helpOpensOnce()
    {
        QFETCH(bool, key);
        Form f;
        QVERIFY(f.show());
        auto ask = [&] {
            if (key)
                QTest::keyClick(f.win, Qt::Key_F1);
            else
                f.click(f.centreOf(f.w.TB_help));
        };
        ask();
        QPointer<ui::HelpWindow> help = f.w.findChild<ui::HelpWindow *>();
        QVERIFY(help);
        // A QWindow counts as active while its help is, so the widgets' active window is
        // what is watched.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), help.data(), kWindowPatienceMs);
        QVERIFY(!QApplication::activeModalWidget());
        f.w.activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &f.w, kWindowPatienceMs);
        ask();
        QCOMPARE(f.w.findChildren<ui::HelpWindow *>().size(), 1);
        QCOMPARE(f.w.findChild<ui::HelpWindow *>(), help.data());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), help.data(), kWindowPatienceMs);
        // In the window's font.
        const QFontInfo font(help->browser()->font());
        QCOMPARE(font.family(), QStringLiteral("Tahoma"));
        QCOMPARE(font.pixelSize(), 10);
        help->close();
    }

    void helpNamesEveryGestureKeyAndColumn_data()
    {
        QTest::addColumn<QString>("named");
        for (const char *named : { "linke Maustaste", "drag/drop + ALT", "Shift-Taste",
                 "Stärke des Schiebers", "rechte Maustaste", "Strg+O", "Strg+S", "Strg+Umschalt+O",
                 "Letzte ungesicherte Zeichnung öffnen", "Strg+C", "F1", "Pfeil rechts",
                 "Pfeil links", "Leertaste", "Ende", "von - nach ->", "Summe", "dLänge",
                 "Gesamtzeile", "Doppelklick", "$XDG_STATE_HOME/velmora/unsaved.json",
                 "~/.local/state/velmora/unsaved.json" })
            QTest::newRow(named) << QString::fromUtf8(named);
    }

    void helpNamesEveryGestureKeyAndColumn()
    {
        QFETCH(QString, named);
        Form f;
        QVERIFY(f.show());
        QTest::keyClick(f.win, Qt::Key_F1);
        auto *help = f.w.findChild<ui::HelpWindow *>();
        QVERIFY(help);
        QVERIFY2(help->browser()->toPlainText().contains(named), qPrintable(named));
        help->close();
    }

    // The help is a window of its own, like the watch: it goes with the main window, so that
    // the program ends.
    void closingTheWindowClosesTheHelpToo()
    {
        Form f;
        QVERIFY(f.show());
        QTest::keyClick(f.win, Qt::Key_F1);
        QPointer<ui::HelpWindow> help = f.w.findChild<ui::HelpWindow *>();
        QVERIFY(help && help->isVisible());
        QVERIFY(f.closeEndsTheProgram());
        QVERIFY(!help || !help->isVisible());
    }
};

int main(int argc, char **argv)
{
    return runOffscreenTest<ToolbarHelpTest, ui::VelmoraApplication>(argc, argv);
}

#include "toolbar_help_test.moc"
