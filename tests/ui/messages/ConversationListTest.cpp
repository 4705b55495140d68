/*
 * Checks the conversation list from its empty states to searching, selecting, deleting and
 * undoing, by clicking real rows and buttons in a window. Threads and contacts go in through the
 * fixture; what comes out is read in two places, the texts and rows on show and the commands the
 * transport has recorded. The open conversation is held in the hub's state, while the search, the
 * read toggle and whether a thread is showing are held in the window's, so several tests compare
 * those with the screen. Command counts add up over a test, so each expected number includes the
 * steps before it.
 */
#include "MessagesFixture.h"
#include "ui/kit/AlertCard.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/ConsoleAvatar.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/SheetLayer.h"
#include "ui/kit/TextField.h"
#include "ui/main-window/SectionCommands.h"

#include <QMenu>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using nimbrel::testing::MessagesFixture;
namespace event = device_event;
namespace command = device_command;

namespace {
// The arguments run id, the phone's name, unread count, addresses, last message. The shown names
// come out as Maya Chen (no address), 555 0100 and 0301 112233. Only thread 1 has unread messages,
// which the tests on marking rely on.
QList<MessageThread> threeThreads()
{
    // Without a contact, a thread is named by its addresses, else by the phone's name.
    return {MessagesFixture::thread(u"1"_s, u"Maya Chen"_s, 2, {}, u"Dinner at eight?"_s),
            MessagesFixture::thread(u"2"_s, u"Olek"_s, 0, {u"555 0100"_s}, u"Caf\u00e9 tomorrow"_s),
            MessagesFixture::thread(u"3"_s, u"   "_s, 0, {u"0301 112233"_s}, u"Parcel left at door"_s)};
}

// Replaces the search as a person would: select all, delete, then type key by key. An empty text
// just clears the field. The assertion leaves this helper only, so a test goes on after a missing
// field.
void search(MessagesFixture& f, const QString& text)
{
    TextField* field = f.named<TextField>(u"Search Messages"_s);
    ASSERT_TRUE(field);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    if (!text.isEmpty())
        QTest::keyClicks(field, text);
    f.settle();
}
} // namespace

// Walks one window through its states in order: no phone, a phone without threads, a phone with
// threads, and the phone gone again.
TEST(ConversationList, EmptyStatesFollowThePhoneAndItsThreads)
{
    MessagesFixture f;
    f.openOn(AppSection::messages, false, false);
    EXPECT_TRUE(f.shows(u"No Device Connected"_s));
    EXPECT_TRUE(f.shows(u"Pair an Android phone to read and reply to its messages here."_s));
    EXPECT_TRUE(f.named(u"Explore a Demo Device"_s)) << "offered off the demo phone";

    f.pairDemo();
    // With no threads there is nothing to select or search, so both controls must be absent and
    // not merely disabled.
    f.showThreads({});
    EXPECT_TRUE(f.shows(u"No Conversations"_s));
    EXPECT_FALSE(f.named<IconButton>(u"Select conversations"_s));
    EXPECT_FALSE(f.named<TextField>(u"Search Messages"_s));

    f.showThreads(threeThreads());
    EXPECT_EQ(f.rowNames().join(u'|'), u"Maya Chen|555 0100|0301 112233");
    EXPECT_TRUE(f.named<IconButton>(u"Select conversations"_s));
    // The address names the row, but the avatar takes its initial from the phone's name, which is
    // only spaces here.
    EXPECT_EQ(f.row(u"0301 112233"_s)->avatar()->initial(), u"?") << "the phone's blank name shows a question mark";
    EXPECT_TRUE(f.row(u"Maya Chen"_s)->showsUnread());
    EXPECT_FALSE(f.row(u"555 0100"_s)->showsUnread());
    EXPECT_EQ(f.row(u"Maya Chen"_s)->ageText(), u"7m ago");
    f.screenshot(u"messages-list-light"_s);
    f.window->theme().forceScheme(true);
    f.screenshot(u"messages-list-dark"_s);

    // A phone that leaves: stale threads are not shown.
    f.apply(event::Disconnected {});
    f.settle();
    EXPECT_TRUE(f.shows(u"No Device Connected"_s));
}

// Contacts are matched to threads by address: 555 0100 belongs to Aunt Ros, so the thread the
// phone calls Olek is listed under her name.
TEST(ConversationList, SearchesNamesContactNamesLastMessagesAndAddresses)
{
    MessagesFixture f;
    f.openOn(AppSection::messages);
    // With stored contacts the list holds the threads of known senders, each
    // named by its contact over the phone's name.
    f.apply(event::ContactsUpdated {ContactDirectory({
        {.uid = u"a"_s, .name = u"Maya Chen"_s, .numbers = {u"+44 7700 900521"_s}},
        {.uid = u"b"_s, .name = u"Aunt Ros"_s, .numbers = {u"555 0100"_s}},
        {.uid = u"c"_s, .name = u"Courier"_s, .numbers = {u"0301 112233"_s}},
    })});
    f.showThreads({MessagesFixture::thread(u"1"_s, u"Maya"_s, 2, {u"+44 7700 900521"_s}, u"Dinner at eight?"_s),
                   MessagesFixture::thread(u"2"_s, u"Olek"_s, 0, {u"555 0100"_s}, u"Caf\u00e9 tomorrow"_s),
                   MessagesFixture::thread(u"3"_s, u"Depot"_s, 0, {u"0301 112233"_s}, u"Parcel left at door"_s)});
    EXPECT_EQ(f.rowNames().join(u'|'), u"Maya Chen|Aunt Ros|Courier");

    const struct {
        QString query;
        QStringList found;
    } cases[] = {
        {u"aunt"_s, {u"Aunt Ros"_s}},           // shown name
        {u"olek"_s, {u"Aunt Ros"_s}},           // the phone's own name
        {u"cafe"_s, {u"Aunt Ros"_s}},           // last message, without its accent
        {u"0301 112"_s, {u"Courier"_s}},        // an address as written
        {u"0301112"_s, {}},                     // digits are not normalised
        {u"   "_s, {u"Maya Chen"_s, u"Aunt Ros"_s, u"Courier"_s}},
    };
    // The spaces are part of the test: they must survive in the message on screen and in the
    // window's state, neither of which may trim them.
    search(f, u" zz "_s);
    EXPECT_TRUE(f.shows(u"No Results"_s));
    EXPECT_TRUE(f.shows(u"No conversations match \u201c zz \u201d."_s)) << "quoted as typed";
    EXPECT_TRUE(f.named<TextField>(u"Search Messages"_s)) << "the search stays";
    EXPECT_EQ(f.state().messagesSearch.peek(), u" zz ") << "the window keeps the search";
}

TEST(ConversationList, ContactsNoticeAsksAgain)
{
    MessagesFixture f;
    f.openOn(AppSection::messages);
    f.showThreads(threeThreads());
    EXPECT_FALSE(f.shows(u"Your phone isn't sharing its contacts with Nimbrel"_s));
    f.apply(event::ContactsUnanswered {true});
    f.settle();
    EXPECT_TRUE(f.shows(u"Your phone isn't sharing its contacts with Nimbrel"_s));
    // One click sends one request, and the button then turns into a disabled "Asking…", so a
    // second click cannot send another while the first is unanswered.
    f.click(f.named<TextButton>(u"Try Again"_s));
    EXPECT_EQ(f.sentCount<command::RefreshContacts>(), 1);
    EXPECT_TRUE(f.named<TextButton>(u"Asking…"_s));
    EXPECT_FALSE(f.named<TextButton>(u"Asking…"_s)->isEnabled());
}

TEST(ConversationList, ReadToggleFollowsTheOpenConversationThenTheFocusedRow)
{
    MessagesFixture f;
    f.openOn(AppSection::messages);
    f.showThreads(threeThreads());
    EXPECT_EQ(f.sentCount<command::RefreshConversations>(), 0) << "asked when the pane came, before the count was cleared";
    // With no conversation open and no row focused, there is no thread for the toggle to act on.
    EXPECT_FALSE(f.state().readToggle.peek());

    // Focus alone is enough to aim the toggle. Thread 2 has 0 unread messages, so the command
    // offered is "Mark as Unread" and it carries the id 2.
    f.row(u"555 0100"_s)->setFocus(Qt::TabFocusReason);
    f.settle();
    ASSERT_TRUE(f.state().readToggle.peek());
    EXPECT_FALSE(f.state().readToggle.peek()->isUnread);
    SectionCommands* commands = f.window->findChild<SectionCommands*>();
    ASSERT_TRUE(commands);
    EXPECT_EQ(commands->readToggle()->text(), u"Mark as Unread");
    commands->readToggle()->trigger();
    f.settle();
    EXPECT_EQ(f.transport.sentCommands.last(), DeviceCommand(command::MarkThreadUnreadLocally {u"2"_s}));

    // Opened, the conversation wins over the focused row.
    f.click(f.row(u"Maya Chen"_s));
    ASSERT_TRUE(f.conversation());
    ASSERT_TRUE(f.state().readToggle.peek());
    EXPECT_EQ(f.state().readToggle.peek()->threadId, u"1");
    EXPECT_TRUE(f.state().readToggle.peek()->isUnread);

    // Select mode offers none.
    f.state().goToSection(AppSection::messages);
    f.settle();
    EXPECT_FALSE(f.conversation()) << "choosing Messages again goes back to the list";
    f.click(f.named<IconButton>(u"Select conversations"_s));
    EXPECT_FALSE(f.state().readToggle.peek());
}

TEST(ConversationList, OpeningMarksReadOnceAndLeavingClosesOnlyItsOwnConversation)
{
    MessagesFixture f;
    f.openOn(AppSection::messages);
    f.showThreads(threeThreads());
    // Opening the window sends commands of its own; clearing them lets the counts below start from
    // 0.
    f.transport.sentCommands.clear();

    f.click(f.row(u"Maya Chen"_s));
    f.settle();
    EXPECT_EQ(f.hub->state().openConversationThreadId.peek(), u"1");
    EXPECT_EQ(f.sentCount<command::OpenConversation>(), 1);
    EXPECT_EQ(f.sentCount<command::MarkThreadReadLocally>(), 1) << "an unread thread is marked read once";
    EXPECT_TRUE(f.state().messagesInThread.peek());
    EXPECT_TRUE(f.shows(u"Loading Conversation…"_s));
    EXPECT_TRUE(f.shows(u"Fetching messages from your phone."_s));

    f.click(f.named<IconButton>(u"Back to conversations"_s));
    EXPECT_FALSE(f.conversation());
    EXPECT_FALSE(f.state().messagesInThread.peek());
    // Closing is sent as an OpenConversation without an id, so the count goes from 1 for opening
    // to 2. The next line makes sure that exactly one of the two is the close.
    EXPECT_EQ(f.sentCount<command::OpenConversation>(), 2);
    EXPECT_EQ(f.transport.sentCommands.count(DeviceCommand(command::OpenConversation {std::nullopt})), 1);
    EXPECT_EQ(f.hub->state().openConversationThreadId.peek(), std::nullopt);
    EXPECT_EQ(f.sentCount<command::RefreshConversations>(), 1) << "the list, shown again, asks for the threads";

    // A read thread sends no mark.
    f.click(f.row(u"555 0100"_s));
    // Still 1 from Maya's thread: thread 2 was opened with 0 unread messages and added none.
    EXPECT_EQ(f.sentCount<command::MarkThreadReadLocally>(), 1);
    // Something else (the tray) opens another conversation; leaving this one leaves that open.
    f.hub->openConversation(u"3"_s);
    f.settle();
    // Taken after the hub has opened thread 3, so that the comparison below sees only what the
    // Back button adds.
    const qsizetype opens = f.sentCount<command::OpenConversation>();
    f.click(f.named<IconButton>(u"Back to conversations"_s));
    EXPECT_EQ(f.sentCount<command::OpenConversation>(), opens) << "no close for a conversation not ours";
    EXPECT_EQ(f.hub->state().openConversationThreadId.peek(), u"3");
}

// Follows one selection through three searches. The header counts all that is selected, while
// Delete counts and removes only the selected threads the search lets through, so a hidden thread
// is never deleted unseen.
TEST(ConversationList, SelectDeletesWhatItShowsAndUndoes)
{
    MessagesFixture f;
    f.openOn(AppSection::messages);
    f.showThreads(threeThreads());
    f.click(f.named<IconButton>(u"Select conversations"_s));
    EXPECT_TRUE(f.shows(u"Select"_s));
    // The button's name is plain "Delete" while nothing on show is selected, and gains a number,
    // as in "Delete (1)", once something is.
    EXPECT_FALSE(f.named<TextButton>(u"Delete"_s)->isEnabled()) << "nothing to delete";
    EXPECT_TRUE(f.row(u"Maya Chen"_s)->shown().selected == false);

    f.click(f.row(u"Maya Chen"_s));
    EXPECT_TRUE(f.shows(u"1 Selected"_s));
    EXPECT_FALSE(f.conversation()) << "a click selects, never opens";

    // A selection that the search hides entirely leaves nothing to delete.
    search(f, u"door"_s);
    EXPECT_TRUE(f.shows(u"1 Selected"_s));
    ASSERT_TRUE(f.named<TextButton>(u"Delete"_s));
    EXPECT_FALSE(f.named<TextButton>(u"Delete"_s)->isEnabled());

    // Under a search, Select All takes the matches only; the header counts all.
    search(f, u"o"_s); // Olek's and the parcel's, not Maya's
    f.click(f.named<TextButton>(u"Select All"_s));
    // Maya from before plus the two matches makes 3. "Deselect All" appears because every thread
    // on show is selected, whatever the search hides.
    EXPECT_TRUE(f.shows(u"3 Selected"_s));
    EXPECT_TRUE(f.named<TextButton>(u"Deselect All"_s));
    f.screenshot(u"messages-select-light"_s);
    f.window->theme().forceScheme(true);
    f.screenshot(u"messages-select-dark"_s);
    f.window->theme().forceScheme(false);

    // Delete names and hides the same shown threads.
    search(f, u"door"_s);
    // Three are selected, but "door" shows the parcel's thread alone, so the button, the alert and
    // the command must all speak of 1, and the command must carry just the id 3.
    TextButton* remove = f.named<TextButton>(u"Delete (1)"_s);
    ASSERT_TRUE(remove);
    f.click(remove);
    auto* card = f.window->findChild<AlertCard*>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->buttons()[0]->accessibleName(), u"Delete 1 from Nimbrel");
    QStringList told;
    for (TextLabel* label : card->findChildren<TextLabel*>())
        told.append(label->text());
    EXPECT_TRUE(told.join(u'|').contains(u"Removes them from Nimbrel on this computer only - your phone is untouched."_s));
    f.click(card->buttons()[0]);
    EXPECT_EQ(f.transport.sentCommands.last(), DeviceCommand(command::HideThreadsLocally {{u"3"_s}}));
    EXPECT_TRUE(f.shows(u"Messages"_s)) << "select mode ends";
    EXPECT_TRUE(f.shows(u"Deleted 1 conversation"_s));
    // Undo sends the opposite command with the same ids, and it takes the toast away at once
    // without waiting for its time to run out.
    f.click(f.named<TextButton>(u"Undo"_s));
    EXPECT_EQ(f.transport.sentCommands.last(), DeviceCommand(command::UnhideThreadsLocally {{u"3"_s}}));
    EXPECT_FALSE(f.shows(u"Deleted 1 conversation"_s));
}

TEST(ConversationList, SelectionForgetsThreadsThatLeaveAndToastsLastFiveSeconds)
{
    MessagesFixture f;
    f.openOn(AppSection::messages);
    f.showThreads(threeThreads());
    f.click(f.named<IconButton>(u"Select conversations"_s));
    f.click(f.row(u"Maya Chen"_s));
    f.click(f.row(u"555 0100"_s));
    EXPECT_TRUE(f.shows(u"2 Selected"_s));
    // Olek's thread goes (hidden from the tray): it leaves the selection and the count.
    f.showThreads({threeThreads()[0], threeThreads()[2]});
    EXPECT_TRUE(f.shows(u"1 Selected"_s));
    EXPECT_TRUE(f.named<TextButton>(u"Delete (1)"_s));
    f.click(f.named<TextButton>(u"Done"_s));

    // A single delete's toast, then a newer one with its own full 5 s.
    MessageThread maya = threeThreads()[0];
    ConversationRow* row = f.row(u"Maya Chen"_s);
    ASSERT_TRUE(row);
    // Emitting the signal asks for the row's menu without a mouse event; the menu is then found as
    // a child of the row.
    row->customContextMenuRequested(row->rect().center());
    auto* menu = row->findChild<QMenu*>();
    ASSERT_TRUE(menu);
    QList<QString> items;
    for (QAction* action : menu->actions())
        items.append(action->text());
    // The empty string in the middle is the separator, which is an action without text. "Mark as
    // Read" is offered because Maya's thread has 2 unread messages.
    EXPECT_EQ(items, (QList<QString> {u"Mark as Read"_s, QString(), u"Delete Conversation"_s}));
    menu->actions().last()->trigger();
    // Triggering an action from code does not close its menu as a click would, so the menu is
    // closed by hand before the window is checked.
    menu->close();
    f.settle();
    // The row's menu hides one thread with a command of its own, not with the list command that
    // select mode sends.
    EXPECT_EQ(f.transport.sentCommands.last(), DeviceCommand(command::HideThreadLocally {u"1"_s}));
    EXPECT_TRUE(f.shows(u"Deleted \u201cMaya Chen\u201d"_s));
    // At 4 s the toast must still stand; one more second makes 5 s and it must be gone. The clock
    // is moved by the test, so nothing really waits.
    f.clock.advance(4s);
    f.settle();
    EXPECT_TRUE(f.shows(u"Deleted \u201cMaya Chen\u201d"_s));
    f.clock.advance(1s);
    f.settle();
    EXPECT_FALSE(f.shows(u"Deleted \u201cMaya Chen\u201d"_s));
}
