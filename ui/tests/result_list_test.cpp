/*
 * Checks a result list widget through its Qt model, its column widths and simulated mouse and key
 * input. Test tables come from running the real reachability analysis on a small chain of linked
 * nodes. The central test fills one list step by step and another in a single call, then compares
 * text snapshots of both. Tests that measure widths, drag, click or type show the list and wait
 * for its window first, since layout, focus and event delivery depend on it. Every test builds its
 * own list, so none relies on what another left behind.
 */
#include "ui/result_list.h"

#include "graph/reachability.h"
#include "terrain/tests/offscreen_main.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

using graph::Alignment;

// A string_view need not end in a null character, so the length goes along with the pointer.
// Decoding as UTF-8 keeps captions such as "dLänge" intact.
QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the list shows: every caption, text, alignment and width.
QStringList shown(const ui::ResultList &list)
{
    const QAbstractItemModel *model = list.model();
    // Columns come first, then one entry per row with its cells as text@alignment. Keeping them as
    // separate entries lets a failed QCOMPARE name the first one that differs.
    QStringList lines;
    for (int c = 0; c < model->columnCount(); ++c)
        lines << QStringLiteral("column %1 '%2' align %3 width %4")
                     .arg(c)
                     .arg(model->headerData(c, Qt::Horizontal).toString())
                     .arg(model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt())
                     .arg(list.columnWidth(c));
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString() + "@"
                    + model->index(r, c).data(Qt::TextAlignmentRole).toString();
        lines << cells.join(' ');
    }
    return lines;
}

// Builds the list the way the analysis does: column 0, then for each start its column and
// its row, then the remaining columns and rows.
void replayInAnalysisOrder(ui::ResultList &list, const graph::ResultTable &table)
{
    // Clears both, since removing the rows leaves the columns standing and a list used before
    // would otherwise keep its old ones.
    list.removeAllColumns();
    list.removeAllRows();
    auto addColumn = [&](size_t c) {
        list.addColumn(fromUtf8(table.Columns[c].Caption), table.Columns[c].Align);
    };
    // The index addRow returns is the handle for appendText, which takes no column: the first text
    // lands in column 1, the next in column 2, because column 0 holds the row's caption.
    auto addRow = [&](size_t r) {
        const int row = list.addRow(fromUtf8(table.Rows[r].Caption));
        for (int t = 0; t < table.Rows[r].TextCount(); ++t)
            list.appendText(row, fromUtf8(table.Rows[r].Text(t)));
    };
    addColumn(0);
    // The last row belongs to no start. The table must have at least one row, as the subtraction
    // is unsigned and would wrap round at zero.
    const size_t starts = table.Rows.size() - 1;
    // Rows go in before all their columns exist. For a chain of three, row 0 is added when the
    // list has just columns 0 and 1, and its later texts must turn up once columns 2 to 5 follow.
    for (size_t s = 0; s < starts; ++s) {
        addColumn(s + 1);
        addRow(s);
    }
    for (size_t c = starts + 1; c < table.Columns.size(); ++c)
        addColumn(c);
    addRow(starts);
}

// Nodes stand 40 apart on one line, at x = 20, 60, 100 for a count of 3, and each is linked to the
// one before it. A count of 1 gives a single node and no link.
graph::ResultTable analyseChain(int count)
{
    graph::NodeList nodes;
    for (int i = 0; i < count; ++i)
        graph::AddNode(nodes, 40 * i + 20, 50);
    for (int i = 1; i < count; ++i)
        graph::Connect(nodes, i - 1, i);
    graph::SearchPair pair;
    graph::AnalysisDisplay display;
    return graph::AnalyseReachability(nodes, pair, display);
}

// Meant for comparison with the viewport's width: the two are equal when the last column fills the
// space the others leave.
int sumOfWidths(const ui::ResultList &list)
{
    int sum = 0;
    for (int c = 0; c < list.model()->columnCount(); ++c)
        sum += list.columnWidth(c);
    return sum;
}

} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data supplies the rows for
// the test of the same name and is not a test itself.
class ResultListTest : public QObject
{
    Q_OBJECT

private slots:
    void operationsFillColumnsAndRows()
    {
        ui::ResultList list;
        // Centre is requested for column 0 too, so the left alignment found below must come from
        // the list and not from the caller.
        list.addColumn("Objekt", Alignment::Centre);
        list.addColumn("Eigenschaft", Alignment::Centre);
        list.addColumn("Wert", Alignment::Left);
        const int row = list.addRow("tc7");
        list.appendText(row, "Farbwert");
        list.appendText(row, "255");
        const QAbstractItemModel *model = list.model();
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->index(0, 0).data().toString(), "tc7");
        QCOMPARE(model->index(0, 1).data().toString(), "Farbwert");
        QCOMPARE(model->index(0, 2).data().toString(), "255");
        // A first column is left-aligned whatever was asked for.
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        // The role combines a horizontal and a vertical flag: centred is 0x4 + 0x80 = 132, left is
        // 0x1 + 0x80 = 129.
        const int centre = Qt::AlignHCenter | Qt::AlignVCenter;
        QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), left);
        QCOMPARE(model->index(0, 0).data(Qt::TextAlignmentRole).toInt(), left);
        QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), centre);
        QCOMPARE(model->index(0, 1).data(Qt::TextAlignmentRole).toInt(), centre);
    }

    void removingRowsKeepsTheColumns()
    {
        ui::ResultList list;
        list.setTable(analyseChain(3));
        const int columns = list.model()->columnCount();
        list.removeAllRows();
        QCOMPARE(list.model()->rowCount(), 0);
        QCOMPARE(list.model()->columnCount(), columns);
        // Checking the last caption as well as the count shows that the columns kept their content
        // when the rows went.
        QCOMPARE(list.model()->headerData(columns - 1, Qt::Horizontal).toString(), "dLänge");
        list.removeAllColumns();
        QCOMPARE(list.model()->columnCount(), 0);
    }

    // The whole table in one step shows exactly what the analysis's own sequence of
    // operations would, widths included.
    void setTableMatchesTheOperations_data()
    {
        QTest::addColumn<int>("nodes");
        QTest::newRow("one node: a caption column only") << 1;
        QTest::newRow("chain of three") << 3;
        // Twelve nodes make 15 columns: the captions, one per target and two at the end. They do
        // not fit into 267 pixels, so this row covers the case where nothing is left for the last
        // column.
        QTest::newRow("chain of twelve, wider than the list") << 12;
    }

    void setTableMatchesTheOperations()
    {
        QFETCH(int, nodes);
        const graph::ResultTable table = analyseChain(nodes);
        ui::ResultList stepwise, whole;
        for (ui::ResultList *list : { &stepwise, &whole }) {
            // Both lists need the same size, because the last column's width depends on it and the
            // snapshots include widths.
            list->resize(267, 401);
            list->show();
            QVERIFY(QTest::qWaitForWindowExposed(list, kWindowPatienceMs));
        }
        replayInAnalysisOrder(stepwise, table);
        // If this column's fixed width of 38 outlived setTable, column 0 would differ from the
        // stepwise list's and the comparison would fail.
        whole.addColumn("Objekt", Alignment::Left, 38); // replaced whole
        whole.setTable(table);
        QCOMPARE(shown(whole), shown(stepwise));
        QCOMPARE(whole.table(), table);
    }

    // Every header-fit column but the last fits its caption; the last takes the rest of the
    // list's width, or its own fit when nothing is left. Adding a column or resizing the
    // list applies the rule again.
    void lastColumnTakesTheRest()
    {
        ui::ResultList list;
        list.resize(267, 401);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list, kWindowPatienceMs));
        QHeaderView *header = list.horizontalHeader();
        list.addColumn("Objekt", Alignment::Left);
        list.addColumn("Eigenschaft", Alignment::Left);
        QCOMPARE(list.columnWidth(0), header->sectionSizeHint(0));
        QCOMPARE(sumOfWidths(list), list.viewport()->width());

        list.addColumn("Wert", Alignment::Left);
        // Column 1 was the last one until now and had been stretched; it must shrink back to its
        // caption's fit when "Wert" takes over that place.
        QCOMPARE(list.columnWidth(1), header->sectionSizeHint(1));
        QVERIFY(list.columnWidth(2) > header->sectionSizeHint(2));
        QCOMPARE(sumOfWidths(list), list.viewport()->width());

        list.resize(400, 401);
        QCOMPARE(sumOfWidths(list), list.viewport()->width());

        // Twenty more columns bring the total to 23, so index 22 is now the last.
        for (int i = 0; i < 20; ++i)
            list.addColumn(QString::number(i), Alignment::Left);
        QVERIFY(sumOfWidths(list) > list.viewport()->width());
        QCOMPARE(list.columnWidth(22), header->sectionSizeHint(22));
    }

    // Columns given a width keep it.
    void fixedWidthsStay()
    {
        ui::ResultList list;
        list.resize(267, 401);
        list.addColumn("Objekt", Alignment::Left, 38);
        list.addColumn("Eigenschaft", Alignment::Left, 60);
        // The widths add up to 38 + 60 + 68 = 166, well below the list's 267, so this also shows
        // that a last column with a given width is not stretched.
        list.addColumn("Wert", Alignment::Left, 68);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list, kWindowPatienceMs));
        QCOMPARE(list.columnWidth(0), 38);
        QCOMPARE(list.columnWidth(1), 60);
        QCOMPARE(list.columnWidth(2), 68);
    }

    // A divider dragged by the user gives its column that width for good; the last column
    // takes the rest again, then and when the list is resized.
    void draggedDividerKeepsItsWidth()
    {
        ui::ResultList list;
        list.resize(267, 401);
        list.addColumn("Objekt", Alignment::Left);
        list.addColumn("Eigenschaft", Alignment::Left);
        list.addColumn("Wert", Alignment::Left);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list, kWindowPatienceMs));
        QHeaderView *header = list.horizontalHeader();
        const int fitted = list.columnWidth(0);
        // The native window exists once the list has been shown. Events sent to it are delivered
        // to the widget under the point, as real input would be.
        QWindow *win = list.windowHandle();
        // The last pixel of column 0, halfway down the header, is where the divider can be
        // grabbed. It is mapped to the list because the events use window coordinates.
        const QPoint divider = header->mapTo(&list, QPoint(fitted - 1, header->height() / 2));
        QTest::mouseMove(win, divider);
        QTest::mousePress(win, Qt::LeftButton, {}, divider);
        // The moves run through 5, 10, 15, 20 and 25 pixels. The drag resizes on movement, so the
        // final offset must be reached before the button is released there.
        for (int dx = 5; dx <= 25; dx += 5)
            QTest::mouseMove(win, divider + QPoint(dx, 0));
        QTest::mouseRelease(win, Qt::LeftButton, {}, divider + QPoint(25, 0));
        QCOMPARE(list.columnWidth(0), fitted + 25);
        // The 25 pixels come out of the last column; the one in between stays at its fit.
        QCOMPARE(list.columnWidth(1), header->sectionSizeHint(1));
        QCOMPARE(sumOfWidths(list), list.viewport()->width());

        list.resize(400, 401);
        QCOMPARE(list.columnWidth(0), fitted + 25);
        QCOMPARE(sumOfWidths(list), list.viewport()->width());
        list.addColumn("mehr", Alignment::Left);
        QCOMPARE(list.columnWidth(0), fitted + 25);
    }

    // One whole row at a time is selected, and the selection shows only while the list has
    // the focus.
    void selectionIsOneRowShownOnlyWithFocus()
    {
        QWidget window;
        // The children belong to the window, which is on the stack and deletes them at the end of
        // the test.
        auto *list = new ui::ResultList(&window);
        auto *other = new QLineEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(other);
        window.resize(300, 300);
        list->setTable(analyseChain(3));
        window.show();
        // Waits for an active window and not just a visible one, as hasFocus() is true only inside
        // the active window.
        QVERIFY(QTest::qWaitForWindowActive(&window, kWindowPatienceMs));
        QWindow *win = window.windowHandle();
        const QRect row1 = list->visualRect(list->model()->index(1, 1));
        const QPoint click = list->viewport()->mapTo(&window, row1.center());
        // With the focus elsewhere beforehand, the check after the click proves that clicking
        // brings it to the list.
        other->setFocus();
        QTest::mouseMove(win, click);
        QTest::mouseClick(win, Qt::LeftButton, {}, click);
        QVERIFY(list->hasFocus());
        QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
        // As many selected cells as columns means the whole row is selected, although the click
        // hit a single cell in column 1.
        QCOMPARE(list->selectionModel()->selectedIndexes().size(), list->model()->columnCount());
        const QRect row2 = list->visualRect(list->model()->index(2, 1));
        const QPoint next = list->viewport()->mapTo(&window, row2.center());
        QTest::mouseMove(win, next);
        QTest::mouseClick(win, Qt::LeftButton, {}, next);
        QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(list->selectionModel()->selectedRows().front().row(), 2);

        // A pixel of the selected row beside its text.
        const QPoint probe = list->visualRect(list->model()->index(2, 0)).topLeft() + QPoint(1, 2);
        const QColor base = list->palette().color(QPalette::Base);
        QVERIFY(list->viewport()->grab().toImage().pixelColor(probe) != base);
        other->setFocus();
        QVERIFY(!list->hasFocus());
        // The pixel is back to the plain background while the row stays selected, as the next
        // check shows: losing the focus changes the painting, not the selection.
        QCOMPARE(list->viewport()->grab().toImage().pixelColor(probe), base);
        QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
        list->setFocus();
        QVERIFY(list->viewport()->grab().toImage().pixelColor(probe) != base);
    }

    // The first column's text can be edited in place; the others cannot.
    void firstColumnIsEditableInPlace_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caption");
        QTest::newRow("first column") << 0 << "neu";
        // Row 1, column 1 holds the hops from node 1 to node 0, which is one link, so "1" must
        // still be there after the attempt to type over it.
        QTest::newRow("second column") << 1 << "1";
    }

    void firstColumnIsEditableInPlace()
    {
        QFETCH(int, column);
        QFETCH(QString, caption);
        ui::ResultList list;
        list.resize(267, 200);
        list.setTable(analyseChain(3));
        list.show();
        QVERIFY(QTest::qWaitForWindowActive(&list, kWindowPatienceMs));
        QWindow *win = list.windowHandle();
        const QPoint cell = list.viewport()->mapTo(
            &list, list.visualRect(list.model()->index(1, column)).center());
        QTest::mouseMove(win, cell);
        QTest::mouseClick(win, Qt::LeftButton, {}, cell);
        QTest::keyClick(win, Qt::Key_F2);
        // The view creates its editor as a child of the viewport. A cell that cannot be edited
        // yields null, so the typing is skipped and the text is still checked below.
        auto *editor = list.viewport()->findChild<QLineEdit *>();
        if (editor) {
            // Selecting the old text makes the typed one replace it, whatever the caption was.
            editor->selectAll();
            QTest::keyClicks(editor, "neu");
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::sendPostedEvents(); // the editor commits after its key press
        }
        QCOMPARE(list.model()->index(1, column).data().toString(), caption);
    }
};

// The test class is declared in a source file, so moc's output has to be included after it to
// supply its meta-object.
int main(int argc, char **argv) { return runOffscreenTest<ResultListTest>(argc, argv); }

#include "result_list_test.moc"
