/*
 * Puts a lazily built row between two buttons and drives it with an observable flag through
 * closed, open, closed and open again. A counter inside the builder tells how often the row was
 * made, and guarded pointers tell whether its controls exist. The helper reads the focus chain to
 * show where those controls landed.
 */
#include "ui/kit/LazyShownWhile.h"
#include "support/ThemeFixture.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::layout;
using namespace Qt::StringLiterals;

namespace {
// Walks the circular focus chain from `start` until it comes round again, so `start` itself is
// left out. Only the Tab bit of the policy counts: a hidden or disabled widget would be listed
// too.
QList<QWidget*> tabStopsFrom(QWidget* start)
{
    QList<QWidget*> stops;
    for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            stops.append(w);
    }
    return stops;
}
} // namespace

// Nothing is made until it is first shown; from then on it stays, hidden and
// shown again with its state, and its controls sit in the focus chain where
// the item stands, between the controls before and after it.
TEST(LazyShownWhile, BuildsOnFirstShowKeepsItAndPlacesItsControlsWhereItStands)
{
    nimbrel::testing::ThemeFixture fixture;
    Observable<bool> open(false);
    int builds = 0;
    ActionButton* before = nullptr;
    ActionButton* after = nullptr;
    QPointer<TextField> field;
    QPointer<IconButton> send;
    std::unique_ptr<QWidget> screen(build(
        fixture.theme,
        column({}, actionButton(u"Before"_s, false, [] {}).into(before),
               lazyShownWhile([&] { return open.get(); },
                              [&] {
                                  ++builds;
                                  return row({}, textField(u"Reply"_s, u"Reply"_s).into(field),
                                             iconButton({.symbol = u"arrow.up.circle.fill"_s}, u"Send"_s, [] {})
                                                 .into(send));
                              }),
               actionButton(u"After"_s, false, [] {}).into(after))));
    screen->show();
    EXPECT_EQ(builds, 0);
    EXPECT_FALSE(field);

    open.set(true);
    // Lets work queued by the change of flag run before the widgets are looked at.
    QCoreApplication::processEvents();
    ASSERT_TRUE(field && send);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(field->isVisible());
    const QList<QWidget*> stops = tabStopsFrom(before);
    // The chain wraps past the last button, so more stops may follow; three are needed for the
    // indices below.
    ASSERT_GE(stops.size(), 3);
    EXPECT_EQ(stops[0], field.data()) << "the field comes right after the control before it";
    EXPECT_EQ(stops[1], send.data());
    EXPECT_EQ(stops[2], after);

    // The builder never sets this text, so a rebuilt field could not show it later.
    field->setText(u"Kept"_s);
    open.set(false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(field);
    EXPECT_FALSE(field->isVisible());
    open.set(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(builds, 1) << "made once";
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), u"Kept"_s);
}
