/*
 * Drives the opened menu bar panel with data from a mock phone and checks what its notification,
 * message and call feeds draw, tell a screen reader and send back. A test builds a MenuBarFixture,
 * feeds it device events with apply, opens the panel and lets it settle with turn. It then reads
 * the drawn texts and rows, or clicks and compares the commands that reached the mock transport.
 * Widgets catch up while events are processed, so a check after a change needs a turn or a wait
 * first. Sent commands pile up, so they are cleared just before the action under test.
 */
#include "MenuBarFixture.h"

#include "ui/kit/ConsoleBlocks.h"
#include "ui/menubar/PanelMessageRow.h"
#include "ui/menubar/PanelNotificationRow.h"
#include "ui/menubar/PanelTabBar.h"

#include <QAccessible>
#include <QFile>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

using testing::MenuBarFixture;

// Ids count up from 100 and the first threads are the unread ones: threadsOf(120, 100) gives ids
// 100 to 219, of which 100 to 199 are unread. An unread of 0 makes them all read.
QList<MessageThread> threadsOf(int count, int unread)
{
    QList<MessageThread> threads;
    for (int i = 0; i < count; ++i) {
        MessageThread thread = testing::thread(QString::number(100 + i), {QStringLiteral("+4420700%1").arg(i)}, i < unread);
        thread.lastMessage = QStringLiteral("Text %1").arg(i);
        threads.append(thread);
    }
    return threads;
}

// The limit is 8 rows expanded and 3 collapsed, and the overflow line counts what is left: 9
// threads expanded leave 9 - 8 = 1, 10 collapsed leave 10 - 3 = 7. Exactly 8 leave nothing, so no
// line may show.
TEST(PanelFeeds, ShowEightRowsExpandedAndThreeCollapsedWithTheRestCounted)
{
    struct Case {
        const char* name;
        int threads;
        bool expanded;
        int rows;
        std::optional<QString> overflow;
    };
    const Case cases[] = {
        {"exactly eight, expanded", 8, true, 8, std::nullopt},
        {"nine, expanded", 9, true, 8, QStringLiteral("+1 more in Nimbrel")},
        {"ten, collapsed", 10, false, 3, QStringLiteral("+7 more in Nimbrel")},
        {"none", 0, true, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuBarFixture f;
        f.settings.setFlag(QStringLiteral("menuBarPanelExpanded"), c.expanded);
        f.apply(device_event::MessagesUpdated {threadsOf(c.threads, 0)});
        f.open();
        f.content()->selectTab(MenuBarTab::messages);
        f.turn();
        EXPECT_EQ(f.feed().keys().size(), c.rows);
        // Each count is tried in each case, so a wrong line is caught as well as a missing one; 2
        // is what ten threads would leave if eight rows were shown. A case with nullopt equals no
        // text, so none of the three may be drawn.
        for (int more : {1, 2, 7})
            EXPECT_EQ(f.shows(PanelContent::overflowText(more)), c.overflow == PanelContent::overflowText(more));
        EXPECT_EQ(f.shows(QStringLiteral("No conversations.")), c.threads == 0);
        EXPECT_EQ(f.feed().scrolls(), c.expanded) << "collapsed, the rows stand as they are";
    }
}

TEST(PanelFeeds, TheTabBadgesCountUnreadNotificationsConversationsAndMissedCalls)
{
    MenuBarFixture f;
    // 100 unread conversations are one more than the badge spells out, so it reads 99+, and the
    // accessible name takes the same shortened text.
    f.apply(device_event::MessagesUpdated {threadsOf(120, 100)});
    f.open();
    EXPECT_EQ(f.content()->segment(MenuBarTab::messages)->badge(), QStringLiteral("99+"));
    EXPECT_EQ(f.content()->segment(MenuBarTab::messages)->accessibleName(), QStringLiteral("Messages, 99+"));
    EXPECT_EQ(f.content()->segment(MenuBarTab::calls)->badge(),
              QString::number(f.world.telephony.missedCalls.size()));
    // A copy: marking its entries read leaves the demo world's own list as it was.
    QList<PhoneNotification> read = f.world.notifications;
    for (PhoneNotification& notification : read)
        notification.isUnread = false;
    f.apply(device_event::NotificationsUpdated {read});
    f.turn();
    EXPECT_FALSE(f.content()->segment(MenuBarTab::notifications)->badge().has_value());
    EXPECT_EQ(f.content()->segment(MenuBarTab::notifications)->accessibleName(), QStringLiteral("Notifications"));
    // The tab keeps its selection though it no longer has a badge; having nothing unread must not
    // move the user elsewhere.
    EXPECT_TRUE(f.content()->segment(MenuBarTab::notifications)->selected());
}

TEST(PanelFeeds, TheCallBannerShowsWhileACallRingsAndMuteWaitsForThePhone)
{
    MenuBarFixture f;
    f.open();
    f.content()->selectTab(MenuBarTab::calls);
    // A default state has neither a current call nor a history, so the feed falls back to its
    // empty line and no banner.
    TelephonyState quiet;
    f.apply(device_event::CallsUpdated {quiet});
    f.turn();
    EXPECT_TRUE(f.shows(QStringLiteral("No recent calls.")));
    EXPECT_FALSE(f.shows(QStringLiteral("INCOMING CALL")));

    TelephonyState ringing;
    CallEvent call;
    call.id = QStringLiteral("call-current");
    // The ampersand and the tag are there on purpose: Qt can take the first for a shortcut mark
    // and the second for rich text, and either would change the name drawn.
    call.contactName = QStringLiteral("Ana & Co <b>");
    call.receivedAt = f.clock.now();
    ringing.currentCall = call;
    f.apply(device_event::CallsUpdated {ringing});
    // Going offline while the call rings must leave the banner up and change just what its buttons
    // allow.
    f.apply(device_event::ReachabilityChanged {false});
    f.turn();
    EXPECT_TRUE(f.shows(QStringLiteral("INCOMING CALL")));
    EXPECT_TRUE(f.shows(QStringLiteral("Ana & Co <b>"))) << "the caller's name as it stands";
    // With a call ringing the empty line speaks of missed calls, not of recent ones as it did in
    // the quiet state above.
    EXPECT_TRUE(f.shows(QStringLiteral("No missed calls.")));
    BorderedButton* mute = nullptr;
    BorderedButton* dismiss = nullptr;
    for (BorderedButton* button : f.content()->findChildren<BorderedButton*>()) {
        if (button->accessibleName() == u"Mute")
            mute = button;
        if (button->accessibleName() == u"Dismiss call")
            dismiss = button;
    }
    ASSERT_TRUE(mute && dismiss);
    EXPECT_FALSE(mute->isEnabled()) << "offline, the ringer can't be reached";
    // Dismissing stays possible offline, and the click below does hand its command to the
    // transport.
    EXPECT_TRUE(dismiss->isEnabled());
    f.transport.sentCommands.clear();
    f.click(dismiss);
    // The command may go out later than the turn inside click, so the test waits for it before it
    // reads the first entry.
    ASSERT_TRUE(testing::spinUntil([&] { return !f.transport.sentCommands.isEmpty(); }, testing::patience));
    EXPECT_EQ(f.transport.sentCommands.first(), DeviceCommand(device_command::DismissCurrentCall {}));
}

TEST(PanelFeeds, RemovingAConversationOffersUndoForFiveSecondsOnTheClock)
{
    MenuBarFixture f;
    f.open();
    f.content()->selectTab(MenuBarTab::messages);
    f.turn();
    // Copied before anything is hidden: rows are looked up by their place, and hiding a
    // conversation can shift the places.
    const MessageThread first = f.row<PanelMessageRow>(0)->thread();
    const MessageThread second = f.row<PanelMessageRow>(1)->thread();
    f.transport.sentCommands.clear();
    f.content()->hideFromPanel(first);
    f.turn();
    EXPECT_TRUE(f.transport.sentCommands.contains(DeviceCommand(device_command::HideThreadLocally {first.id})));
    ASSERT_TRUE(f.content()->recentlyHidden());
    EXPECT_TRUE(f.content()->undoToast()->isVisible());

    // A second removal 4 s later replaces the record and gets its own 5 s.
    f.clock.advance(4s);
    f.content()->hideFromPanel(second);
    // The clock is now at 6 s. The first removal's time ended at 5 s and the second's ends at 4 +
    // 5 = 9 s, so a timeout left over from the first would wrongly clear the record here.
    f.clock.advance(2s);
    f.turn();
    ASSERT_TRUE(f.content()->recentlyHidden());
    EXPECT_EQ(f.content()->recentlyHidden()->id, second.id);
    // Exactly 9 s: the record is gone at the very end of its 5 s, not some time after it.
    f.clock.advance(3s);
    f.turn();
    EXPECT_FALSE(f.content()->recentlyHidden()) << "gone once its 5 s are up";
    EXPECT_FALSE(f.content()->undoToast()->isVisible());

    f.content()->hideFromPanel(first);
    f.turn();
    // Drops the hide command just sent, so the check below sees what the undo alone sends.
    f.transport.sentCommands.clear();
    f.content()->undoHide();
    f.turn();
    EXPECT_TRUE(f.transport.sentCommands.contains(DeviceCommand(device_command::UnhideThreadLocally {first.id})));
    EXPECT_FALSE(f.content()->recentlyHidden());
}

// The row paints its texts: a long title is cut before the age, which stays
// whole; a screen reader hears them all; an open reply shows the text whole
// under the title in place of the painted line.
TEST(PanelFeeds, ANotificationRowDrawsItsTextsCutsALongTitleAndReadsThemOut)
{
    MenuBarFixture f;
    QList<PhoneNotification> notifications = f.world.notifications.mid(0, 1);
    // A reference into the list, so the title and body must be set before the list goes into the
    // event. QList shares its data between copies, and a later write through the reference would
    // reach those copies too.
    PhoneNotification& shown = notifications[0];
    // 19 characters eight times over, 152 in all, far more than the row has room for.
    shown.title = QStringLiteral("Quarterly planning ").repeated(8);
    shown.body = QStringLiteral("Room 4, after lunch. Bring the numbers from last week and the draft of the plan so far.");
    f.apply(device_event::NotificationsUpdated {notifications});
    f.open();
    auto* row = f.row<PanelNotificationRow>(0);
    ASSERT_TRUE(row);
    const QString age = QStringLiteral("2m ago");

    // The order is title, age, body, then the two chips, and the indexes below rely on it.
    QStringList drawn = testing::textsDrawn(*row);
    ASSERT_EQ(drawn.size(), 5) << drawn.join(u'|').toStdString(); // with the two chips
    // The last character drawn is the ellipsis; what stands before it must be the start of the
    // full title, which chopped(1) uncovers.
    EXPECT_TRUE(drawn[0].endsWith(QChar(0x2026)) && shown.title.startsWith(drawn[0].chopped(1)))
        << drawn[0].toStdString();
    EXPECT_EQ(drawn[1], age);
    EXPECT_TRUE(drawn[2].endsWith(QChar(0x2026))) << "the text on one line";
    // The accessible name is built from the full texts, so nothing cut on screen is lost to a
    // screen reader.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name),
              QStringList({shown.title, age, shown.body}).join(QStringLiteral(", ")));

    row->openReply();
    f.turn();
    drawn = testing::textsDrawn(*row);
    ASSERT_GE(drawn.size(), 4) << drawn.join(u'|').toStdString();
    EXPECT_EQ(drawn[1], age);
    // The body now takes entries 2 and 3, and the space at the line break is not drawn, so it is
    // put back before comparing.
    EXPECT_EQ(drawn[2] + u' ' + drawn[3], shown.body) << "whole, on two lines";
    EXPECT_EQ(row->paintedTexts(), QStringList({shown.title, age}));
}

// Tab walks a notification row's controls in the order they stand, its
// remove button, chips and reply made at different times, then the next row.
TEST(PanelFeeds, TabWalksANotificationRowsControlsInOrderAndOnToTheNextRow)
{
    MenuBarFixture f;
    MenuBarPanel& panel = f.open();
    auto* first = f.row<PanelNotificationRow>(0);
    auto* second = f.row<PanelNotificationRow>(1);
    ASSERT_TRUE(first && second);
    // findChildren gives the chips in child order, and the test expects Tab to visit them in that
    // same order.
    const QList<BorderedButton*> chips = first->findChildren<BorderedButton*>();
    ASSERT_EQ(chips.size(), 2);
    // Sends Tab to whatever has the focus now and returns what has it afterwards, so each call
    // goes on from where the last one ended.
    const auto tab = [&] {
        QTest::keyClick(panel.focusWidget(), Qt::Key_Tab);
        f.turn();
        return panel.focusWidget();
    };
    first->removeButton()->setFocus();
    EXPECT_EQ(tab(), chips[0]);
    EXPECT_EQ(tab(), chips[1]);
    EXPECT_EQ(tab(), second->removeButton());

    // The reply is made after the remove button and chips, yet its field must come straight after
    // the remove button, which shows that the tab order is not simply the order of creation.
    first->openReply();
    f.turn();
    ASSERT_TRUE(first->composer().field);
    first->removeButton()->setFocus();
    QWidget* field = tab();
    // The focus may land on a widget inside the field, so a descendant counts too.
    EXPECT_TRUE(field == first->composer().field || first->composer().field->isAncestorOf(field))
        << "the reply's field follows the remove button, not " << field->metaObject()->className() << " "
        << field->accessibleName().toStdString();
}

TEST(PanelFeeds, ABrokenNotificationIconShowsTheAppSymbol)
{
    MenuBarFixture f;
    const QString broken = f.folder.file(QStringLiteral("icon.png"));
    // Two ways to fail: this file exists but holds no image, and the second notification points at
    // a file that was never written. Both must fall back to the notification's own symbol.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    QList<PhoneNotification> notifications = f.world.notifications.mid(0, 2);
    notifications[0].iconFileURL = QUrl::fromLocalFile(broken);
    notifications[1].iconFileURL = QUrl::fromLocalFile(f.folder.file(QStringLiteral("missing.png")));
    f.apply(device_event::NotificationsUpdated {notifications});
    f.open();
    f.content()->selectTab(MenuBarTab::notifications);
    f.turn();
    for (int index : {0, 1}) {
        auto* row = f.row<PanelNotificationRow>(index);
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->glyph().showsPicture());
        EXPECT_EQ(row->glyph().chipSymbol(), notifications[index].appSymbol);
    }
}

TEST(PanelFeeds, ANotificationRowDismissesHidesAndRunsItsActionsOnThePhone)
{
    MenuBarFixture f;
    // One notification the phone lets go and one it does not, since the remove button dismisses
    // the first on the phone and hides the second here.
    QList<PhoneNotification> notifications = f.world.notifications.mid(0, 2);
    notifications[0].isClearable = true;
    notifications[0].actions = {QStringLiteral("Archive"), QStringLiteral("&Delete")};
    notifications[1].isClearable = false;
    f.apply(device_event::NotificationsUpdated {notifications});
    f.open();
    f.content()->selectTab(MenuBarTab::notifications);
    f.turn();
    f.transport.sentCommands.clear();
    auto* clearable = f.row<PanelNotificationRow>(0);
    auto* sticky = f.row<PanelNotificationRow>(1);
    ASSERT_TRUE(clearable && sticky);
    f.click(clearable->removeButton());
    BorderedButton* remove = nullptr;
    // The chip is found by the start of its accessible name, which must still have the ampersand,
    // and just among those shown, as hidden chips are children of the row too.
    for (BorderedButton* chip : clearable->findChildren<BorderedButton*>()) {
        if (chip->isVisibleTo(clearable) && chip->accessibleName().startsWith(u"&Delete,"))
            remove = chip;
    }
    f.click(remove);
    f.click(sticky->removeButton());
    // The whole list is compared, so a missing, extra or swapped command fails. It follows the
    // three clicks: dismiss, action, hide.
    EXPECT_EQ(f.transport.sentCommands,
              (QList<DeviceCommand> {device_command::DismissNotification {notifications[0].id},
                                     device_command::TriggerNotificationAction {notifications[0].id, QStringLiteral("&Delete")},
                                     device_command::HideNotificationLocally {notifications[1].id}}));

    // Offline, the phone's commands wait; hiding here does not.
    f.apply(device_event::ReachabilityChanged {false});
    f.turn();
    EXPECT_FALSE(clearable->removeButton()->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(sticky->removeButton()->isEnabled());

    // A notification the phone lets go now swaps the eye for the cross, in its place.
    IconButton* eye = sticky->removeButton();
    notifications[1].isClearable = true;
    f.apply(device_event::NotificationsUpdated {notifications});
    f.turn();
    // The update must reuse the row widget; a new row would make the comparison of the two buttons
    // pointless.
    ASSERT_EQ(f.row<PanelNotificationRow>(1), sticky);
    ASSERT_NE(sticky->removeButton(), eye);
    EXPECT_FALSE(eye->isVisibleTo(sticky));
    EXPECT_TRUE(sticky->removeButton()->isVisibleTo(sticky));
    EXPECT_EQ(sticky->removeButton()->geometry(), eye->geometry());
}

TEST(PanelFeeds, TheNotPairedPanelPromptsToPairAndOpensPairing)
{
    // Without pairing the fixture sends no phone data, so the prompt stands in for the tabs and
    // feeds.
    MenuBarFixture f(false);
    f.open();
    EXPECT_TRUE(f.shows(
        QStringLiteral("Pair an Android phone in Nimbrel to mirror its notifications, messages, and calls here.")));
    EXPECT_FALSE(f.content()->segment(MenuBarTab::messages)->isVisibleTo(f.content()));
    ActionButton* pair = nullptr;
    for (ActionButton* button : f.content()->findChildren<ActionButton*>()) {
        if (button->accessibleName() == u"Open Nimbrel to Pair")
            pair = button;
    }
    f.click(pair);
    // The button asks the shell for the pairing section exactly once and closes the panel behind
    // it.
    EXPECT_EQ(f.shell.sections, QList<AppSection> {AppSection::pairing});
    EXPECT_FALSE(f.tray->isPanelOpen());
}

} // namespace
} // namespace nimbrel
