#include "ui/kit/KeyedList.h"
#include "support/ActiveWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using nimbrel::KeyedList;

namespace {
QList<QString> numbered(int count)
{
    QList<QString> keys;
    for (int i = 0; i < count; ++i)
        keys.append(QStringLiteral("row-%1").arg(i));
    return keys;
}

// A row 30 points high with a reply field, like a conversation row.
QWidget* makeRow(const QString& key)
{
    auto* row = new QWidget;
    row->setObjectName(key);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(new QLabel(key));
    auto* field = new QLineEdit;
    field->setAccessibleName(QStringLiteral("Reply"));
    layout->addWidget(field);
    row->setFixedHeight(30);
    return row;
}

struct Fixture {
    QWidget window;
    KeyedList* list = new KeyedList({makeRow, {}}, &window);

    explicit Fixture(int rows)
    {
        list->setEstimatedRowHeight(30);
        list->setGeometry(0, 0, 300, 300);
        list->setKeys(numbered(rows));
        window.resize(300, 300);
        EXPECT_TRUE(nimbrel::testing::showActive(window));
        list->layoutNow();
    }
    int scroll() const { return list->verticalScrollBar()->value(); }
    QLineEdit* field(const QString& key) const
    {
        QWidget* row = list->rowWidget(key);
        return row ? row->findChild<QLineEdit*>() : nullptr;
    }
};
} // namespace

TEST(KeyedList, BuildsOnlyTheVisibleRowsOfALongList)
{
    Fixture f(10000);
    EXPECT_LE(f.list->builtRowCount(), 12);
    EXPECT_EQ(f.list->verticalScrollBar()->maximum(), 10000 * 30 - f.list->viewport()->height());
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
    QTest::keyClicks(other, QStringLiteral("later"));
    field->setFocus();

    f.list->verticalScrollBar()->setValue(3000); // both rows scroll out of sight
    QCoreApplication::processEvents();
    EXPECT_EQ(f.field(QStringLiteral("row-3")), field);
    EXPECT_EQ(f.field(QStringLiteral("row-5")), other);

    const QString anchor = QStringLiteral("row-100");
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
    EXPECT_EQ(f.scroll(), std::max(0, 300 + 12 - page));

    const int settled = f.scroll();
    f.list->verticalScrollBar()->setValue(settled + 5);
    f.list->rowWidget(QStringLiteral("row-9"))->findChild<QLabel*>()->setFocusPolicy(Qt::StrongFocus);
    f.list->rowWidget(QStringLiteral("row-9"))->findChild<QLabel*>()->setFocus();
    EXPECT_EQ(f.scroll(), settled + 5) << "focus moved inside the row";

    // The first row: the margin reaches past the top, the list stops at 0.
    f.field(QStringLiteral("row-0"))->setFocus();
    EXPECT_EQ(f.scroll(), 0);

    f.list->setScrolls(false);
    f.list->layoutNow();
    f.field(QStringLiteral("row-9"))->setFocus();
    EXPECT_EQ(f.scroll(), 0) << "a list that does not scroll never follows";
}

TEST(KeyedList, TabWalksTheRowsInListOrderPastTheVisibleOnes)
{
    Fixture f(1000);
    f.field(QStringLiteral("row-0"))->setFocus();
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
    QWidget window;
    KeyedList list({[](const QString&) { return new QWidget; }, {}}, &window);
    list.setGrid(80, 6);
    list.setGeometry(0, 0, 350, 200);
    list.setKeys(numbered(100));
    window.resize(350, 200);
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    list.layoutNow();
    const int width = list.viewport()->width();
    const int columns = (width + 6) / 86;
    const int cell = (width - (columns - 1) * 6) / columns;
    const QRect second = list.rowWidget(QStringLiteral("row-1"))->geometry();
    EXPECT_EQ(second, QRect(cell + 6, 0, cell, cell));
    EXPECT_EQ(list.rowWidget(QString(QStringLiteral("row-%1")).arg(columns))->geometry().top(), cell + 6);
    EXPECT_LE(list.builtRowCount(), columns * (200 / (cell + 6) + 2));
}
