#include "ui/kit/Layout.h"
#include "support/ThemeFixture.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QSpacerItem>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::layout;

namespace {
QWidget* widgetAt(QLayout* layout, int index)
{
    return layout->itemAt(index)->widget();
}
} // namespace

TEST(Layout, BuildsAScreenInTheShapeOfItsExpressionAndFollowsTheModel)
{
    nimbrel::testing::ThemeFixture fixture;
    Observable<bool> reachable(true);
    Observable<QString> age(QStringLiteral("2 min"));
    int refreshes = 0;
    IconButton* refresh = nullptr;
    TextLabel* ageLabel = nullptr;
    std::unique_ptr<QWidget> screen(build(
        fixture.theme,
        row({.spacing = 8, .padding = 10},
            symbol(QStringLiteral("phone.fill"), 12),
            column({.spacing = 2},
                   text(QStringLiteral("Ada & <b>Bob</b>"), style::cueTitle),
                   text(QString(), style::caption, ColourRole::secondary)
                       .text([&] { return age.get(); })
                       .into(ageLabel)),
            spacer(),
            iconButton({.symbol = QStringLiteral("arrow.clockwise")}, QStringLiteral("Refresh"), [&] { ++refreshes; })
                .enabled([&] { return reachable.get(); })
                .into(refresh))));

    // host = row > [symbol, column > [text, text], spacer, button]: the row is the host's own layout.
    auto* line = qobject_cast<QBoxLayout*>(screen->layout());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->direction(), QBoxLayout::LeftToRight);
    EXPECT_EQ(line->spacing(), 8);
    EXPECT_EQ(line->contentsMargins(), QMargins(10, 10, 10, 10));
    ASSERT_EQ(line->count(), 4);
    EXPECT_TRUE(qobject_cast<SymbolView*>(widgetAt(line, 0)));
    auto* stacked = qobject_cast<QBoxLayout*>(line->itemAt(1)->layout());
    ASSERT_TRUE(stacked);
    EXPECT_EQ(stacked->direction(), QBoxLayout::TopToBottom);
    EXPECT_EQ(stacked->spacing(), 2);
    auto* title = qobject_cast<TextLabel*>(widgetAt(stacked, 0));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), u"Ada & <b>Bob</b>");
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(title->font().pixelSize(), 11);
    EXPECT_EQ(widgetAt(stacked, 1), ageLabel);
    ASSERT_TRUE(line->itemAt(2)->spacerItem());
    EXPECT_TRUE(line->itemAt(2)->spacerItem()->expandingDirections() & Qt::Horizontal);
    EXPECT_EQ(widgetAt(line, 3), refresh);
    EXPECT_EQ(refresh->accessibleName(), u"Refresh");

    // The bindings follow the model, once per turn.
    EXPECT_EQ(ageLabel->text(), u"2 min");
    EXPECT_TRUE(refresh->isEnabled());
    age.set(QStringLiteral("3 min"));
    reachable.set(false);
    reachable.set(true);
    reachable.set(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(ageLabel->text(), u"3 min");
    EXPECT_FALSE(refresh->isEnabled());
    reachable.set(true);
    QCoreApplication::processEvents();
    refresh->click();
    EXPECT_EQ(refreshes, 1);
}
