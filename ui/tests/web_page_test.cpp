// "Als Webseite speichern": the drawing written into the web page as "Speichern" writes it, ids
// and cells included, and a page that cannot be had said in a message, with nothing written.

#include "report/web_page.h"
#include "ui/drawing_page.h"

#include "ui/tests/form_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <string>

using namespace fixture;

namespace {

// A small page of the test's own in place of the web page: any text with the network block.
const QByteArray kPage = "<!DOCTYPE html>\n<html><head>\n"
                         "<script type=\"application/json\" id=\"velmora-network\"></script>\n"
                         "<script>draw();</script></head><body></body></html>\n";

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A drawing opened from a file whose ids a "<" is in, a node placed by hand after them (which
// takes the next integer), two of them joined, and cells painted.
bool drawWithIds(Form &f, const QTemporaryDir &dir)
{
    const QString opened = dir.filePath("opened.json");
    write(opened,
        R"({"nodes": [{"id": "a<b", "x": 60, "y": 60}, {"id": "</script>", "x": 200, "y": 70}],
            "links": [{"source": "a<b", "target": "</script>"}]})");
    if (!f.w.OpenNetworkFile(opened))
        return false;
    f.addNode(120, 200);
    graph::Connect(f.w.Nodes, 1, 2);
    f.shiftMoves(f.cellCentre(130), 3);
    f.moveTo(Form::kPark);
    return true;
}

} // namespace

class WebPageTest : public QObject
{
    Q_OBJECT

    QStringList reported;

private slots:
    void init()
    {
        reported.clear();
        application()->setErrorReporter([this](const QString &message) { reported << message; });
    }

    void cleanup()
    {
        application()->setErrorReporter({});
        qunsetenv("VELMORA_WEB_PAGE");
    }

    // The button after the pictures asks for a page and writes the one installed with the
    // drawing in it, the bytes "Speichern" writes; a name without an extension takes ".html".
    void savesThePageWithTheDrawingAsSaved_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("named .html") << "drawing.html"
                                     << "drawing.html";
        QTest::newRow("no extension") << "drawing"
                                      << "drawing.html";
    }

    void savesThePageWithTheDrawingAsSaved()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QTemporaryDir dir;
        write(dir.filePath("page.html"), kPage);
        qputenv("VELMORA_WEB_PAGE", QFile::encodeName(dir.filePath("page.html")));
        Form f;
        QVERIFY(f.show());
        QVERIFY(drawWithIds(f, dir));
        // After the pictures, which follow the history's two buttons and the help.
        QCOMPARE(f.w.TB_webPage->geometry(), QRect(283, 2, 27, 26));
        QCOMPARE(f.w.TB_webPage->toolTip(), QStringLiteral("Als Webseite speichern"));

        QString title;
        QStringList filters;
        answerFileDialog(dir.filePath(chosen), &title, &filters);
        f.click(f.centreOf(f.w.TB_webPage));
        QCOMPARE(title, QStringLiteral("Als Webseite speichern"));
        QCOMPARE(filters, QStringList { "Webseite (*.html)" });
        QCOMPARE(reported, QStringList());

        QVERIFY(f.w.SaveNetworkFile(dir.filePath("saved.json")));
        const QByteArray saved = contents(dir.filePath("saved.json"));
        QVERIFY(saved.contains(R"("a<b")"));
        QVERIFY(saved.contains(R"("cells": [)"));
        const std::optional<std::string> expected
            = report::EmbedNetwork(kPage.toStdString(), saved.toStdString());
        QVERIFY(expected);
        QCOMPARE(contents(dir.filePath(written)), QByteArray::fromStdString(*expected));
    }

    // A page that is missing or is not Velmora's is named in the message, and nothing is
    // written, not even an empty file.
    void aPageThatCannotBeHadIsSaid_data()
    {
        QTest::addColumn<QByteArray>("page"); // empty for none
        QTest::addColumn<QString>("message"); // %1 for the page's path
        QTest::newRow("missing") << QByteArray()
                                 << "Die Webseite %1 kann nicht gelesen werden: No such file or "
                                    "directory";
        QTest::newRow("without the network block")
            << QByteArray("<html><script>draw();</script></html>\n")
            << QString::fromUtf8(
                   "%1 ist keine Webseite von Velmora: ihr fehlt der Block für das Netz");
    }

    void aPageThatCannotBeHadIsSaid()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QTemporaryDir pages;
        const QString pagePath = pages.filePath("velmora.html");
        if (!page.isEmpty())
            write(pagePath, page);
        qputenv("VELMORA_WEB_PAGE", QFile::encodeName(pagePath));
        Form f;
        QVERIFY(f.show());
        f.buildChain(3);
        QString title;
        QStringList filters;
        answerFileDialog(dir.filePath("drawing.html"), &title, &filters);
        f.w.TB_webPage->click();
        QCOMPARE(reported, QStringList { message.arg(pagePath) });
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
    }

    // Without VELMORA_WEB_PAGE the page is the one beside the program.
    void thePageIsBesideTheProgram()
    {
        qunsetenv("VELMORA_WEB_PAGE");
        QCOMPARE(ui::WebPagePath(),
            QDir::cleanPath(QCoreApplication::applicationDirPath()
                + QStringLiteral("/../share/velmora/web/velmora.html")));
    }
};

int main(int argc, char **argv)
{
    return runOffscreenTest<WebPageTest, ui::VelmoraApplication>(argc, argv);
}

#include "web_page_test.moc"
