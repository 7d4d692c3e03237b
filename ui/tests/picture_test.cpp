// The drawing as a picture: the panel as it is shown, cells, links, labels, the hovered route
// and the nodes, as SVG shapes and text and as PNG pixels; the same picture from the window and
// from `velmora --export`. Every save of the window writes what stands at the path as the
// analyser does.

#include "ui/drawing_file.h"
#include "ui/drawing_page.h"
#include "ui/drawing_picture.h"
#include "ui/matrix_picture.h"
#include "ui/matrix_window.h"
#include "ui/route_overlay.h"
#include "ui/search_watch.h"

#include "ui/tests/form_fixture.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTransform>
#include <QXmlStreamReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

using namespace fixture;

namespace {

const QColor kRed(255, 0, 0);
const QColor kLink(128, 0, 0);
const QColor kOrange(255, 140, 0);

// S, A, C and T in a line, B off it, as in examples/detour.json.
const QList<QPoint> kCentres { { 100, 200 }, { 200, 200 }, { 300, 200 }, { 400, 200 },
    { 250, 330 } };
const QList<QPoint> kLinks { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 0, 4 }, { 4, 3 } };

struct PictureForm : Form
{
    void analysed()
    {
        for (const QPoint &c : kCentres)
            addNode(c.x(), c.y());
        for (const QPoint &l : kLinks)
            graph::Connect(w.Nodes, l.x(), l.y());
        w.DrawEdges();
        analyse();
        moveTo(kPark);
    }

    // Rests the pointer on the hop count of the pair, so that its route is drawn.
    void hover(int start, int target)
    {
        const QRect cell = w.DataView->visualRect(w.DataView->model()->index(start, target + 1));
        moveTo(w.DataView->viewport()->mapTo(&w, cell.center()));
    }

    QImage shown() const
    {
        return w.panelClient()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// What an SVG holds, its transforms applied: the centres of its ellipses, its texts, and
// whether any bitmap is embedded.
struct SvgContents
{
    std::vector<QPointF> EllipseCentres;
    QStringList Texts;
    int Images = 0;
    bool Parsed = false;
};

QTransform transformOf(const QString &attribute)
{
    // QSvgGenerator writes "matrix(m11,m12,m21,m22,dx,dy)".
    const QString inside = attribute.section('(', 1).section(')', 0, 0);
    const QStringList values = inside.split(',');
    if (!attribute.startsWith(QLatin1String("matrix")) || values.size() != 6)
        return {};
    return QTransform(values[0].toDouble(), values[1].toDouble(), values[2].toDouble(),
        values[3].toDouble(), values[4].toDouble(), values[5].toDouble());
}

SvgContents readSvg(const QByteArray &bytes)
{
    SvgContents contents;
    QXmlStreamReader xml(bytes);
    std::vector<QTransform> transforms { QTransform() };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("g"))
            transforms.pop_back();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("g"))
            transforms.push_back(transformOf(a.value("transform").toString()) * transforms.back());
        else if (xml.name() == QLatin1String("ellipse") || xml.name() == QLatin1String("circle"))
            contents.EllipseCentres.push_back(
                transforms.back().map(QPointF(a.value("cx").toDouble(), a.value("cy").toDouble())));
        else if (xml.name() == QLatin1String("text"))
            contents.Texts << xml.readElementText().trimmed();
        else if (xml.name() == QLatin1String("image"))
            ++contents.Images;
    }
    contents.Parsed = !xml.hasError();
    return contents;
}

bool hasEllipseAt(const SvgContents &svg, QPointF centre)
{
    for (const QPointF &at : svg.EllipseCentres) {
        if (std::abs(at.x() - centre.x()) < 1 && std::abs(at.y() - centre.y()) < 1)
            return true;
    }
    return false;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class PictureTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }

    // Every node a disc at its centre and its number a text, every total a text, and no bitmap.
    void theSvgHoldsTheNodesAndNumbersAsShapesAndText()
    {
        PictureForm f;
        QVERIFY(f.show());
        f.analysed();
        const SvgContents svg = readSvg(ui::TakeDrawingPicture(*f.w.panelClient()).Svg);
        QVERIFY(svg.Parsed);
        QCOMPARE(svg.Images, 0);
        for (int n = 0; n < kCentres.size(); ++n) {
            QVERIFY2(hasEllipseAt(svg, kCentres[n]), qPrintable(QString::number(n)));
            QVERIFY2(svg.Texts.contains(QString::number(n)), qPrintable(svg.Texts.join(' ')));
        }
        // The totals of the detour network: 7, 6, 6, 7 and 6 hops.
        for (const char *total : { "7", "6" })
            QVERIFY2(svg.Texts.contains(QLatin1String(total)), qPrintable(svg.Texts.join(' ')));
    }

    // The PNG is the panel as the screen shows it: its nodes, its links, a painted cell and the
    // hovered route, pixel for pixel.
    void thePngIsThePanelAsShown()
    {
        PictureForm f;
        QVERIFY(f.show());
        f.shiftMoves(f.cellCentre(131), 6);
        f.analysed();
        f.hover(0, 3);
        QVERIFY(!f.w.findChild<ui::RouteOverlay *>()->route().isEmpty());
        const ui::DrawingPicture picture = ui::TakeDrawingPicture(*f.w.panelClient());
        const QImage shown = f.shown();
        QCOMPARE(picture.Png.size(), f.w.panelClient()->size());
        const struct
        {
            const char *what;
            QPoint at;
            QColor colour;
        } samples[] = {
            { "a node's disc", kCentres[4] + QPoint(4, 4), kRed },
            { "a link", QPoint(175, 265), kLink },
            { "the hovered route", QPoint(150, 200), kOrange },
        };
        for (const auto &sample : samples) {
            QCOMPARE(QColor(shown.pixel(sample.at)), sample.colour);
            QCOMPARE(QColor(picture.Png.pixel(sample.at)), sample.colour);
        }
        QStringList differing;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != picture.Png.pixel(x, y) && differing.size() < 40)
                    differing << QStringLiteral("%1,%2 %3 %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(QColor(shown.pixel(x, y)).name())
                                     .arg(QColor(picture.Png.pixel(x, y)).name());
        QCOMPARE(differing, QStringList());
        // Twice the size, for print: the same picture, each pixel a square of four.
        QCOMPARE(picture.Png2x.size(), picture.Png.size() * 2);
        QCOMPARE(QColor(picture.Png2x.pixel(kCentres[4] * 2 + QPoint(8, 8))), kRed);
    }

    // Ctrl+E and the toolbar's button ask for a file, with the two kinds of picture; the one
    // chosen is written, the route under the pointer in it.
    void ctrlEAsksForAFileAndSavesThePicture()
    {
        PictureForm f;
        QVERIFY(f.show());
        f.analysed();
        f.hover(0, 3);
        QString title;
        QStringList filters;
        const QString path = folder->filePath("drawing.png");
        answerFileDialog(path, &title, &filters);
        QTest::keyClick(f.win, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(title, QStringLiteral("Bild speichern"));
        QCOMPARE(filters, QStringList({ "SVG-Bild (*.svg)", "PNG-Bild (*.png)" }));
        const QImage saved(path);
        QCOMPARE(saved.size(), f.w.panelClient()->size());
        QCOMPARE(QColor(saved.pixel(150, 200)), kOrange);

        QCOMPARE(f.w.TB_picture->toolTip(), QStringLiteral("Bild speichern (Strg+E)"));
        const QString svgPath = folder->filePath("drawing"); // no extension: the filter's
        answerFileDialog(svgPath, &title, &filters);
        f.w.TB_picture->click();
        QVERIFY(readSvg(contents(svgPath + ".svg")).Parsed);
    }

    // The watch window's marks are on the picture as on the panel.
    void aWatchedSearchsMarksAreInThePicture()
    {
        PictureForm f;
        QVERIFY(f.show());
        f.analysed();
        ui::SearchWatch *watch = f.w.watchPair(0, 3);
        QVERIFY(watch);
        watch->toEnd();
        f.w.activateWindow();
        const ui::DrawingPicture picture = ui::TakeDrawingPicture(*f.w.panelClient());
        QCOMPARE(QColor(picture.Png.pixel(250, 200)), kOrange);
        QCOMPARE(QColor(picture.Png.pixel(250, 200)), QColor(f.shown().pixel(250, 200)));
        watch->close();
    }

    // What `velmora --export` writes is what the window saves: the same file, the same route.
    void theExportIsTheWindowsPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("network"); // the file's own; empty for the detour example
        QTest::newRow("svg with a route")
            << "route.svg" << QStringList { "--route", "0", "3" } << QByteArray();
        QTest::newRow("png with a route")
            << "route.png" << QStringList { "--route", "0", "3" } << QByteArray();
        QTest::newRow("svg, nothing analysed") << "plain.svg" << QStringList() << QByteArray();
        // The window would ask whether to fit a node outside the panel; the export asks nobody
        // and draws the panel as the file has it.
        QTest::newRow("png, a node outside")
            << "outside.png" << QStringList()
            << QByteArray(R"({"nodes": [{"id": 0, "x": 100, "y": 100}, {"id": 1, "x": 900, "y": )"
                          R"(100}], "links": [{"source": 0, "target": 1}]})");
    }

    void theExportIsTheWindowsPicture()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, network);
        QString example = QStringLiteral(VELMORA_EXAMPLES "/detour.json");
        if (!network.isEmpty()) {
            example = folder->filePath("network.json");
            QFile file(example);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(network) == network.size());
        }
        application()->setAsker(
            [](const QString &, const QString &, const QString &) { return false; });
        const auto answered = qScopeGuard([] { application()->setAsker({}); });
        PictureForm f;
        QVERIFY(f.show());
        QVERIFY(f.w.OpenNetworkFile(example));
        if (!arguments.isEmpty()) {
            f.analyse();
            f.hover(0, 3);
        }
        QString error;
        const QString saved = folder->filePath("window-" + name);
        QVERIFY2(
            ui::TakeDrawingPicture(*f.w.panelClient()).save(saved, 0, error), qPrintable(error));

        const QString exported = folder->filePath("export-" + name);
        QCOMPARE(
            runVelmora(QStringList { "--export", exported } + arguments + QStringList { example }),
            0);
        if (name.endsWith(".png"))
            QCOMPARE(QImage(exported), QImage(saved));
        else
            QCOMPARE(contents(exported), contents(saved));
    }

    // "Matrix als Bild" shows the last analysis: not before one, gone with the table, and a
    // double click on a pair watches its search as the table's does.
    void theMatrixButtonShowsTheLastAnalysis()
    {
        PictureForm f;
        QVERIFY(f.show());
        QCOMPARE(f.w.TB_matrix->toolTip(), QStringLiteral("Matrix als Bild"));
        QVERIFY(!f.w.TB_matrix->isEnabled());
        f.analysed();
        QVERIFY(f.w.TB_matrix->isEnabled());
        f.click(f.centreOf(f.w.TB_matrix));
        ui::MatrixWindow *matrix = f.w.matrixWindow();
        QVERIFY(matrix);
        QVERIFY(QTest::qWaitForWindowExposed(matrix, kWindowPatienceMs));
        QCOMPARE(matrix->picture().Hops->At(0, 3), 3);
        QCOMPARE(matrix->picture().Hops->Count, int32_t(kCentres.size()));

        QWindow *shown = matrix->windowHandle();
        const QPoint at = matrix->pictureView()->mapTo(
            matrix, ui::PairRect(matrix->picture().Hops->Count, 0, 3).center());
        QTest::mouseMove(shown, at);
        QTest::mouseDClick(shown, Qt::LeftButton, {}, at);
        auto *watch = f.w.findChild<ui::SearchWatch *>();
        QVERIFY(watch);
        QCOMPARE(watch->Start(), 0);
        QCOMPARE(watch->Target(), 3);

        // The window saves what --export-matrix writes.
        const QString saved = folder->filePath("window-matrix.png");
        QVERIFY(matrix->savePicture(saved));
        const QString exported = folder->filePath("export-matrix.png");
        QCOMPARE(runVelmora({ "--export-matrix", exported,
                     QStringLiteral(VELMORA_EXAMPLES "/detour.json") }),
            0);

        f.w.B_DataDelete->click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.w.matrixWindow(), kWindowPatienceMs);
        QVERIFY(!f.w.TB_matrix->isEnabled());
        QCOMPARE(QImage(exported), QImage(saved));
    }

    // A save that cannot be made says so and leaves no file, not even an empty one.
    void aPictureThatCannotBeSavedLeavesNoFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message"); // the start of it, after the path
        QTest::newRow("missing folder") << "nowhere/drawing.svg"
                                        << " kann nicht gespeichert";
        QTest::newRow("not a picture") << "drawing.jpg"
                                       << " kann nicht gespeichert werden: nur SVG- und PNG-Bilder";
    }

    void aPictureThatCannotBeSavedLeavesNoFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        PictureForm f;
        QVERIFY(f.show());
        f.analysed();
        const QString path = folder->filePath(name);
        QString error;
        QVERIFY(!ui::TakeDrawingPicture(*f.w.panelClient()).save(path, 0, error));
        QVERIFY2(error.startsWith(path + message), qPrintable(error));
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(
            QDir(folder->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // Each of the window's writers: a drawing (Ctrl+S, the kept drawing), the panel's picture
    // and the matrix's (and so --export and --export-matrix), and the drawing as a web page, by
    // what stands at the path.
    void everySaveWritesWhatStandsThereInPlace_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("target");
        for (const char *writer : { "drawing", "picture", "matrix", "web page" }) {
            for (const char *target :
                { "link to a null device", "pipe", "link to a full device" }) {
                // The page is a megabyte, more than a pipe holds unread.
                if (std::string_view(writer) != "web page" || std::string_view(target) != "pipe")
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(writer, target)))
                        << writer << target;
            }
        }
    }

    void everySaveWritesWhatStandsThereInPlace()
    {
        QFETCH(QString, writer);
        QFETCH(QString, target);
        const QString path = folder->filePath(writer == "drawing" ? "out.json"
                : writer == "web page"                            ? "out.html"
                                                                  : "out.svg");
        const QByteArray name = QFile::encodeName(path);
        int reader = -1;
        const auto closed = qScopeGuard([&] {
            if (reader >= 0)
                close(reader);
        });
        const bool full = target == "link to a full device";
        QString device = full ? QStringLiteral("/dev/full") : QStringLiteral("/dev/null");
        if (target == "pipe") {
            QCOMPARE(mkfifo(name.constData(), 0600), 0);
            // Open for reading first, without waiting, so that the save's opening finds a
            // reader; what is saved is far less than the pipe holds.
            reader = open(name.constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
        } else {
            if (geteuid() == 0) {
                // A device of the test's own where it may make one, so that a save that
                // replaced it could harm nothing else.
                device = folder->filePath("device");
                QCOMPARE(mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666,
                             makedev(1, full ? 7 : 3)),
                    0);
            } else if (!QFileInfo(device).exists()) {
                QSKIP("no such device here");
            }
            QVERIFY(QFile::link(device, path));
        }

        const graph::HopMatrix hops { 0, 2, 2, { 0, 1, 1, 0 } };
        QString error;
        bool saved = false;
        if (writer == "drawing")
            saved = ui::WriteDrawing(path, {}, {}, {}, error);
        else if (writer == "picture")
            saved = ui::DrawingPicture { "<svg/>", {}, {} }.save(path, 0, error);
        else if (writer == "web page")
            saved = ui::WriteDrawingPage(path, ui::WebPagePath(), {}, {}, {}, error);
        else
            saved = ui::SaveMatrixPicture(path, { &hops, nullptr, false }, error);

        if (full) {
            QVERIFY(!saved);
            QCOMPARE(error,
                QStringLiteral("%1 kann nicht gespeichert werden: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(ENOSPC))));
        } else {
            QVERIFY2(saved, qPrintable(error));
        }
        const QFileInfo at(path);
        if (target == "pipe") {
            QVERIFY(!at.isSymLink() && !at.isFile());
            char received[8] = {};
            QVERIFY(read(reader, received, sizeof received) > 0);
        } else {
            QVERIFY(at.isSymLink());
            QVERIFY(!QFileInfo(device).isFile());
        }
        // Nothing left beside it.
        QCOMPARE(QDir(folder->path())
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)
                     .size(),
            device.startsWith(folder->path()) ? 2 : 1);
    }

    // A link someone else put in a shared folder is not followed, and the window says why.
    void aPlantedLinkIsNotFollowed()
    {
        if (geteuid() != 0)
            QSKIP("a link of another owner needs root to be made");
        const QString shared = folder->filePath("shared");
        const QString target = folder->filePath("target.json");
        const QString link = shared + "/out.json";
        QVERIFY(QDir(folder->path()).mkdir("shared"));
        QVERIFY(QFile::link(target, link));
        QVERIFY(lchown(QFile::encodeName(link).constData(), 65534, 65534) == 0);
        QVERIFY(chmod(QFile::encodeName(shared).constData(), 01777) == 0);
        QString error;
        QVERIFY(!ui::WriteDrawing(link, {}, {}, {}, error));
        QCOMPARE(error,
            QStringLiteral("%1 kann nicht gespeichert werden: die Verknüpfung %1 liegt in einem "
                           "Ordner, in den alle schreiben dürfen, und gehört einem anderen: ihr "
                           "wird nicht gefolgt")
                .arg(link));
        QVERIFY(!QFileInfo::exists(target));
    }

private:
    // velmora with the arguments, without a display; its exit status, after a check that it
    // said nothing.
    int runVelmora(const QStringList &arguments) const
    {
        QProcess velmora;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM"); // it picks its own
        environment.remove("DISPLAY");
        environment.insert("VELMORA_LANGUAGE", "de");
        environment.insert("XDG_RUNTIME_DIR", folder->path());
        velmora.setProcessEnvironment(environment);
        velmora.start(QStringLiteral(VELMORA_PROGRAM), arguments);
        if (!velmora.waitForFinished(kWindowPatienceMs))
            return -1;
        const QByteArray said = velmora.readAllStandardError();
        if (!said.isEmpty())
            qWarning("velmora said: %s", said.constData());
        return said.isEmpty() ? velmora.exitCode() : -2;
    }

    std::unique_ptr<QTemporaryDir> folder; // a new one for each test
};

int main(int argc, char **argv)
{
    return runOffscreenTest<PictureTest, ui::VelmoraApplication>(argc, argv);
}

#include "picture_test.moc"
