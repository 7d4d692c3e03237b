// The fonts and the style the layout was measured in, and every caption whole in the room its
// control gives it.

#include "ui/main_window.h"

#include "ui/classic_look.h"
#include "ui/result_list.h"

#include "terrain/tests/offscreen_main.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <algorithm>
#include <utility>

// Constructs the main form and compares what Qt resolves and measures with figures written down
// here: font families, pixel sizes and the style first, then caption widths in pixels. Qt Test
// calls initTestCase before the rest and skips the test functions if it fails, so the pixel checks
// run only when the font file is there. captionsFitTheirControls takes its rows from the _data
// slot of the same name and leaves the choice of text and available width to captionAndRoom, while
// startColumnsFitTheirCaptions measures the table's header directly.
class WindowLookTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QDir(QString::fromLatin1(ui::kClassicFontDirectory)).exists("tahoma.ttf"),
            "the fonts of the layout are missing: scripts/setup installs fonts-wine");
    }

    void theWindowUsesTheLayoutsFontsAndStyle()
    {
        TForm1 w;
        // QFontInfo describes the font actually matched; QFont::family() would return the
        // requested name even when a fallback is drawn.
        const QFontInfo windowFont(w.font());
        QCOMPARE(windowFont.family(), QStringLiteral("Tahoma"));
        QCOMPARE(windowFont.pixelSize(), 10);
        const QFontInfo boldHint(w.Lbl_NodeText3->font());
        QCOMPARE(boldHint.family(), QStringLiteral("Tahoma"));
        QVERIFY(boldHint.bold());
        QCOMPARE(boldHint.pixelSize(), 11);
        QFont number;
        number.setFamily(QString::fromLatin1(ui::kNumberFontFamily));
        QCOMPARE(QFontInfo(number).family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(QApplication::style()->name(), QStringLiteral("windows"));
    }

    // A folder without the fonts registers nothing and fails nothing: the window then starts
    // with the fallback font.
    void aFolderWithoutTheFontsRegistersNothing()
    {
        QCOMPARE(ui::RegisterClassicFonts(QDir::temp().filePath("velmora-no-fonts-here")), 0);
    }

    // The names are object names, matched exactly by findChild. A row must name a label, a push
    // button or a group box, the three kinds captionAndRoom can measure.
    void captionsFitTheirControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width"); // as laid out
        QTest::newRow("Lbl_ZellTest1") << "Lbl_ZellTest1" << 121;
        QTest::newRow("Lbl_ZellTest2") << "Lbl_ZellTest2" << 124;
        QTest::newRow("lbl_zM") << "lbl_zM" << 27;
        QTest::newRow("Lbl_NodeText1") << "Lbl_NodeText1" << 170;
        QTest::newRow("Lbl_NodeText2") << "Lbl_NodeText2" << 162;
        QTest::newRow("Lbl_NodeText3") << "Lbl_NodeText3" << 233;
        QTest::newRow("B_DataDelete") << "B_DataDelete" << 79;
        QTest::newRow("GB_Zellen") << "GB_Zellen" << 219;
        QTest::newRow("GB_Data") << "GB_Data" << 267;
        QTest::newRow("BG_Nodes") << "BG_Nodes" << 265;
    }

    void captionsFitTheirControls()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        TForm1 w;
        w.show();
        // A label's position and width and its group box's width are read from the live widgets,
        // so the window has to be up before measuring.
        QVERIFY(QTest::qWaitForWindowExposed(&w, kWindowPatienceMs));
        QWidget *control = w.findChild<QWidget *>(name);
        QVERIFY(control);
        const auto [caption, room] = captionAndRoom(*control, width);
        const int needed = control->fontMetrics().horizontalAdvance(caption);
        QVERIFY2(needed <= room,
            qPrintable(
                QStringLiteral("\"%1\" needs %2 px, has %3").arg(caption).arg(needed).arg(room)));
    }

    void startColumnsFitTheirCaptions()
    {
        TForm1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, kWindowPatienceMs));
        QHeaderView *header = w.DataView->horizontalHeader();
        // The header margin lies on both sides of the caption, hence the doubling: a margin of 4
        // px, say, would leave 30 of the first column's 38 px for text.
        const int margins
            = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // In column order, and not read from the header: a change to the starting widths has to be
        // made here too.
        const int widths[] = { 38, 60, 68 };
        for (int column = 0; column < 3; ++column) {
            const QString caption = header->model()->headerData(column, Qt::Horizontal).toString();
            const int needed = header->fontMetrics().horizontalAdvance(caption) + margins;
            QVERIFY2(needed <= widths[column],
                qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3")
                               .arg(caption)
                               .arg(needed)
                               .arg(widths[column])));
        }
    }

private:
    // The caption and the width it may take: a label's own width, which grows to its text
    // where a font is wider than the one the layout was measured in, but only inside its group
    // box's frame; a button's contents inside its bevel, at the width laid out; a group box's
    // width beside the title's indent on both sides.
    static std::pair<QString, int> captionAndRoom(QWidget &control, int width)
    {
        if (auto *label = qobject_cast<QLabel *>(&control)) {
            const int frame
                = label->parentWidget()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            // x() counts from the group box's left edge, so this is the span from the label's
            // start to the frame on the right: in a box 219 wide with a frame of 2, a label at 8
            // has 209.
            const int inBox = label->parentWidget()->width() - frame - label->x();
            return { label->text(), std::min(std::max(width, label->width()), inBox) };
        }
        if (auto *button = qobject_cast<QPushButton *>(&control)) {
            QStyleOptionButton option;
            option.initFrom(button);
            // initFrom also sets the rectangle, to the button's present size, so the laid-out
            // width must be put in after it.
            option.rect = QRect(0, 0, width, button->height());
            option.text = button->text();
            const QRect contents
                = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            return { button->text(), contents.width() };
        }
        auto *group = qobject_cast<QGroupBox *>(&control);
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.rect = QRect(0, 0, width, group->height());
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = group->style()->subControlRect(
            QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        // The option's rectangle starts at 0, so left() is the title's indent; with an indent of
        // 8, a width of 219 leaves 203.
        return { group->title(), width - 2 * title.left() };
    }
};

int main(int argc, char **argv) { return runOffscreenTest<WindowLookTest>(argc, argv); }

#include "window_look_test.moc"
