/*
 * Drives a KeyedList in a shown, active window with key presses, focus changes and scroll bar
 * moves, then checks which rows are built, which one holds the focus and where the view stands.
 * Fixture puts the list between two line edits, so that Tab has somewhere to come from and to go;
 * Grid sets up square cells instead, and the last test puts a list inside a scroll area. Rows are
 * looked up by key, and the lookup gives null for a row that is not built. Focus is read from
 * QApplication, so the window has to be active before a test sends keys.
 */
#include "ui/kit/KeyActions.h"
#include "ui/kit/KeyedList.h"
#include "RowKeys.h"
#include "support/ActiveWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

using nimbrel::KeyedList;

using nimbrel::testing::numbered;

namespace {
// A row 30 points high with a reply field, like a conversation row.
QWidget* makeRow(const QString& key)
{
    auto* row = new QWidget;
    row->setObjectName(key);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(new QLabel(key));
    // Fixture::field takes the first line edit it finds in the row, so this one has to stay ahead
    // of any other that is added.
    auto* field = new QLineEdit;
    field->setAccessibleName(QStringLiteral("Reply"));
    layout->addWidget(field);
    // Equal to the estimate Fixture sets, so row n starts at exactly n * 30 whether or not the
    // rows above it were built. The scroll positions in the tests rest on this: 3000 is the top of
    // row-100.
    row->setFixedHeight(30);
    return row;
}

// The same row with a narrow second field at its trailing end.
QWidget* makeRowWithNote(const QString& key)
{
    // The note goes in after the reply field, so a lookup by type alone still gives the reply
    // field and the note has to be looked up by its object name.
    QWidget* row = makeRow(key);
    auto* note = new QLineEdit;
    note->setObjectName(QStringLiteral("note"));
    note->setAccessibleName(QStringLiteral("Note"));
    note->setFixedWidth(60);
    row->layout()->addWidget(note);
    return row;
}

// A window with a field above the list and one below it.
struct Fixture {
    // Declared first because the widgets below take it as their parent while they are constructed.
    // As their parent it also deletes them, so the plain pointers need no delete.
    QWidget window;
    // Qt's focus chain follows the order in which siblings are made, so the order of these members
    // gives the Tab order: before, the list, after.
    QLineEdit* before = new QLineEdit(&window);
    KeyedList* list;
    QLineEdit* after;

    explicit Fixture(int rows, QWidget* (*make)(const QString&) = makeRow)
        : list(new KeyedList({make, {}}, &window))
        , after(new QLineEdit(&window))
    {
        before->setGeometry(0, 0, 300, 20);
        list->setEstimatedRowHeight(30);
        list->setGeometry(0, 20, 300, 300);
        list->setKeys(numbered(rows));
        after->setGeometry(0, 320, 300, 20);
        window.resize(300, 340);
        // A constructor cannot use gtest's fatal ASSERT macros, so a window that does not become
        // active is recorded as a failure and the test goes on.
        EXPECT_TRUE(nimbrel::testing::showActive(window));
        // Lays the rows out at once, so a test can look them up right after construction without
        // running the event loop.
        list->layoutNow();
    }
    int scroll() const { return list->verticalScrollBar()->value(); }
    // Null when the row is not built, so a test has to bring the row into view before it uses the
    // result unchecked.
    QLineEdit* field(const QString& key) const
    {
        QWidget* row = list->rowWidget(key);
        return row ? row->findChild<QLineEdit*>() : nullptr;
    }
    // The focus sits on a control inside the row, and keyOf finds the row around it.
    QString focusedKey() const { return list->keyOf(QApplication::focusWidget()); }
    // The target is looked up afresh for each key, so a series of presses follows the focus from
    // row to row. Some widget must have the focus.
    void press(Qt::Key key) const { QTest::keyClick(QApplication::focusWidget(), key); }
    // The focused row lies in sight with the margin around it.
    bool focusedRowInView() const
    {
        // The focus has to be in a built row, as the result of the lookup is used unchecked. Its
        // geometry is relative to the viewport, so 0 is the upper edge of what is in sight.
        const QRect row = list->rowWidget(focusedKey())->geometry();
        const int margin = KeyedList::followMargin;
        // QRect::bottom() is top + height - 1, so the strict comparison still accepts a row that
        // ends exactly the margin above the lower edge.
        return row.top() >= margin && row.bottom() < list->viewport()->height() - margin;
    }
};
// A grid of 100 cells at least 80 points wide, 6 apart, in a 350 x 200 window.
struct Grid {
    QWidget window;
    KeyedList* list;

    explicit Grid(QWidget* (*make)(const QString&))
        : list(new KeyedList({make, {}}, &window))
    {
        // A line of n cells needs n * 80 + (n - 1) * 6, which is why the tests count (width + 6) /
        // 86 columns. A viewport 350 wide gives 356 / 86 = 4 columns of (350 - 18) / 4 = 83 each;
        // a scroll bar that takes some of the width leaves less for the cells.
        list->setGrid(80, 6);
        list->setGeometry(0, 0, 350, 200);
        list->setKeys(numbered(100));
        window.resize(350, 200);
        EXPECT_TRUE(nimbrel::testing::showActive(window));
        list->layoutNow();
    }
};
} // namespace

TEST(KeyedList, BuildsOnlyTheVisibleRowsOfALongList)
{
    Fixture f(10000);
    // A view of 300 shows 10 rows of 30, or 11 when the first and last are cut, so the bound
    // leaves one to spare.
    EXPECT_LE(f.list->builtRowCount(), 12);
    // Rows that were not built count at the estimated height, so the range is right from the
    // start.
    EXPECT_EQ(f.list->verticalScrollBar()->maximum(), 10000 * 30 - f.list->viewport()->height());
    // 150000 / 30 = 5000, which puts row-5000 at the very top.
    f.list->verticalScrollBar()->setValue(150000);
    EXPECT_TRUE(f.list->rowWidget(QStringLiteral("row-5000")));
    EXPECT_FALSE(f.list->rowWidget(QStringLiteral("row-0")));
    QCoreApplication::processEvents(); // dropped rows are deleted later
    EXPECT_LE(f.list->builtRowCount(), 12);
}

TEST(KeyedList, KeepsAFocusedRowsDraftCaretAndScrollThroughAReorderOfEveryRow)
{
    Fixture f(10000);
    QLineEdit* field = f.field(QStringLiteral("row-3"));
    ASSERT_TRUE(field);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("on my way"));
    field->setCursorPosition(3);
    // A second row holds a draft without focus.
    QLineEdit* other = f.field(QStringLiteral("row-5"));
    // The keys are sent to the widget itself, so row-5 gets its text without taking the focus.
    QTest::keyClicks(other, QStringLiteral("later"));
    field->setFocus();

    f.list->verticalScrollBar()->setValue(3000); // both rows scroll out of sight
    QCoreApplication::processEvents();
    EXPECT_EQ(f.field(QStringLiteral("row-3")), field);
    EXPECT_EQ(f.field(QStringLiteral("row-5")), other);

    const QString anchor = QStringLiteral("row-100");
    // At scroll 3000 row-100 is at the top of the view. After the reversal its index is 9999 - 100
    // = 9899, so the list has to scroll to 296970 to keep it at the same y.
    const int anchorTop = f.list->rowWidget(anchor)->y();
    QList<QString> reversed = numbered(10000);
    std::reverse(reversed.begin(), reversed.end());
    f.list->setKeys(reversed);
    f.list->layoutNow();
    QCoreApplication::processEvents();

    EXPECT_EQ(f.field(QStringLiteral("row-3")), field) << "the same widget, not a copy";
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->text(), u"on my way");
    EXPECT_EQ(field->cursorPosition(), 3);
    EXPECT_EQ(f.field(QStringLiteral("row-5"))->text(), u"later");
    ASSERT_TRUE(f.list->rowWidget(anchor));
    EXPECT_EQ(f.list->rowWidget(anchor)->y(), anchorTop) << "the row in view stays where it was";
    // Two more than the 12 for the rows in view: row-3 is kept for its focus and row-5 for its
    // draft.
    EXPECT_LE(f.list->builtRowCount(), 14);
}

TEST(KeyedList, ScrollsAFocusedRowIntoViewWithAMarginOnlyWhenFocusEntersTheRow)
{
    Fixture f(100);
    const int page = f.list->viewport()->height();
    // row-9 spans 270...300 and sticks out at the bottom when the page is shorter.
    QLineEdit* field = f.field(QStringLiteral("row-9"));
    ASSERT_TRUE(field);
    field->setFocus();
    // The row ends at 300 and wants 12 below it, so a page of 298 scrolls to 14. A page of 312 or
    // more would not scroll at all, hence the max with 0.
    EXPECT_EQ(f.scroll(), std::max(0, 300 + 12 - page));

    const int settled = f.scroll();
    f.list->verticalScrollBar()->setValue(settled + 5);
    // A label is no focus stop by default. With a policy it becomes a second one in the row, so
    // the focus can move without leaving row-9.
    f.list->rowWidget(QStringLiteral("row-9"))->findChild<QLabel*>()->setFocusPolicy(Qt::StrongFocus);
    f.list->rowWidget(QStringLiteral("row-9"))->findChild<QLabel*>()->setFocus();
    EXPECT_EQ(f.scroll(), settled + 5) << "focus moved inside the row";

    // The first row: the margin reaches past the top, the list stops at 0.
    f.field(QStringLiteral("row-0"))->setFocus();
    EXPECT_EQ(f.scroll(), 0);

    f.list->setScrolls(false);
    f.list->layoutNow();
    // The same step that scrolled the list at the start of the test.
    f.field(QStringLiteral("row-9"))->setFocus();
    EXPECT_EQ(f.scroll(), 0) << "a list that does not scroll never follows";
}

TEST(KeyedList, TabWalksTheRowsInListOrderPastTheVisibleOnes)
{
    Fixture f(1000);
    f.field(QStringLiteral("row-0"))->setFocus();
    // The view holds about ten rows, so most of these steps need a row that was not built when the
    // walk began. ASSERT stops at the first wrong step, since later ones would only repeat the
    // failure.
    for (int i = 1; i <= 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(f.list->keyOf(QApplication::focusWidget()), QStringLiteral("row-%1").arg(i));
    }
    const QRect shown = f.list->rowWidget(QStringLiteral("row-40"))->geometry();
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.bottom(), f.list->viewport()->height());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(f.list->keyOf(QApplication::focusWidget()), u"row-39");
}

TEST(KeyedList, LaysAGridOfSquareCellsThatFillTheWidth)
{
    Grid grid([](const QString&) { return new QWidget; });
    KeyedList& list = *grid.list;
    const int width = list.viewport()->width();
    // The last cell has no gap after it; adding one gap to the width makes every column count as
    // 86.
    const int columns = (width + 6) / 86;
    const int cell = (width - (columns - 1) * 6) / columns;
    const QRect second = list.rowWidget(QStringLiteral("row-1"))->geometry();
    // With a width of 350 this is QRect(89, 0, 83, 83), and the next line, starting at row-4,
    // begins at 89.
    EXPECT_EQ(second, QRect(cell + 6, 0, cell, cell));
    EXPECT_EQ(list.rowWidget(QString(QStringLiteral("row-%1")).arg(columns))->geometry().top(), cell + 6);
    // Whole lines that fit plus two for cut or spare ones: 200 / 89 + 2 = 4 lines, or 16 of the
    // 100 cells.
    EXPECT_LE(list.builtRowCount(), columns * (200 / (cell + 6) + 2));
}

TEST(KeyedList, ArrowKeysMoveToTheNearestControlOfTheNextRowInTheCurrentOrder)
{
    Fixture f(1000, makeRowWithNote);
    f.field(QStringLiteral("row-0"))->setFocus();
    for (int i = 1; i <= 40; ++i) {
        f.press(Qt::Key_Down);
        ASSERT_EQ(f.focusedKey(), QStringLiteral("row-%1").arg(i));
    }
    EXPECT_TRUE(f.focusedRowInView());
    f.press(Qt::Key_Up);
    EXPECT_EQ(f.focusedKey(), u"row-39");

    // From the note at the trailing end, the note of the row below.
    f.list->rowWidget(QStringLiteral("row-39"))->findChild<QLineEdit*>(QStringLiteral("note"))->setFocus();
    f.press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"note");
    EXPECT_EQ(f.focusedKey(), u"row-40");

    // A draft typed after arriving by key survives a reorder of every row,
    // and the arrows then follow the new order.
    f.press(Qt::Key_Up);
    QLineEdit* note = static_cast<QLineEdit*>(QApplication::focusWidget());
    QTest::keyClicks(note, QStringLiteral("call back"));
    // Moves the caret from 9 to 8, inside the text, so a caret put back to either end by the
    // reorder would be noticed.
    QTest::keyClick(note, Qt::Key_Left);
    QList<QString> reversed = numbered(1000);
    std::reverse(reversed.begin(), reversed.end());
    f.list->setKeys(reversed);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), note);
    EXPECT_EQ(note->text(), u"call back");
    EXPECT_EQ(note->cursorPosition(), 8);
    // Reversed, row-n is at index 999 - n: row-39 is at 960 and the row below it, at 961, is
    // row-38.
    f.press(Qt::Key_Down);
    EXPECT_EQ(f.focusedKey(), u"row-38");
    EXPECT_TRUE(f.focusedRowInView());
    f.press(Qt::Key_Up);
    f.press(Qt::Key_Up);
    EXPECT_EQ(f.focusedKey(), u"row-40");
    EXPECT_EQ(f.list->rowWidget(QStringLiteral("row-39"))->findChild<QLineEdit*>(QStringLiteral("note"))->text(),
              u"call back") << "the row with the draft stays built while out of sight";

    // At the first row Up does nothing, not even scroll.
    f.list->verticalScrollBar()->setValue(0);
    // row-999 is now the first row, so with the bar at 0 it is in view and built.
    f.field(QStringLiteral("row-999"))->setFocus();
    f.press(Qt::Key_Up);
    EXPECT_EQ(f.focusedKey(), u"row-999");
    EXPECT_EQ(f.scroll(), 0);
}

TEST(KeyedList, ArrowKeysWalkAGridByCellAndByLine)
{
    Grid grid([](const QString&) -> QWidget* {
        auto* cell = new QWidget;
        // The cells hold no child control; the focus sits on the cell itself, which is why the
        // test calls setFocus on the row widget.
        nimbrel::thumbnailKeyActions(cell, [] {});
        return cell;
    });
    KeyedList& list = *grid.list;
    const int columns = (list.viewport()->width() + 6) / 86;
    // With a single column row-1 would be below row-0, not to its right, and the steps that follow
    // would mean nothing.
    ASSERT_GE(columns, 2);
    const auto focused = [&] { return list.keyOf(QApplication::focusWidget()); };
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    list.rowWidget(QStringLiteral("row-0"))->setFocus();
    press(Qt::Key_Right);
    EXPECT_EQ(focused(), u"row-1");
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), QStringLiteral("row-%1").arg(1 + columns));
    press(Qt::Key_Left);
    EXPECT_EQ(focused(), QStringLiteral("row-%1").arg(columns));
    press(Qt::Key_Left);
    EXPECT_EQ(focused(), QStringLiteral("row-%1").arg(columns - 1)) << "back along the line before";
    // Far more presses than there are lines, so the later ones check that the focus stays put at
    // the end. With 4 columns the last line is full and row-99 is straight below; with 3 it is
    // alone on its line and is the nearest cell.
    for (int line = 0; line < 100; ++line)
        press(Qt::Key_Down);
    EXPECT_EQ(focused(), u"row-99") << "down to the nearest cell of the last line, then no further";
    const QRect cell = list.rowWidget(focused())->geometry();
    EXPECT_LE(cell.bottom(), list.viewport()->height());
}

TEST(KeyedList, TabEntersAtTheFirstVisibleRowAndShiftTabAtTheLast)
{
    Fixture f(1000);
    f.list->verticalScrollBar()->setValue(3000 + 10); // row-100 is cut at the top
    QCoreApplication::processEvents();
    // Rounds up to the first row shown whole: row-100 spans 3000 to 3030 and is cut, and 3039 / 30
    // gives 101.
    const int shownFirst = (3000 + 10 + 29) / 30;
    // Rounds down to the last row shown whole: with a view of 300, 3310 / 30 = 110 rows end by the
    // lower edge, and the last of them is row-109.
    const int shownLast = (3000 + 10 + f.list->viewport()->height()) / 30 - 1;
    f.before->setFocus();
    f.press(Qt::Key_Tab);
    EXPECT_EQ(f.focusedKey(), QStringLiteral("row-%1").arg(shownFirst));
    f.after->setFocus();
    f.press(Qt::Key_Backtab);
    EXPECT_EQ(f.focusedKey(), QStringLiteral("row-%1").arg(shownLast));

    // Out at either end to the widgets around the list.
    f.list->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    f.field(QStringLiteral("row-0"))->setFocus();
    f.press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), f.before);
    f.list->verticalScrollBar()->setValue(f.list->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    f.field(QStringLiteral("row-999"))->setFocus();
    f.press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.after);
    // Rows made after the widgets around the list still sit inside it in the
    // focus chain: Tab from the last widget wraps to the first, past no row.
    f.press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.before);
}

TEST(KeyedList, AListWithoutControlsTakesFocusItselfAndScrollsByKey)
{
    // Labels take no focus, so no row offers Tab a place to stop.
    Fixture f(1000, [](const QString& key) -> QWidget* {
        auto* row = new QLabel(key);
        row->setFixedHeight(30);
        return row;
    });
    f.before->setFocus();
    f.press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.list);
    f.press(Qt::Key_Down);
    EXPECT_GT(f.scroll(), 0);
    f.press(Qt::Key_PageDown);
    // The Down before and this page together move the list by more than one view.
    EXPECT_GT(f.scroll(), f.list->viewport()->height());
    f.press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.after);
    f.press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), f.list);
    f.press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), f.before);
}

// A list as tall as its rows on a page that a scroll area scrolls.
TEST(KeyedListSizedToRows, BuildsWhatTheAreaAroundItShowsAndTabBringsTheNextRowIntoSight)
{
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* before = new QLineEdit;
    column->addWidget(before);
    auto* list = new KeyedList({makeRow, {}});
    // The list takes the full 15000 of its rows, so the bar that moves is the area's, and what is
    // in sight depends on the area and not on the list's own size.
    list->setSizedToRows(true);
    list->setEstimatedRowHeight(30);
    list->setKeys(numbered(500));
    column->addWidget(list);
    area.setWidget(page);
    area.resize(300, 300);
    ASSERT_TRUE(nimbrel::testing::showActive(area));
    // Gives layout work that leads to further events several turns to settle.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(list->height(), 500 * 30);
    EXPECT_GT(area.verticalScrollBar()->maximum(), 500 * 30 - 300);
    EXPECT_TRUE(list->rowWidget(QStringLiteral("row-0")));
    EXPECT_LT(list->builtRowCount(), 25);

    // The rows of a new scroll position are there before the next event turn, for its first frame.
    QScrollBar* bar = area.verticalScrollBar();
    // The list begins below the line edit, so this brings row-200 to the top, apart from the
    // column's spacing. row-205 is 150 further down and still within the area's 300.
    bar->setValue(before->height() + 200 * 30);
    EXPECT_TRUE(list->rowWidget(QStringLiteral("row-200")));
    EXPECT_TRUE(list->rowWidget(QStringLiteral("row-205")));
    EXPECT_FALSE(list->rowWidget(QStringLiteral("row-0")));
    EXPECT_LT(list->builtRowCount(), 25);

    // Tab walks on past the rows built, and the area scrolls each into sight.
    bar->setValue(0);
    list->rowWidget(QStringLiteral("row-5"))->findChild<QLineEdit*>()->setFocus(Qt::OtherFocusReason);
    // From row-5, 15 steps lead to row-20, which starts 600 down the list and so lies well outside
    // the first view of 300.
    for (int i = 0; i < 15; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(list->keyOf(QApplication::focusWidget()), QStringLiteral("row-20"));
    QWidget* row = list->rowWidget(QStringLiteral("row-20"));
    // The row's own geometry is relative to the list, which is far taller than the view, so the
    // position is mapped to the area's viewport.
    const QRect shown(row->mapTo(area.viewport(), QPoint()), row->size());
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.bottom(), area.viewport()->height());
    EXPECT_GT(bar->value(), 0);
}
