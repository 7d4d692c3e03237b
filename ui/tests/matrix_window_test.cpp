// The hop matrix as a picture: its colours in the PNG, the SVG, saving that fails whole, and the
// window's tooltips, detour switch and double click.

#include "ui/matrix_window.h"

#include "ui/velmora_application.h"

#include "terrain/tests/offscreen_main.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <QXmlStreamReader>

namespace {

// 0 reaches every node, 3 has no route to 0; the routes found take 1 to 3 hops, and 0 -> 3 and
// 1 -> 3 go round by 2 and 1 hops.
const graph::HopMatrix kHops { 4, 0, 4, { 0, 1, 2, 3, 1, 0, 1, 2, 2, 1, 0, 1, 0, 2, 1, 0 } };
// Laid out as kHops is, row by start and column by target. 3 -> 0 holds 0 here just as pairs with
// no detour do, so this matrix alone cannot tell a missing route from a direct one; kHops must be
// asked.
const graph::HopMatrix kDetours { 4, 0, 4, { 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0 } };

const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);
const QColor kViridisLow(68, 1, 84);
const QColor kViridisMiddle(33, 144, 140);
const QColor kViridisHigh(253, 231, 37);
const QColor kMostDetour(8, 48, 107);

// Ends each expected tooltip except the diagonal's, which is empty. The leading line break puts
// the hint on a line below the pair's value.
const QString kDoubleClickHint = QStringLiteral("\nDoppelklick: Suche Schritt für Schritt");

// The picture gets the addresses of the two constants, which outlive each test that uses it;
// detours picks which matrix gives the colours.
ui::MatrixPicture picture(bool detours) { return { &kHops, &kDetours, detours }; }

QColor squareColour(const QImage &image, int start, int target)
{
    return image.pixelColor(ui::PairRect(kHops.Count, start, target).center());
}

// The square's colour where every pixel of it has that colour, edges included, else the first
// pixel that differs, and where.
QString wholeSquare(const QImage &image, int start, int target)
{
    // QRect's right() and bottom() name the last pixel inside, hence the <= in both loops. A
    // square that differs somewhere yields text such as "#ffffff at (5, 7)", which can equal no
    // plain colour name, so the comparison fails and shows the place.
    const QRect square = ui::PairRect(kHops.Count, start, target);
    const QColor colour = image.pixelColor(square.topLeft());
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            if (image.pixelColor(x, y) != colour)
                return QStringLiteral("%1 at (%2, %3)")
                    .arg(image.pixelColor(x, y).name())
                    .arg(x)
                    .arg(y);
    return colour.name();
}

// The window shown and active, with the pointer parked clear of the squares.
struct Shown
{
    ui::MatrixWindow w { kHops, kDetours, nullptr };
    QWindow *win = nullptr;

    // Must succeed before win is used: the native window handle is fetched only once the window is
    // active, and win stays null on failure. Callers therefore wrap it in QVERIFY.
    bool show()
    {
        w.show();
        if (!QTest::qWaitForWindowActive(&w, kWindowPatienceMs))
            return false;
        win = w.windowHandle();
        QTest::mouseMove(win, QPoint(1, 1));
        return true;
    }

    // The square's centre in window coordinates. PairRect counts from the picture's corner, while
    // the simulated mouse events go to the window and count from the window's.
    QPoint square(int start, int target) const
    {
        return w.pictureView()->mapTo(&w, ui::PairRect(kHops.Count, start, target).center());
    }
};

// The cast holds because main names ui::VelmoraApplication as the application type to run the
// tests with.
ui::VelmoraApplication *application() { return static_cast<ui::VelmoraApplication *>(qApp); }

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name with _data
// supplies rows. Messages the application reports land in reported, so a test can check both that
// a failure was told and that a success was silent.
class MatrixWindowTest : public QObject
{
    Q_OBJECT

    QStringList reported;

private slots:
    // Runs before each test and each data row, so reported holds the messages of the current row
    // alone.
    void init()
    {
        reported.clear();
        application()->setErrorReporter([this](const QString &message) { reported << message; });
    }

    void cleanup()
    {
        // The reporter set in init captures this; replacing it with an empty one keeps the
        // application from holding on to the test object between rows.
        application()->setErrorReporter({});
        // Tooltip text belongs to the whole application, not to a window, so a tip left up by one
        // row could be read by the next.
        QToolTip::hideText();
    }

    void pngColoursEachSquare_data()
    {
        QTest::addColumn<bool>("detours");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("target");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("diagonal") << false << 2 << 2 << kWhite;
        QTest::newRow("no route") << false << 3 << 0 << kGrey;
        QTest::newRow("fewest hops") << false << 0 << 1 << kViridisLow;
        // 2 hops lie halfway between the fewest, 1, and the most, 3: (2 - 1) / (3 - 1) = 0.5,
        // hence the middle of the scale.
        QTest::newRow("between") << false << 0 << 2 << kViridisMiddle;
        QTest::newRow("most hops") << false << 0 << 3 << kViridisHigh;
        QTest::newRow("detours: diagonal") << true << 2 << 2 << kWhite;
        // The detour matrix holds 0 both here and for 0 -> 1 in the next row, yet one is grey and
        // the other white; the difference has to come from the hop matrix.
        QTest::newRow("detours: no route") << true << 3 << 0 << kGrey;
        QTest::newRow("detours: none") << true << 0 << 1 << kWhite;
        QTest::newRow("detours: most") << true << 0 << 3 << kMostDetour;
    }

    void pngColoursEachSquare()
    {
        QFETCH(bool, detours);
        QFETCH(int, start);
        QFETCH(int, target);
        QFETCH(QColor, colour);
        const QTemporaryDir dir;
        const QString path = dir.filePath("matrix.png");
        QString error;
        QVERIFY2(ui::SaveMatrixPicture(path, picture(detours), error), qPrintable(error));
        // Reading the file back tests what was written rather than the image in memory. An
        // unreadable file gives a null image, which the size check catches before any pixel is
        // looked up.
        const QImage image(path);
        QCOMPARE(image.size(), ui::MatrixPictureSize(kHops.Count));
        QCOMPARE(wholeSquare(image, start, target), colour.name());
    }

    void detourShadeDarkensWithTheDetour()
    {
        const QImage image = ui::MatrixImage(picture(true));
        // Detours of 0, 1 and 2 hops in turn. The shade for 1 is pinned only by its order between
        // white and the darkest blue, not by an exact colour.
        const int none = squareColour(image, 0, 1).lightness();
        const int one = squareColour(image, 1, 3).lightness();
        const int two = squareColour(image, 0, 3).lightness();
        QVERIFY2(none > one && one > two,
            qPrintable(QStringLiteral("%1 %2 %3").arg(none).arg(one).arg(two)));
    }

    void svgIsAWholeSvgDocument()
    {
        const QTemporaryDir dir;
        const QString path = dir.filePath("matrix.svg");
        QString error;
        QVERIFY2(ui::SaveMatrixPicture(path, picture(false), error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader svg(&file);
        QVERIFY(svg.readNextStartElement());
        QCOMPARE(svg.name(), QStringLiteral("svg"));
        const QSize size = ui::MatrixPictureSize(kHops.Count);
        QCOMPARE(svg.attributes().value("viewBox"),
            QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
        int images = 0;
        // The comparison adds 1 or 0 to the count, and readNext() runs before name(), so the name
        // is that of the element just read. Malformed XML also ends the loop, which is why
        // hasError() is checked after it.
        while (!svg.atEnd())
            images += svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u"image";
        QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
        QCOMPARE(images, 1);
    }

    // An empty reason stands for the system's, whatever it says.
    void failedSaveLeavesNoFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // The type is a supported one, so this failure comes from the system, whose wording the
        // test leaves open.
        QTest::newRow("missing folder") << "nirgends/matrix.png"
                                        << "";
        QTest::newRow("other type") << "matrix.bmp"
                                    << "nur SVG- und PNG-Bilder werden unterstützt";
        // Saving does not choose a type by itself; the extension is added earlier, when the name
        // comes from the file dialog.
        QTest::newRow("no extension") << "matrix"
                                      << "nur SVG- und PNG-Bilder werden unterstützt";
    }

    void failedSaveLeavesNoFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QString error;
        QVERIFY(!ui::SaveMatrixPicture(path, picture(false), error));
        const QString start = path + " kann nicht gespeichert werden: ";
        QVERIFY2(error.startsWith(start) && !error.contains('\n'), qPrintable(error));
        if (!reason.isEmpty())
            QCOMPARE(error, start + reason);
        else
            QVERIFY2(error.size() > start.size(), qPrintable(error));
        // Hidden entries are listed too, so a temporary file left under a dotted name would show,
        // as would a "nirgends" folder made on the way.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
    }

    void windowSavesWhatItShowsAndReportsFailures()
    {
        Shown s;
        QVERIFY(s.show());
        QCheckBox *box = s.w.detoursBox();
        QTest::mouseClick(s.win, Qt::LeftButton, {}, box->mapTo(&s.w, box->rect().center()));
        QVERIFY(s.w.showsDetours());
        const QImage shown = s.w.pictureView()->grab().toImage();
        // 0 -> 3 tells the two views apart: it is the high end of the hop scale in one and the
        // darkest detour blue in the other. The same square is checked in the saved file below.
        QCOMPARE(squareColour(shown, 0, 3), kMostDetour);

        const QTemporaryDir dir;
        QVERIFY(s.w.savePicture(dir.filePath("matrix.png")));
        QCOMPARE(squareColour(QImage(dir.filePath("matrix.png")), 0, 3), kMostDetour);
        // Checked before the failing save, so that the single message expected afterwards can only
        // be that save's.
        QVERIFY(reported.isEmpty());

        QVERIFY(!s.w.savePicture(dir.filePath("matrix.jpg")));
        QCOMPARE(reported,
            QStringList(dir.filePath("matrix.jpg")
                + " kann nicht gespeichert werden: nur SVG- und PNG-Bilder werden unterstützt"));
    }

    // The name typed without an extension takes the chosen filter's.
    void saveButtonAsksForTheFile()
    {
        Shown s;
        QVERIFY(s.show());
        const QTemporaryDir dir;
        QString title;
        QStringList filters;
        // Set up before the click, because the click does not return while the modal dialog is
        // open; the timer fires inside the dialog's own event loop. If no file dialog is up, title
        // stays empty and the comparison below fails.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            dialog->setDirectory(dir.path());
            dialog->selectNameFilter("PNG-Bild (*.png)");
            dialog->selectFile("matrix");
            // QFileDialog declares accept() protected, so it is called by name through the
            // meta-object system.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QPushButton *save = s.w.saveButton();
        QTest::mouseClick(s.win, Qt::LeftButton, {}, save->mapTo(&s.w, save->rect().center()));
        QCOMPARE(title, "Bild speichern");
        QCOMPARE(filters, QStringList({ "SVG-Bild (*.svg)", "PNG-Bild (*.png)" }));
        QCOMPARE(QImage(dir.filePath("matrix.png")).size(), ui::MatrixPictureSize(kHops.Count));
        QVERIFY(reported.isEmpty());
    }

    void tooltipNamesThePairAndItsValue_data()
    {
        QTest::addColumn<bool>("detours");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("tip");
        QTest::newRow("hops") << false << 0 << 3 << "Route 0 → 3: 3 Sprünge" + kDoubleClickHint;
        // 1 takes the singular "Sprung"; 3, 2 and also 0 take the plural "Sprünge".
        QTest::newRow("one hop") << false << 2 << 3 << "Route 2 → 3: 1 Sprung" + kDoubleClickHint;
        QTest::newRow("no route") << false << 3 << 0
                                  << "Keine Route von 3 nach 0" + kDoubleClickHint;
        QTest::newRow("diagonal") << false << 1 << 1 << "";
        QTest::newRow("detour") << true << 0 << 3 << "Umweg 0 → 3: 2 Sprünge" + kDoubleClickHint;
        QTest::newRow("one hop detour")
            << true << 1 << 3 << "Umweg 1 → 3: 1 Sprung" + kDoubleClickHint;
        // A detour of 0 is still reported as a value, unlike the missing route in the next row,
        // although kDetours holds 0 for both.
        QTest::newRow("no detour") << true << 1 << 0 << "Umweg 1 → 0: 0 Sprünge" + kDoubleClickHint;
        QTest::newRow("detours: no route")
            << true << 3 << 0 << "Keine Route von 3 nach 0" + kDoubleClickHint;
    }

    // The help event goes to the widget Qt finds under the point, as the pointer's would.
    void tooltipNamesThePairAndItsValue()
    {
        QFETCH(bool, detours);
        QFETCH(int, start);
        QFETCH(int, target);
        QFETCH(QString, tip);
        Shown s;
        QVERIFY(s.show());
        s.w.setShowDetours(detours);
        const QPoint at = s.square(start, target);
        QWidget *under = s.w.childAt(at);
        QCOMPARE(under, s.w.pictureView());
        const QPoint local = under->mapFrom(&s.w, at);
        QHelpEvent help(QEvent::ToolTip, local, under->mapToGlobal(local));
        // sendEvent delivers at once, so the tooltip text can be read on the next line without
        // waiting for Qt's hover delay.
        QApplication::sendEvent(under, &help);
        QCOMPARE(QToolTip::text(), tip);
    }

    void tooltipFollowsThePointer()
    {
        Shown s;
        QVERIFY(s.show());
        QTest::mouseMove(s.win, s.square(0, 2));
        // Here the tip comes from a real pointer move and may need the event loop to run first, so
        // the comparison is retried until it holds or times out.
        QTRY_COMPARE(QToolTip::text(), "Route 0 → 2: 2 Sprünge" + kDoubleClickHint);
    }

    void doubleClickAsksForThePairsSearch_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("asked");
        QTest::newRow("route") << 1 << 3 << true;
        QTest::newRow("no route") << 3 << 0 << true;
        QTest::newRow("diagonal") << 2 << 2 << false;
    }

    void doubleClickAsksForThePairsSearch()
    {
        QFETCH(int, start);
        QFETCH(int, target);
        QFETCH(bool, asked);
        Shown s;
        QVERIFY(s.show());
        // The spy must exist before the double click, as it records only signals sent after it is
        // connected. Comparing the whole list also catches a request sent twice.
        QSignalSpy searches(&s.w, &ui::MatrixWindow::searchRequested);
        const QPoint at = s.square(start, target);
        QTest::mouseMove(s.win, at);
        QTest::mouseDClick(s.win, Qt::LeftButton, {}, at);
        const QList<QList<QVariant>> expected
            = asked ? QList<QList<QVariant>> { { start, target } } : QList<QList<QVariant>> {};
        QCOMPARE(searches, expected);
    }

    void pairAtCorners_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QPoint>("pair"); // start, target; (-1, -1) for none
        const QPoint none(-1, -1);
        for (const int count : { 4, 2000 }) {
            const int last = count - 1;
            // Starts a row with its count and leaves the point and the pair to be streamed on. The
            // return type is spelled out because plain auto would drop the reference, and
            // QTestData cannot be copied.
            const auto row = [count](const char *name) -> QTestData & {
                return QTest::addRow("%d nodes: %s", count, name) << count;
            };
            row("top left") << ui::PairRect(count, 0, 0).topLeft() << QPoint(0, 0);
            // Targets run across and starts run down, so the top right square is the pair (0,
            // last), (0, 3) for 4 nodes.
            row("top right") << ui::PairRect(count, 0, last).topRight() << QPoint(0, last);
            row("bottom left") << ui::PairRect(count, last, 0).bottomLeft() << QPoint(last, 0);
            row("bottom right") << ui::PairRect(count, last, last).bottomRight()
                                << QPoint(last, last);
            row("left of the grid") << ui::PairRect(count, 0, 0).topLeft() - QPoint(1, 0) << none;
            row("above the grid") << ui::PairRect(count, 0, 0).topLeft() - QPoint(0, 1) << none;
            // bottomRight() is the last pixel inside the square, so one step further is the first
            // pixel outside the grid.
            row("right of the grid")
                << ui::PairRect(count, last, last).bottomRight() + QPoint(1, 0) << none;
            row("below the grid") << ui::PairRect(count, last, last).bottomRight() + QPoint(0, 1)
                                  << none;
        }
    }

    void pairAtCorners()
    {
        QFETCH(int, count);
        QFETCH(QPoint, point);
        QFETCH(QPoint, pair);
        const graph::HopMatrix hops { count, 0, count, {} }; // PairAt reads only the count
        const auto found = ui::PairAt(point, { &hops, nullptr, false });
        QCOMPARE(found ? QPoint(found->first, found->second) : QPoint(-1, -1), pair);
    }

    // Small networks get squares that carry their numbers; big ones a grid that fits a screen.
    void squaresShrinkWithTheNetwork_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("side");
        QTest::newRow("4") << 4 << 12;
        QTest::newRow("40") << 40 << 12;
        // 300 squares of 4 pixels make 1200 across, where 12 pixels each would make 3600.
        QTest::newRow("300") << 300 << 4;
        QTest::newRow("2000") << 2000 << 1;
    }

    void squaresShrinkWithTheNetwork()
    {
        QFETCH(int, count);
        QFETCH(int, side);
        QCOMPARE(ui::PairRect(count, 0, 0).size(), QSize(side, side));
        // The step between diagonal neighbours equals the side, so squares touch with neither gap
        // nor overlap.
        QCOMPARE(ui::PairRect(count, 1, 1).topLeft() - ui::PairRect(count, 0, 0).topLeft(),
            QPoint(side, side));
    }
};

int main(int argc, char **argv)
{
    return runOffscreenTest<MatrixWindowTest, ui::VelmoraApplication>(argc, argv);
}

#include "matrix_window_test.moc"
