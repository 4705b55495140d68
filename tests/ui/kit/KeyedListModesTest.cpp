// The keyed list anchored at the bottom, with rows of mixed and
// width-dependent heights, and as a grid with full-width section rows.
#include "ui/kit/KeyActions.h"
#include "ui/kit/KeyedList.h"
#include "RowKeys.h"
#include "support/ActiveWindow.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using nimbrel::KeyedList;

using nimbrel::testing::numbered;
using nimbrel::testing::rowKey;

namespace {
// The pictures are for looking at only: neither the folder nor the save is checked, so a failure
// here fails no test.
void saveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
    QDir().mkpath(folder);
    window.grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

// Used both to set up the list and in the expected positions, so the two stay in step.
constexpr int padding = 14;
constexpr int spacing = 10;

// A transcript: rows 20 to 109 points high (none at the estimate) with a
// field each, 10 apart and padded 14, anchored at the bottom.
struct Transcript {
    // Declared first because the list is created with its address as parent. The window owns the
    // list, and the pointer below is only for reaching it.
    QWidget window;
    QMap<QString, int> heights;
    KeyedList* list;

    // The row factory captures this, so a Transcript must stay where it was made and not be copied
    // or moved. The closing layoutNow() lets tests read geometry as soon as the constructor
    // returns.
    explicit Transcript(int rows, KeyedList::Anchor anchor = KeyedList::Anchor::bottom)
        : list(new KeyedList({[this](const QString& key) { return makeRow(key); }, {}}, &window))
    {
        list->setAnchor(anchor);
        list->setEstimatedRowHeight(44);
        list->setSpacing(spacing);
        list->setPadding({padding, padding, padding, padding});
        list->setGeometry(0, 0, 300, 300);
        list->setKeys(numbered(rows));
        window.resize(300, 300);
        EXPECT_TRUE(nimbrel::testing::showActive(window));
        list->layoutNow();
    }
    QWidget* makeRow(const QString& key)
    {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(4, 0, 4, 0);
        layout->addWidget(new QLabel(key));
        layout->addWidget(new QLineEdit);
        const int n = key.section(u'-', 1).toInt();
        // A key without an entry in heights gets a height from its number: row 3 is 20 + 111 % 90
        // = 41 high. As 37 and 90 share no factor, 90 neighbouring rows take each height from 20
        // to 109 once.
        row->setFixedHeight(heights.value(key, 20 + (n * 37) % 90));
        return row;
    }
    QScrollBar* bar() const { return list->verticalScrollBar(); }
    int viewHeight() const { return list->viewport()->height(); }
    // A row that is not built gives a null rectangle, which inSight() then leaves out as invalid.
    QRect rowAt(const QString& key) const
    {
        const QWidget* row = list->rowWidget(key);
        return row ? row->geometry() : QRect();
    }
    // Where each row in sight stands in the viewport.
    QMap<QString, int> inSight() const
    {
        QMap<QString, int> tops;
        for (const QString& key : list->keys()) {
            const QRect row = rowAt(key);
            // A row cut off by an edge counts as in sight; one that is built but wholly scrolled
            // out does not.
            if (row.isValid() && row.bottom() >= 0 && row.top() < viewHeight())
                tops.insert(key, row.top());
        }
        return tops;
    }
};
} // namespace

TEST(KeyedListAtTheBottom, OpensAtTheNewestOfFiveThousandMixedRowsAndFollowsNewOnes)
{
    Transcript t(5000);
    EXPECT_EQ(t.bar()->value(), t.bar()->maximum());
    EXPECT_GT(t.bar()->maximum(), 0);
    // QRect's bottom() is the last line inside the row, top + height - 1, so the + 1 here and
    // below gives its true lower edge.
    EXPECT_EQ(t.rowAt(rowKey(4999)).bottom() + 1, t.viewHeight() - padding);
    // 4999 * 37 % 90 is 13, so the row must be 33 high, not the estimated 44.
    EXPECT_EQ(t.rowAt(rowKey(4999)).height(), 20 + (4999 * 37) % 90) << "measured, not estimated";
    EXPECT_EQ(t.rowAt(rowKey(4998)).bottom() + 1 + spacing, t.rowAt(rowKey(4999)).top());
    // The lowest rows take 20 + 10 points, so at most 300 / 30 = 10 fill the view; with two more
    // for the edges, 12 of the 5000 may be built.
    EXPECT_LE(t.list->builtRowCount(), 300 / (20 + spacing) + 2);

    // A row arriving while at the bottom is followed.
    t.list->setKeys(numbered(5001));
    t.list->layoutNow();
    ASSERT_TRUE(t.list->rowWidget(rowKey(5000)));
    EXPECT_EQ(t.rowAt(rowKey(5000)).bottom() + 1, t.viewHeight() - padding);
    EXPECT_EQ(t.bar()->value(), t.bar()->maximum());

    // The last row growing, then shrinking, keeps the bottom in view.
    for (const int height : {250, 30}) {
        // Row 5000 starts at 20 + 185000 % 90 = 70 points, so 250 makes it grow and 30 makes it
        // shrink.
        t.list->rowWidget(rowKey(5000))->setFixedHeight(height);
        t.list->layoutNow();
        EXPECT_EQ(t.rowAt(rowKey(5000)).height(), height);
        EXPECT_EQ(t.rowAt(rowKey(5000)).bottom() + 1, t.viewHeight() - padding);
    }
    saveScreenshot(t.window, QStringLiteral("keyed-list-bottom"));

    // Scrolled up, a new row is not followed; back at the bottom it is again.
    t.bar()->setValue(t.bar()->maximum() - 100);
    const QMap<QString, int> before = t.inSight();
    t.list->setKeys(numbered(5002));
    t.list->layoutNow();
    // Equal maps mean the same rows in sight, each at the same height in the view.
    EXPECT_EQ(t.inSight(), before);
    t.list->scrollToEnd();
    t.list->setKeys(numbered(5003));
    t.list->layoutNow();
    EXPECT_EQ(t.rowAt(rowKey(5002)).bottom() + 1, t.viewHeight() - padding);

    // Scrolled up, rows all new (another conversation) open at their end.
    t.bar()->setValue(1000);
    // Keys 20000 to 22999 share none with the rows before, so no row in sight is left to hold in
    // place.
    t.list->setKeys(numbered(3000, 20000));
    t.list->layoutNow();
    EXPECT_EQ(t.rowAt(rowKey(22999)).bottom() + 1, t.viewHeight() - padding);
}

TEST(KeyedListAtTheBottom, AShortListSitsAtTheBottomOfItsView)
{
    // The rows are 20 and 57 high; with spacing and padding they take 20 + 10 + 57 + 28 = 115
    // points of a view 300 high, so there is nothing to scroll.
    Transcript t(2);
    EXPECT_EQ(t.bar()->maximum(), 0);
    EXPECT_EQ(t.rowAt(rowKey(1)).bottom() + 1, t.viewHeight() - padding);
    EXPECT_EQ(t.rowAt(rowKey(0)).bottom() + 1 + spacing, t.rowAt(rowKey(1)).top());
}

TEST(KeyedListAtTheBottom, WhileScrolledUpNothingInSightMoves)
{
    // Each change happens outside the rows in sight; a row above is one that
    // stays built, holding a draft, after it scrolled out at the top.
    struct Case {
        const char* name;
        // Gets the key of the row that was scrolled out at the top; changes that do not concern it
        // ignore the argument.
        std::function<void(Transcript&, const QString& above)> change;
    };
    const Case cases[] = {
        {"rows arriving above",
         [](Transcript& t, const QString&) {
             // Puts 300 rows, numbered 9000 to 9299, in front of row 0. The list goes by the order
             // given, not by the numbers.
             QList<QString> keys = numbered(300, 9000);
             keys += numbered(5000);
             t.list->setKeys(keys);
         }},
        {"rows leaving above", [](Transcript& t, const QString&) { t.list->setKeys(numbered(4000, 1000)); }},
        {"a row above growing",
         [](Transcript& t, const QString& above) { t.list->rowWidget(above)->setFixedHeight(400); }},
        {"a row above shrinking",
         [](Transcript& t, const QString& above) { t.list->rowWidget(above)->setFixedHeight(5); }},
        {"a row arriving below", [](Transcript& t, const QString&) { t.list->setKeys(numbered(5001)); }},
        {"the width changing, remeasuring every row",
         [](Transcript& t, const QString&) { t.list->resize(280, 300); }},
    };
    // Holding the rows in sight must not depend on the anchor, so each change is tried with both.
    for (const auto anchor : {KeyedList::Anchor::bottom, KeyedList::Anchor::top}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(anchor == KeyedList::Anchor::bottom ? "at the bottom" : "at the top");
            Transcript t(5000, anchor);
            t.bar()->setValue(t.bar()->maximum() / 2);
            // The map sorts by key text. Halfway down, the row numbers all have four digits, so
            // the first key is also the topmost row.
            const QString above = t.inSight().firstKey();
            // The typed draft is what keeps this row built once it is out of sight; the cases that
            // resize it need its widget.
            QTest::keyClicks(t.list->rowWidget(above)->findChild<QLineEdit*>(), QStringLiteral("draft"));
            // Two view heights, more than enough to carry a row of at most 109 points out at the
            // top. The two assertions below confirm that it is gone from sight but still built.
            t.bar()->setValue(t.bar()->value() + 600);
            ASSERT_TRUE(t.list->rowWidget(above));
            ASSERT_LT(t.rowAt(above).bottom(), 0);
            const QMap<QString, int> before = t.inSight();
            // With too few rows in sight, the comparison below would prove little.
            ASSERT_GE(before.size(), 3);

            c.change(t, above);
            QCoreApplication::processEvents(); // the row's own request to be measured again
            t.list->layoutNow();
            EXPECT_EQ(t.inSight(), before);
            EXPECT_NE(t.bar()->value(), t.bar()->maximum()) << "still scrolled up";
        }
    }
}

// Rows further up are known only by their estimate of 44. One that measures 109 on coming into
// view would push the shown rows down by 65 unless the list makes up for it.
TEST(KeyedListAtTheBottom, ScrollingUpIntoRowsNotMeasuredYetMovesTheShownRowsByTheStepOnly)
{
    Transcript t(5000);
    for (int step = 0; step < 30; ++step) {
        const QMap<QString, int> before = t.inSight();
        // No layoutNow() follows, so the positions must already be right when setValue() returns.
        t.bar()->setValue(t.bar()->value() - 40);
        const QMap<QString, int> after = t.inSight();
        for (auto it = before.begin(); it != before.end(); ++it) {
            // A row may leave the view at the bottom during a step; only rows in sight both before
            // and after can be compared.
            if (after.contains(it.key())) {
                ASSERT_EQ(after[it.key()], it.value() + 40) << qPrintable(it.key()) << " at step " << step;
            }
        }
    }
}

TEST(KeyedList, RowsOfHeightForWidthAreMeasuredAgainAtANewWidthAndWhenTheyAsk)
{
    QWidget window;
    const auto text = [](const QString& key) {
        // The last digit of the key sets the length: row 99 repeats the phrase nine times, row 90
        // not at all. Rows thus wrap to different heights.
        return key + QStringLiteral(" says") + QStringLiteral(" something longer").repeated(key.back().digitValue());
    };
    auto* list = new KeyedList({[&](const QString& key) -> QWidget* {
                                    auto* label = new QLabel(text(key));
                                    label->setWordWrap(true);
                                    return label;
                                },
                                {}},
                               &window);
    list->setAnchor(KeyedList::Anchor::bottom);
    list->setGeometry(0, 0, 300, 300);
    list->setKeys(numbered(100));
    window.resize(300, 300);
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    list->layoutNow();
    // No padding is set on this list, so a row is as wide as the viewport. A row that is not built
    // counts as not fitting, and the cast holds because the factory makes only labels.
    const auto fitsItsWidth = [&](const QString& key) {
        auto* label = static_cast<QLabel*>(list->rowWidget(key));
        return label && label->height() == label->heightForWidth(list->viewport()->width());
    };
    const QString last = rowKey(99);
    ASSERT_TRUE(fitsItsWidth(last));
    const int wide = list->rowWidget(last)->height();

    list->resize(120, 300);
    list->layoutNow();
    EXPECT_TRUE(fitsItsWidth(last));
    EXPECT_GT(list->rowWidget(last)->height(), wide);
    EXPECT_EQ(list->rowWidget(last)->geometry().bottom() + 1, list->viewport()->height()) << "still at the bottom";

    // A row whose text changed asks for a new layout and is measured again.
    static_cast<QLabel*>(list->rowWidget(last))->setText(text(last).repeated(3));
    // Straight after setText() the label still has its old height, which proves that the new text
    // needs another one. The wait below then relies on the label's own request, with no
    // layoutNow() to help it.
    ASSERT_FALSE(fitsItsWidth(last));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fitsItsWidth(last); }));
    EXPECT_EQ(list->rowWidget(last)->geometry().bottom() + 1, list->viewport()->height());
}

namespace {
// Photos by day: 10,000 cells in 300 sections of 33 or 34, in columns of at
// least 80 points, 6 apart, under full-width headers.
struct Photos {
    QWidget window;
    KeyedList* list;
    QList<QString> keys;
    QList<int> sectionAt; // index of each section's header

    // Builds the keys in display order, each header right before its cells: 100 days of 34 and 200
    // of 33 make 10,000 cells, and the headers bring the list to 10,300 keys.
    Photos()
    {
        for (int day = 0; day < 300; ++day) {
            sectionAt.append(int(keys.size()));
            keys.append(QStringLiteral("day-%1").arg(day));
            for (int i = 0; i < (day < 100 ? 34 : 33); ++i)
                keys.append(QStringLiteral("photo-%1-%2").arg(day).arg(i));
        }
        list = new KeyedList({.make = [](const QString& key) { return makeCell(key); },
                              .isSection = [](const QString& key) { return key.startsWith(u"day-"); }},
                             &window);
        // The least column width and the gap; the helpers below work out the expected columns from
        // the same 80 and 6.
        list->setGrid(80, 6);
        list->setPadding({12, 12, 12, 12});
        list->setGeometry(0, 0, 400, 300);
        list->setKeys(keys);
        window.resize(400, 300);
        EXPECT_TRUE(nimbrel::testing::showActive(window));
        list->layoutNow();
    }
    static QWidget* makeCell(const QString& key)
    {
        if (key.startsWith(u"day-")) {
            auto* header = new QLabel(key.toUpper());
            header->setContentsMargins(0, 6, 0, 0);
            return header;
        }
        auto* cell = new QLabel(key.section(u'-', 2));
        cell->setAlignment(Qt::AlignCenter);
        cell->setAutoFillBackground(true);
        cell->setBackgroundRole(QPalette::Mid);
        nimbrel::thumbnailKeyActions(cell, [] {});
        return cell;
    }
    // The viewport less 12 points of padding on either side.
    int width() const { return list->viewport()->width() - 24; }
    // n columns need n * 80 + (n - 1) * 6 points, so one more gap is added before dividing by 86.
    // A width of 376 gives 382 / 86 = 4.
    int columns() const { return (width() + 6) / 86; }
    // What the gaps leave is shared evenly and rounded down: (376 - 18) / 4 = 89, with 2 points
    // left over.
    int cell() const { return (width() - (columns() - 1) * 6) / columns(); }
    // Unlike Transcript::rowAt(), this needs the row to be built, as it uses the widget without a
    // check.
    QRect at(const QString& key) const { return list->rowWidget(key)->geometry(); }
    QString focused() const { return list->keyOf(QApplication::focusWidget()); }
    // Goes to whatever has the focus at that moment, so a run of presses follows the focus from
    // cell to cell. Something must have the focus beforehand.
    void press(Qt::Key key) const { QTest::keyClick(QApplication::focusWidget(), key); }
    QString photo(int day, int i) const { return QStringLiteral("photo-%1-%2").arg(day).arg(i); }
};
} // namespace

TEST(KeyedListGrid, LaysSectionsAcrossTheWidthAndTheirCellsInColumnsBelow)
{
    Photos p;
    // The positions below are worked out for four columns, so any other number ends the test here.
    ASSERT_EQ(p.columns(), 4);
    const QRect header = p.at(QStringLiteral("day-0"));
    EXPECT_EQ(header.left(), 12);
    EXPECT_EQ(header.width(), p.width());
    EXPECT_EQ(header.top(), 12);
    EXPECT_EQ(header.height(), p.list->rowWidget(QStringLiteral("day-0"))->sizeHint().height());
    const int firstLine = header.bottom() + 1 + 6;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(p.at(p.photo(0, i)),
                  QRect(12 + (i % 4) * (p.cell() + 6), firstLine + (i / 4) * (p.cell() + 6), p.cell(), p.cell()))
            << i;
    }
    saveScreenshot(p.window, QStringLiteral("keyed-list-sections"));
    // With cells of 89 points, 300 / 95 + 2 = 5 lines of four cells and two headers allow 22 built
    // rows.
    EXPECT_LE(p.list->builtRowCount(), 4 * (300 / (p.cell() + 6) + 2) + 2);

    // Deep in the list: still only what is in sight, and the day after a
    // short last line of 34 % 4 = 2 cells starts a line of its own.
    p.list->verticalScrollBar()->setValue(p.list->contentHeight() / 2);
    QCoreApplication::processEvents();
    EXPECT_LE(p.list->builtRowCount(), 4 * (300 / (p.cell() + 6) + 2) + 2);
    p.list->scrollToKey(QStringLiteral("day-51"));
    // Day 50 is one of the days with 34 cells. Its last, 33, falls in column 33 % 4 = 1, hence one
    // cell and one gap in from the left padding.
    const QRect shortLine = p.at(p.photo(50, 33));
    EXPECT_EQ(shortLine.left(), 12 + p.cell() + 6);
    const QRect next = p.at(QStringLiteral("day-51"));
    EXPECT_EQ(next.top(), shortLine.bottom() + 1 + 6);
    EXPECT_EQ(next.width(), p.width());
    EXPECT_EQ(p.at(p.photo(51, 0)).topLeft(), QPoint(12, next.bottom() + 1 + 6));

    // A cell far off, not built yet, brought to the middle of the view.
    const QString far = p.photo(280, 13);
    ASSERT_FALSE(p.list->rowWidget(far));
    // The cell must be built and placed by the time this returns, since no events are processed
    // before the checks.
    p.list->centreOnKey(far);
    ASSERT_TRUE(p.list->rowWidget(far));
    // One point of slack, because halves are rounded when a centre is taken.
    EXPECT_LE(std::abs(p.at(far).center().y() - p.list->viewport()->height() / 2), 1);
}

TEST(KeyedListGrid, ArrowsAndTabWalkAcrossSections)
{
    Photos p;
    // Day 0 has 34 cells: its last line holds cells 32 and 33.
    p.list->rowWidget(p.photo(0, 0))->setFocus();
    struct Step {
        Qt::Key key;
        int day;
        int cell;
    };
    const Step walk[] = {
        {Qt::Key_Right, 0, 1},
        {Qt::Key_Down, 0, 5},
        {Qt::Key_Left, 0, 4},
        {Qt::Key_Left, 0, 3},   // back along the line before
        {Qt::Key_Down, 0, 7},
    };
    // Each step starts where the one before ended, so the expected cells hold only in this order.
    // Down adds a line of four: 1 becomes 5, and 3 becomes 7.
    for (const Step& step : walk) {
        p.press(step.key);
        ASSERT_EQ(p.focused(), p.photo(step.day, step.cell));
    }
    // Six lines down from cell 7 is 7 + 6 * 4 = 31, the end of the last full line.
    for (int line = 0; line < 6; ++line)
        p.press(Qt::Key_Down);
    ASSERT_EQ(p.focused(), p.photo(0, 31));
    // Down from the last full line: the nearest cell of the short one below,
    // then past the next day's header into its first line, same column.
    const Step across[] = {
        {Qt::Key_Down, 0, 33},
        {Qt::Key_Down, 1, 1},
        {Qt::Key_Up, 0, 33},
        {Qt::Key_Right, 1, 0}, // from the last cell of a day to the next day's first
        {Qt::Key_Left, 0, 33},
        {Qt::Key_Tab, 1, 0},
        {Qt::Key_Backtab, 0, 33},
    };
    // Cell 33 is in column 1, which is why Down from it reaches cell 1 of the next day. Right and
    // Tab follow the order of the keys instead and reach cell 0, passing over the header.
    for (const Step& step : across) {
        p.press(step.key);
        ASSERT_EQ(p.focused(), p.photo(step.day, step.cell)) << QKeySequence(step.key).toString().toStdString();
        // Moving the focus must also scroll: the focused cell has to lie within the view, even
        // after crossing into another day.
        const QRect cell = p.at(p.focused());
        EXPECT_GE(cell.top(), 0);
        EXPECT_LE(cell.bottom(), p.list->viewport()->height());
    }
}
