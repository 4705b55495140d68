/*
 * Builds small screens from nested layout expressions, checks the widgets and Qt layouts that come
 * out, then changes the Observable values behind them and checks what follows. build() gives a
 * host widget that the test owns, and into() hands out pointers to widgets inside it, which are
 * good only while those widgets exist. Bindings read the Observables, and a change is checked
 * after processEvents has run. Widgets that are meant to disappear are held in a QPointer, which
 * turns null on deletion.
 */
#include "ui/kit/Layout.h"
#include "ui/kit/ScrollRoom.h"
#include "support/ActiveWindow.h"
#include "support/ThemeFixture.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QGridLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::layout;
using namespace Qt::StringLiterals;

namespace {
// Null when the item is a spacer or a nested layout. The index has to be in range, as itemAt gives
// null past the end and the result is used unchecked.
QWidget* widgetAt(QLayout* layout, int index)
{
    return layout->itemAt(index)->widget();
}
} // namespace

TEST(Layout, BuildsAScreenInTheShapeOfItsExpressionAndFollowsTheModel)
{
    nimbrel::testing::ThemeFixture fixture;
    // The bindings capture these by reference, so they are declared before the screen: locals are
    // destroyed in reverse order and the screen goes first.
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
    // The nested column counts as one item, and the spacer as another.
    ASSERT_EQ(line->count(), 4);
    EXPECT_TRUE(qobject_cast<SymbolView*>(widgetAt(line, 0)));
    // A column inside a row is a plain layout and not a widget, so it is reached through the
    // item's layout().
    auto* stacked = qobject_cast<QBoxLayout*>(line->itemAt(1)->layout());
    ASSERT_TRUE(stacked);
    EXPECT_EQ(stacked->direction(), QBoxLayout::TopToBottom);
    EXPECT_EQ(stacked->spacing(), 2);
    auto* title = qobject_cast<TextLabel*>(widgetAt(stacked, 0));
    ASSERT_TRUE(title);
    // A label left to guess the format would take the tags for markup and show a bold name. The
    // text has to come out as it was given.
    EXPECT_EQ(title->text(), u"Ada & <b>Bob</b>");
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(title->font().pixelSize(), 11);
    EXPECT_EQ(widgetAt(stacked, 1), ageLabel);
    ASSERT_TRUE(line->itemAt(2)->spacerItem());
    // The spacer grows along the row and so pushes the button to the trailing end.
    EXPECT_TRUE(line->itemAt(2)->spacerItem()->expandingDirections() & Qt::Horizontal);
    EXPECT_EQ(widgetAt(line, 3), refresh);
    EXPECT_EQ(refresh->accessibleName(), u"Refresh");

    // The bindings follow the model, once per turn.
    EXPECT_EQ(ageLabel->text(), u"2 min");
    EXPECT_TRUE(refresh->isEnabled());
    age.set(QStringLiteral("3 min"));
    // Several changes within one turn: what counts is the value at its end, false.
    reachable.set(false);
    reachable.set(true);
    reachable.set(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(ageLabel->text(), u"3 min");
    EXPECT_FALSE(refresh->isEnabled());
    // Enabled again before the click, since Qt's buttons ignore click() while disabled.
    reachable.set(true);
    QCoreApplication::processEvents();
    refresh->click();
    EXPECT_EQ(refreshes, 1);
}

// Sets two ways of hiding a part side by side. shownWhile makes its widget once and switches its
// visibility, so the pointer stays good; builtWhile calls its function each time the binding
// begins to hold and deletes the widget when it ends. Pages behave like the first: all of them
// exist and one is current.
TEST(Layout, PagesShownWhileAndBuiltWhileFollowTheirBindings)
{
    nimbrel::testing::ThemeFixture fixture;
    Observable<int> page(0);
    Observable<bool> showing(false);
    Observable<bool> building(false);
    QStackedWidget* stack = nullptr;
    TextLabel* first = nullptr;
    TextLabel* hint = nullptr;
    TextLabel* always = nullptr;
    // Other than the plain pointers above, this one has to survive the deletion of its widget.
    QPointer<TextLabel> built;
    int builds = 0;
    std::unique_ptr<QWidget> screen(build(
        fixture.theme,
        column({},
               pages([&] { return page.get(); }, {text(u"One"_s).into(first), column({}, text(u"Two"_s), spacer())})
                   .into(stack),
               shownWhile([&] { return showing.get(); }, text(u"Hint"_s).into(hint)),
               text(u"Always"_s).visible([] { return true; }).into(always),
               builtWhile([&] { return building.get(); },
                          [&] {
                              ++builds;
                              return Item(text(u"Built"_s).into(built));
                          }))));
    // Shown before it was placed, it would have opened as a window of its own for a moment.
    EXPECT_FALSE(always->testAttribute(Qt::WA_WState_ExplicitShowHide));
    screen->show();
    // isVisible() is true only when the parents are shown too, so this comes after show().
    EXPECT_TRUE(always->isVisible());
    ASSERT_EQ(stack->count(), 2);
    EXPECT_EQ(stack->currentWidget(), first);
    EXPECT_EQ(hint->parentWidget(), screen.get()) << "a single widget is shown and hidden itself";
    EXPECT_FALSE(hint->isVisible());
    // The function is not called before its binding holds for the first time.
    EXPECT_EQ(builds, 0);

    page.set(1);
    showing.set(true);
    building.set(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(stack->currentIndex(), 1);
    EXPECT_EQ(stack->widget(0), first) << "the page away keeps its widget";
    EXPECT_TRUE(hint->isVisible());
    ASSERT_TRUE(built);
    EXPECT_TRUE(built->isVisible());
    EXPECT_EQ(builds, 1);

    // into() would write a new address to hint if the widget were made again, so an unchanged
    // pointer shows that it was only hidden.
    TextLabel* hintBefore = hint;
    showing.set(false);
    building.set(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(hint, hintBefore);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(built.isNull()) << "gone while the binding does not hold";
    building.set(true);
    QCoreApplication::processEvents();
    // A second call and a new widget; into() has pointed built at it.
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(built);
}

// A fade changes what the widget is at once and only the picture over time:
// in, it is shown at once and drawn through a passing effect; out, it is
// hidden at once and a picture of it fades where it stood. Off screen,
// nothing animates.
TEST(Layout, AFadeShowsAndHidesAtOnceAndAnimatesOnlyOnScreen)
{
    nimbrel::testing::ThemeFixture fixture;
    Observable<bool> showing(false);
    TextLabel* hint = nullptr;
    std::unique_ptr<QWidget> screen(build(
        fixture.theme, column({}, text(u"Hint"_s).fadedWhile([&] { return showing.get(); }).into(hint), spacer())));
    // Counts the passing pictures: direct children of the screen, other than the label, that let
    // the mouse through. The spacer is no widget and does not count.
    const auto pictures = [&] {
        int count = 0;
        for (QWidget* child : screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            count += child != hint && child->testAttribute(Qt::WA_TransparentForMouseEvents);
        return count;
    };
    showing.set(true);
    QCoreApplication::processEvents();
    // The screen itself is not shown yet, so isVisible() would be false whatever the binding did.
    // isVisibleTo asks whether the label would be seen once the screen is.
    EXPECT_TRUE(hint->isVisibleTo(screen.get()));
    EXPECT_EQ(hint->graphicsEffect(), nullptr) << "nothing fades off screen";

    screen->show();
    showing.set(false);
    QCoreApplication::processEvents();
    // Checked after a single turn, long before a fade could end: the label is already hidden while
    // its picture is still there.
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(pictures(), 1);
    // The ten seconds are only a limit for a slow machine; the wait ends as soon as the picture is
    // gone.
    EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return pictures() == 0; }, std::chrono::seconds(10)));

    showing.set(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_NE(hint->graphicsEffect(), nullptr);
    EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return hint->graphicsEffect() == nullptr; }, std::chrono::seconds(10)))
        << "the effect goes when the fade ends";
}

TEST(Layout, RemadeBuildsAfreshOnlyForANewValueAndTheOldChildGoesFirst)
{
    nimbrel::testing::ThemeFixture fixture;
    Observable<int> section(1);
    // Read by the binding but not part of its value, so a change makes the binding run again and
    // return the same section.
    Observable<int> noise(0);
    QPointer<TextLabel> shown;
    QList<bool> oldGoneFirst;
    std::unique_ptr<QWidget> screen(build(
        fixture.theme, column({}, remade<int>([&] {
                                      (void)noise.get();
                                      return section.get();
                                  },
                                  [&](const int& value) {
                                      // Notes, at the moment a new child is made, whether the old
                                      // one is already deleted. The first entry is true simply
                                      // because there was no child yet.
                                      oldGoneFirst.append(shown.isNull());
                                      return Item(text(QString::number(value)).into(shown));
                                  }))));
    ASSERT_TRUE(shown);
    QPointer<TextLabel> firstShown = shown;
    noise.set(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, firstShown) << "an equal value keeps the child and its state";
    section.set(2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(firstShown.isNull());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), u"2");
    // Two entries also mean two calls: the change of noise did not lead to one.
    EXPECT_EQ(oldGoneFirst, (QList<bool> {true, true}));
}

// Controls made again after the screen was put together are reached by Tab
// where they stand, not after its last control.
TEST(Layout, RemadeControlsKeepTheirPlaceInTheTabOrder)
{
    nimbrel::testing::ThemeFixture fixture;
    // Starts at 0, so that the buttons are made after the field below them and would end up last
    // if they simply joined the end of the focus chain.
    Observable<int> count(0);
    std::unique_ptr<QWidget> screen(build(
        fixture.theme,
        column({}, textField(u"Above"_s, QString()),
               remade<int>([&] { return count.get(); },
                           [](const int& buttons) {
                               std::vector<Item> made;
                               for (int n = 0; n < buttons; ++n)
                                   made.push_back(textButton(u"Choice %1"_s.arg(n), ColourRole::accent, {}));
                               // Unlike column, which takes its items as arguments, stack takes a
                               // vector, so their number can be decided at run time.
                               return stack(Qt::Vertical, {}, std::move(made));
                           }),
               textField(u"Below"_s, QString()))));
    ASSERT_TRUE(nimbrel::testing::showActive(*screen));
    count.set(2);
    QCoreApplication::processEvents(); // made
    QCoreApplication::processEvents(); // shown
    QStringList walked;
    // The first text field found is the one above the buttons, as it was made first.
    QWidget* at = screen->findChildren<TextField*>().first();
    at->setFocus();
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(QApplication::focusWidget()->accessibleName());
    }
    // Three steps from the upper field. Buttons at the end of the chain would give the lower field
    // first.
    EXPECT_EQ(walked, (QStringList {u"Choice 0"_s, u"Choice 1"_s, u"Below"_s}));
}

// A row or column made again goes once, with the widgets it placed.
TEST(Layout, RemadeRowsAndColumnsGoWithTheirWidgets)
{
    nimbrel::testing::ThemeFixture fixture;
    Observable<int> section(1);
    QPointer<TextLabel> left;
    QPointer<TextLabel> inner;
    std::unique_ptr<QWidget> screen(build(
        fixture.theme, column({}, remade<int>([&] { return section.get(); }, [&](const int& value) {
                                      return row({}, text(QString::number(value)).into(left),
                                                 column({}, text(u"inner"_s).into(inner)), spacer());
                                  }))));
    // Two rounds, so that the second replaces a row that was itself made by a change and not by
    // the first build.
    for (int value : {2, 3}) {
        // Copies that keep watching the old widgets, while into() points left and inner at the new
        // ones.
        QPointer<TextLabel> oldLeft = left;
        QPointer<TextLabel> oldInner = inner;
        section.set(value);
        QCoreApplication::processEvents();
        EXPECT_TRUE(oldLeft.isNull());
        EXPECT_TRUE(oldInner.isNull()) << "a widget of a nested column goes too";
        ASSERT_TRUE(left);
        EXPECT_EQ(left->text(), QString::number(value));
    }
}

TEST(Layout, AGridPlacesItsCellsAndAScrollRoomScrollsWhatIsTallerThanItsRoom)
{
    nimbrel::testing::ThemeFixture fixture;
    TextLabel* a = nullptr;
    TextLabel* b = nullptr;
    TextLabel* wide = nullptr;
    ScrollRoom* area = nullptr;
    std::vector<Item> tall;
    // Thirty lines of 20 make at least 600, against a room 100 high.
    for (int i = 0; i < 30; ++i)
        tall.push_back(text(u"Line "_s + QString::number(i)).fixedSize({120, 20}));
    std::unique_ptr<QWidget> screen(build(
        fixture.theme,
        row({.spacing = 10},
            grid({.horizontalSpacing = 6, .verticalSpacing = 4}, {{text(u"A"_s).into(a), text(u"B"_s).into(b)},
                                                                   {span(2, text(u"Wide"_s).into(wide))}}),
            View<ScrollRoom>([&tall](Theme& theme) {
                auto* room = new ScrollRoom;
                // The lines are moved out of tall, so this function is good for a single run. The
                // inner build() gives them a host widget of their own, which the room then
                // scrolls.
                room->hold(build(theme, stack(Qt::Vertical, {}, std::move(tall))));
                return room;
            })
                .into(area)
                .fixedSize({160, 100}))));
    auto* cells = qobject_cast<QGridLayout*>(screen->layout()->itemAt(0)->layout());
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->horizontalSpacing(), 6);
    EXPECT_EQ(cells->verticalSpacing(), 4);
    int row = 0, column = 0, rows = 0, columns = 0;
    // getItemPosition writes to the four variables by reference. The result is row, column and
    // column span; the row span is left out.
    const auto at = [&](QWidget* widget) {
        cells->getItemPosition(cells->indexOf(widget), &row, &column, &rows, &columns);
        return std::tuple(row, column, columns);
    };
    EXPECT_EQ(at(a), std::tuple(0, 0, 1));
    EXPECT_EQ(at(b), std::tuple(0, 1, 1));
    // Second line, first column, two columns wide.
    EXPECT_EQ(at(wide), std::tuple(1, 0, 2));

    screen->show();
    // Sizes are settled only once the window is up, and the bar's range depends on them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    QScrollBar* bar = area->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0) << "thirty lines do not fit in a hundred points";
    EXPECT_EQ(area->widget()->width(), area->viewport()->width()) << "the width follows the area's";
    const auto lines = area->widget()->findChildren<TextLabel*>();
    area->ensureWidgetVisible(lines.last());
    // Bringing the last line into view moves the bar all the way, so nothing but that line ends
    // the content.
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_FALSE(area->viewport()->autoFillBackground()) << "the screen behind shows through";
    // QScrollArea turns this on for the widget it is given, so it has to be switched off again
    // after that.
    EXPECT_FALSE(area->widget()->autoFillBackground());
}
