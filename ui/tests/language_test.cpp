// The window's language: how the start chooses it, that every text and every reason the reader
// gives has its English, that nothing German is left in the English window, and that the table
// stays the analyser's in both.

#include "ui/analysis_progress.h"
#include "ui/file_messages.h"
#include "ui/help_window.h"
#include "ui/language.h"
#include "ui/search_watch.h"
#include "ui/texts.h"

#include "ui/tests/form_fixture.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QXmlStreamReader>

#include <string_view>

using fixture::Form;

namespace {

// The translation's source texts whose English differs from the German, as patterns that
// match them with any values in place of %1, %2, ...
QList<QRegularExpression> germanOnlyTexts()
{
    QFile file(QStringLiteral(VELMORA_TS_FILE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", VELMORA_TS_FILE);
    // In each message of the file the source comes before its translation, so one pass is enough:
    // the last source read is held until the translation that belongs to it arrives.
    QXmlStreamReader xml(&file);
    QList<QRegularExpression> patterns;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            // The else branch below reads the translation inside its condition. A text that is the
            // same in both languages fails the comparison and yields no pattern, since seeing it
            // in the English window proves nothing.
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && xml.readElementText() != source) {
            // The source is cut at its placeholders and only the pieces between them are escaped,
            // so brackets and full stops match literally. "%1 gerichtete Kanten" gives "" and "
            // gerichtete Kanten"; joined with ".*" they match "18 gerichtete Kanten".
            QStringList pieces = source.split(QRegularExpression(QStringLiteral("%\\d")));
            for (QString &piece : pieces)
                piece = QRegularExpression::escape(piece);
            // Anchored, so that a shown text must match as a whole: a short German source does not
            // match merely because it occurs inside a longer text.
            patterns << QRegularExpression(
                QRegularExpression::anchoredPattern(pieces.join(QStringLiteral(".*"))));
        }
    }
    return patterns;
}

// Every text a person can read in the window and its children: titles, captions, tooltips,
// list headers, cells and plain text.
QStringList shownTexts(const QWidget &window)
{
    QStringList texts { window.windowTitle(), window.toolTip() };
    QList<const QWidget *> widgets { &window };
    // The search is recursive and takes hidden children too, so a text counts even if its widget
    // is not on show at the moment.
    for (const QWidget *child : window.findChildren<QWidget *>())
        widgets << child;
    for (const QWidget *widget : widgets) {
        texts << widget->toolTip();
        if (auto *label = qobject_cast<const QLabel *>(widget))
            texts << label->text();
        if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts << button->text();
        if (auto *group = qobject_cast<const QGroupBox *>(widget))
            texts << group->title();
        if (auto *header = qobject_cast<const QHeaderView *>(widget)) {
            // A header without a model has no captions to ask for, hence the test of the model
            // before each section.
            for (int section = 0; header->model() && section < header->count(); ++section)
                texts << header->model()->headerData(section, header->orientation()).toString();
        }
        if (auto *table = qobject_cast<const QTableWidget *>(widget)) {
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    if (const QTableWidgetItem *item = table->item(row, column))
                        texts << item->text() << item->toolTip();
        }
        // Split into lines because the patterns are anchored and would have to match the whole
        // page otherwise; the help test also judges and reports the page line by line.
        if (auto *browser = qobject_cast<const QTextBrowser *>(widget))
            texts << browser->document()->toPlainText().split(QLatin1Char('\n'));
    }
    // Unset tooltips and titles come back as empty strings. They are dropped here, so that a
    // pattern made only of a placeholder cannot match them.
    texts.removeAll(QString());
    return texts;
}

// The German texts among those shown, with the window they were seen in.
QStringList germanIn(const QWidget &window, const QList<QRegularExpression> &german)
{
    QStringList found;
    for (const QString &shown : shownTexts(window)) {
        for (const QRegularExpression &pattern : german) {
            // There is no break after a match, so a text that fits two patterns is listed twice.
            // The result is empty exactly when nothing matched, which is what the English check
            // relies on.
            if (pattern.match(shown).hasMatch())
                found << window.objectName() + QStringLiteral(": ") + shown;
        }
    }
    return found;
}

// The help's German page, checked word by word: the help is no translated text but a page of
// its own.
bool looksGerman(const QString &line)
{
    // Either one of these whole words or a single umlaut or ß is enough. An English line that
    // quotes a German caption with an umlaut is therefore taken for German, and the caller has to
    // except it.
    static const QRegularExpression words(
        QStringLiteral("\\b(und|der|die|das|mit|eine?n?|Zeichenfläche|Taste)\\b|[äöüß]"));
    return words.match(line).hasMatch();
}

// Starts from nothing instead of the system's environment, so that a LANG, LANGUAGE or
// VELMORA_LANGUAGE set where the suite runs cannot decide a row. Only what the program needs to
// start without a display is put in; each row adds its own variables.
QProcessEnvironment bareEnvironment()
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir::tempPath());
    return environment;
}

} // namespace

// The language belongs to the whole process, not to a window. A test therefore sets it before it
// builds the Form whose texts it reads, and cleanup() puts German back for the next one.
class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and every data row, also after a failed one. The tests that
    // begin without choosing a language count on German being in force.
    void cleanup() { QVERIFY(ui::UseLanguage(QStringLiteral("de"))); }

    void theChoiceFollowsTheSettingThenTheDesktop_data()
    {
        QTest::addColumn<QString>("setting"); // VELMORA_LANGUAGE
        QTest::addColumn<QStringList>("desktop"); // QLocale::uiLanguages, preferred first
        QTest::addColumn<bool>("english");
        // An empty setting leaves the choice to the desktop's list, where the first language on
        // offer wins: "fr", "en" gives English because French is not offered, while "de", "en"
        // stays German. If none is offered, the result is German.
        QTest::newRow("nothing at all") << "" << QStringList() << false;
        QTest::newRow("C") << "" << QStringList { "C" } << false;
        QTest::newRow("German") << "" << QStringList { "de-DE", "de" } << false;
        QTest::newRow("English") << "" << QStringList { "en-US", "en" } << true;
        QTest::newRow("British English") << "" << QStringList { "en_GB" } << true;
        QTest::newRow("French") << "" << QStringList { "fr-FR", "fr" } << false;
        QTest::newRow("French, else English") << "" << QStringList { "fr", "en" } << true;
        QTest::newRow("German, else English") << "" << QStringList { "de", "en" } << false;
        QTest::newRow("set to en") << "en" << QStringList { "de-DE" } << true;
        QTest::newRow("set to de") << "de" << QStringList { "en-US" } << false;
        // A setting that cannot be met does not fall through to the desktop: "fr" gives German
        // here although the desktop asks for English.
        QTest::newRow("set to a language without a translation")
            << "fr" << QStringList { "en-US" } << false;
    }

    void theChoiceFollowsTheSettingThenTheDesktop()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, desktop);
        QFETCH(bool, english);
        QCOMPARE(ui::ChooseLanguage(setting, desktop, { "de", "en" }),
            QString::fromLatin1(english ? "en" : "de"));
    }

    // A language is offered by its translation alone.
    void aThirdLanguageIsChosenOnceItIsOffered()
    {
        // The first and third checks put French first on the desktop and differ in what is
        // offered, which alone turns "de" into "fr". In the second, "fr_CA" is matched by its
        // language without the territory, and the setting beats the English desktop.
        const QStringList offered { "de", "en", "fr" };
        QCOMPARE(ui::ChooseLanguage("", { "fr-FR", "fr" }, offered), QStringLiteral("fr"));
        QCOMPARE(ui::ChooseLanguage("fr_CA", { "en-US" }, offered), QStringLiteral("fr"));
        QCOMPARE(ui::ChooseLanguage("", { "fr-FR" }, { "de", "en" }), QStringLiteral("de"));
    }

    // The program as it starts: the environment as a desktop sets it, and --language.
    void theStartChoosesFromTheEnvironment_data()
    {
        // Each entry is one NAME=value pair, added to the bare environment before the probe
        // starts.
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("shown");
        const QString german = QStringLiteral("Einträge löschen");
        const QString english = QStringLiteral("Clear entries");
        QTest::newRow("no locale") << QStringList() << QStringList() << german;
        QTest::newRow("C") << QStringList { "LANG=C" } << QStringList() << german;
        QTest::newRow("POSIX") << QStringList { "LC_ALL=POSIX" } << QStringList() << german;
        QTest::newRow("de_DE") << QStringList { "LANG=de_DE.UTF-8" } << QStringList() << german;
        QTest::newRow("fr_FR") << QStringList { "LANG=fr_FR.UTF-8" } << QStringList() << german;
        QTest::newRow("en_US") << QStringList { "LANG=en_US.UTF-8" } << QStringList() << english;
        // These rows follow the usual precedence of the locale variables: LC_ALL and LC_MESSAGES
        // go before LANG, and LANGUAGE goes before LANG as well.
        QTest::newRow("LC_ALL over LANG")
            << QStringList { "LANG=de_DE.UTF-8", "LC_ALL=en_GB.UTF-8" } << QStringList() << english;
        QTest::newRow("LC_MESSAGES over LANG")
            << QStringList { "LANG=de_DE.UTF-8", "LC_MESSAGES=en_US.UTF-8" } << QStringList()
            << english;
        QTest::newRow("LANGUAGE over LANG")
            << QStringList { "LANG=en_US.UTF-8", "LANGUAGE=de" } << QStringList() << german;
        QTest::newRow("VELMORA_LANGUAGE over the desktop") << QStringList { "LANG=de_DE.UTF-8",
            "VELMORA_LANGUAGE=en" } << QStringList() << english;
        QTest::newRow("VELMORA_LANGUAGE=de on an English desktop")
            << QStringList { "LANG=en_US.UTF-8", "VELMORA_LANGUAGE=de" } << QStringList() << german;
        // The option is two arguments here and one in the next row. Both forms have to disappear
        // completely from what the application leaves.
        QTest::newRow("--language over all")
            << QStringList { "LANG=de_DE.UTF-8", "VELMORA_LANGUAGE=de" }
            << QStringList { "--language", "en" } << english;
        QTest::newRow("--language=de")
            << QStringList { "LANG=en_US.UTF-8" } << QStringList { "--language=de" } << german;
    }

    void theStartChoosesFromTheEnvironment()
    {
        QFETCH(QStringList, variables);
        QFETCH(QStringList, arguments);
        QFETCH(QString, shown);
        QProcessEnvironment environment = bareEnvironment();
        // Splits at the first equals sign only, so a value may contain further ones:
        // "LANG=de_DE.UTF-8" becomes LANG and de_DE.UTF-8.
        for (const QString &variable : variables)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        QProcess probe;
        probe.setProcessEnvironment(environment);
        // The file name stands for an ordinary argument that must survive. If "--language" or its
        // value were left in, the probe would print it as an extra line and the comparison would
        // fail.
        probe.start(QStringLiteral(VELMORA_LANGUAGE_PROBE), arguments + QStringList { "a.json" });
        QVERIFY(probe.waitForFinished(kWindowPatienceMs));
        QCOMPARE(probe.exitCode(), 0);
        // The caption, then the arguments the application left: --language is taken out.
        QCOMPARE(
            QString::fromUtf8(probe.readAllStandardOutput()), shown + QStringLiteral("\na.json\n"));
    }

    // A translation that cannot be found leaves German, and says nothing.
    void aMissingTranslationLeavesTheGermanTexts()
    {
        const QTemporaryDir empty;
        QStringList said;
        // A message handler is a plain function pointer, so the lambda cannot capture the list; it
        // reaches it through this static pointer.
        static QStringList *messages = nullptr;
        messages = &said;
        const QtMessageHandler before
            = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &,
                                         const QString &message) { *messages << message; });
        const bool found = ui::UseLanguage(QStringLiteral("en"), { empty.path() });
        // Put back before the first check, because a failing check returns from the function at
        // once and would leave a handler that writes to a list that is gone.
        qInstallMessageHandler(before);
        QVERIFY(!found);
        QCOMPARE(ui::CurrentLanguage(), QStringLiteral("de"));
        QCOMPARE(ui::text(ui::texts::kDeleteEntries), QStringLiteral("Einträge löschen"));
        QCOMPARE(said, QStringList());
    }

    // What the reader finds wrong: German in German, and in English the reader's own line, as
    // the analyser prints it.
    void everyReasonOfTheReaderIsSaidInBothLanguages()
    {
        network::ReadProblem problem;
        problem.Parts = { { "nodes[2].x" }, { network::words::kObject, true }, { "7" } };
        problem.File = "/tmp/n.json";
        problem.Line = 7; // as GraphML's problems name it
        // Goes through the reader's own list, so a new pattern is covered without a change here.
        // German only has to differ from the reader's line, which catches a missing translation;
        // English has to equal it exactly.
        for (const char *pattern : network::problems::kAll) {
            problem.Pattern = pattern;
            QVERIFY(ui::UseLanguage(QStringLiteral("de")));
            const QString german = ui::ProblemText(problem);
            QVERIFY2(german != QString::fromStdString(problem.Text()), pattern);
            QVERIFY(ui::UseLanguage(QStringLiteral("en")));
            QCOMPARE(ui::ProblemText(problem), QString::fromStdString(problem.Text()));
        }
        for (const char *word : network::words::kAll) {
            // Assigned afresh with no file, so the texts from here on carry no file name in front.
            problem = { network::problems::kTopLevel, { { word, true } }, {} };
            QVERIFY(ui::UseLanguage(QStringLiteral("en")));
            QCOMPARE(ui::ProblemText(problem), QString::fromStdString(problem.Text()));
        }
        // A part is never read as a pattern: "%2" from the input stays as it is.
        problem = { network::problems::kNoSuchNode, { { "links[0].%2" }, { "5" } }, {} };
        // English is still in force from the loop above. Were the parts filled in one after the
        // other, the "%2" inside the first would be taken for a placeholder, giving "links[0].5:
        // there is no node 5".
        QCOMPARE(ui::ProblemText(problem), QStringLiteral("links[0].%2: there is no node 5"));
    }

    // The main window, its help, a watched search and the progress dialog, in English: no text
    // that has an English one is left in German.
    void nothingGermanIsLeftInTheEnglishWindows()
    {
        const QList<QRegularExpression> german = germanOnlyTexts();
        {
            // Without this control, patterns that match nothing would let the English check pass
            // unnoticed. The braces end this window before the language changes.
            Form g; // the German window, which the check must find German
            QVERIFY(germanIn(g.w, german).size() > 10);
        }
        QVERIFY(ui::UseLanguage(QStringLiteral("en")));
        Form f;
        QVERIFY(f.show());
        f.addNode(100, 200);
        f.addNode(200, 200);
        f.addNode(150, 300);
        graph::Connect(f.w.Nodes, 0, 1);
        graph::Connect(f.w.Nodes, 1, 2);
        f.w.DrawEdges();
        // The findings of all the windows are gathered in one list and compared at the end, so
        // that a failure shows every German text found, not just those of the first window.
        QStringList left = germanIn(f.w, german);
        QCOMPARE(f.w.B_DataDelete->text(), QStringLiteral("Clear entries"));
        QCOMPARE(f.w.GB_Zellen->title(), QStringLiteral("Cell settings"));
        QCOMPARE(f.w.TB_open->toolTip(), QStringLiteral("Open network (Ctrl+O)"));

        f.analyse();
        // Column 0 names the starting node, so node n as a destination is in column n + 1: row 0,
        // column 3 is the way from 0 to 2, which the chain 0 - 1 - 2 makes two hops long.
        const QRect cell = f.w.DataView->visualRect(f.w.DataView->model()->index(0, 3));
        const QString tip = f.w.DataView->model()->index(0, 3).data(Qt::ToolTipRole).toString();
        QVERIFY2(
            tip.startsWith(QStringLiteral("Route 0 → 2: 0 – 1 – 2 (2 hops)")), qPrintable(tip));
        QVERIFY(tip.endsWith(QStringLiteral("Double click: watch the search step by step")));
        // visualRect() answers in the viewport's coordinates, but the mouse events go to the
        // top-level window, so the centre has to be mapped.
        const QPoint at = f.w.DataView->viewport()->mapTo(&f.w, cell.center());
        f.moveTo(at);
        QTest::mouseDClick(f.win, Qt::LeftButton, {}, at);
        auto *watch = f.w.findChild<ui::SearchWatch *>();
        QVERIFY(watch);
        QCOMPARE(watch->windowTitle(), QStringLiteral("Search 0 → 2"));
        left << germanIn(*watch, german);
        watch->close();

        ui::HelpWindow help(&f.w);
        QCOMPARE(help.windowTitle(), QStringLiteral("Help – Velmora"));
        for (const QString &line : shownTexts(help)) {
            // The table's caption "dLänge" is the same in both languages, so the English help may
            // quote it; its umlaut would otherwise mark the line as German.
            if (looksGerman(line) && !line.contains(QStringLiteral("dLänge")))
                left << QStringLiteral("help: ") + line;
        }

        graph::HopMatrixProgress progress;
        ui::AnalysisProgressDialog dialog(
            progress, 200, QElapsedTimer(), [] { return false; }, &f.w);
        // germanIn() puts the object name before each finding, so this tells the dialog's texts
        // from the others in the list.
        dialog.setObjectName("progress");
        QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
        left << germanIn(dialog, german);
        QCOMPARE(left, QStringList());
    }

    // The table's captions and cells are the analyser's in every language, and so is the copy.
    void theTableIsTheSameInBothLanguages()
    {
        QString copies[2];
        QStringList rows[2];
        for (const char *language : { "de", "en" }) {
            QVERIFY(ui::UseLanguage(QString::fromLatin1(language)));
            Form f;
            QVERIFY(f.show());
            f.buildChain(4);
            f.analyse();
            // Compared as a string_view because == on two char pointers would compare addresses.
            // German fills index 0 and English index 1.
            const int index = language == std::string_view("en");
            rows[index] = f.rows();
            // The key press is sent to the window, which passes it to the widget with the focus;
            // the list needs the focus for Ctrl+C to reach it.
            f.w.DataView->setFocus();
            QTest::keyClick(f.win, Qt::Key_C, Qt::ControlModifier);
            copies[index] = QGuiApplication::clipboard()->text();
        }
        // Two empty copies would be equal as well, so the German one is first shown to hold the
        // table's captions.
        QVERIFY(copies[0].startsWith(QStringLiteral("von - nach ->")));
        QVERIFY(copies[0].contains(QStringLiteral("Summe")));
        QVERIFY(copies[0].contains(QStringLiteral("dLänge")));
        QCOMPARE(copies[1], copies[0]);
        QCOMPARE(rows[1], rows[0]);
    }
};

int main(int argc, char **argv)
{
    return runOffscreenTest<LanguageTest, ui::VelmoraApplication>(argc, argv);
}

#include "language_test.moc"
