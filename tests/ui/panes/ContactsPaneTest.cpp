/*
 * Checks the contacts section: which contacts are listed, how typed text filters them, and what
 * the buttons beside a number do. A small directory with awkward entries replaces the phone's
 * contacts through an event, and most lookups then go by accessible names that contain the number.
 * Copy marks are timed with the fixture's clock, so no test waits in real time. The later tests
 * cover a phone that does not share its contacts, the demo phone and no phone.
 */
#include "ui/kit/ConsoleAvatar.h"
#include "ui/kit/SheetLayer.h"
#include "ui/kit/TextField.h"
#include "PaneFixture.h"

#include <QMenu>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using nimbrel::testing::PaneFixture;
namespace event = device_event;

namespace {
// Types over the present search text, as a user would. Typing an empty string would send no key
// and leave the old text, so an empty search deletes the selection with Backspace instead.
void search(PaneFixture& f, const QString& text)
{
    TextField* field = f.named<TextField>(u"Search Contacts"_s);
    ASSERT_TRUE(field);
    field->setFocus();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
    f.settle();
}

// Five entries of which four can be listed, since the last has only spaces for a number. The
// others cover two numbers on one contact, markup characters in a name, a right-to-left name, and
// a contact with no name whose one number is written in two ways.
ContactDirectory directory()
{
    return ContactDirectory({
        {.uid = u"1"_s, .name = u"Maya Chen"_s, .numbers = {u"+44 20 7946 0832"_s, u"+44 7700 900521"_s}},
        {.uid = u"2"_s, .name = u"<i>R&D</i> desk"_s, .numbers = {u"555-1234"_s}},
        {.uid = u"3"_s, .name = u"\u05e9\u05e8\u05d4"_s, .numbers = {u"0301 112233"_s}},
        {.uid = u"4"_s, .numbers = {u" 0800 999 "_s, u"0800999"_s}}, // no name; one line written twice
        {.uid = u"5"_s, .name = u"Nobody"_s, .numbers = {u"  "_s}},
    });
}
} // namespace

TEST(ContactsPane, SearchesAsTypedAndCountsWhatItShows)
{
    PaneFixture f;
    f.openOn(AppSection::contacts);
    f.apply(event::ContactsUpdated {directory()});
    f.settle();
    EXPECT_TRUE(f.shows(u"4 contacts"_s)) << "the contact without a number is not listed";
    EXPECT_TRUE(f.shows(u"<i>R&D</i> desk"_s));
    EXPECT_TRUE(f.shows(u"0800 999"_s)) << "named by its number, listed once";
    // Without a name the trimmed number stands in for it, so the avatar's initial is the digit 0
    // and not the leading space.
    auto* unnamed = f.named<ConsoleAvatar>(u"0800 999"_s);
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->initial(), u"0");
    EXPECT_EQ(f.named<ConsoleAvatar>(u"\u05e9\u05e8\u05d4"_s)->initial(), u"\u05e9");
    f.screenshot(u"contacts-light"_s);

    // A number as written finds its contact.
    search(f, u"+44 20 7946"_s);
    EXPECT_TRUE(f.shows(u"Maya Chen"_s));
    // The second figure is the listed total, so the contact with the blank number is left out of
    // it too.
    EXPECT_TRUE(f.shows(u"1 of 4 contacts"_s));
    search(f, u"555-1234"_s);
    EXPECT_TRUE(f.shows(u"<i>R&D</i> desk"_s));
    // The spaces around the word are there to show that the message repeats the text untrimmed.
    search(f, u"  zzz "_s);
    EXPECT_TRUE(f.shows(u"No Results"_s));
    EXPECT_TRUE(f.shows(u"No contacts match \u201c  zzz \u201d."_s)) << "quoted as typed";
    f.screenshot(u"contacts-no-results-light"_s);
    // Trimming matters for the search but not for the field: the full list returns, yet the field
    // still holds text and so keeps its clear button.
    search(f, u"   "_s);
    EXPECT_TRUE(f.shows(u"4 contacts"_s)) << "spaces alone are no search";
    EXPECT_TRUE(f.named<IconButton>(u"Clear search"_s));
}

TEST(ContactsPane, MessageOpensTheSheetAndCopyMarksForOneAndAHalfSeconds)
{
    PaneFixture f;
    f.openOn(AppSection::contacts);
    f.apply(event::ContactsUpdated {directory()});
    f.settle();
    // This is the second of Maya Chen's numbers, so the recipient check shows that the button
    // passes its own number and not the contact's first.
    f.click(f.named<IconButton>(u"Message Maya Chen at +44 7700 900521"_s));
    ASSERT_TRUE(f.state().composeSheet.peek());
    EXPECT_EQ(f.state().composeSheet.peek()->recipient, u"+44 7700 900521");
    EXPECT_EQ(f.state().composeSheet.peek()->body, QString());
    f.state().composeSheetDismissed();
    f.settle();
    EXPECT_EQ(f.state().shownSection(), AppSection::contacts) << "closed unsent, the window stays";

    // Copied through the hub, never straight to the clipboard; marked for 1.5 s after the latest copy.
    IconButton* copy = f.named<IconButton>(u"Copy +44 20 7946 0832"_s);
    f.click(copy);
    EXPECT_EQ(f.desktopClipboard.written, (QList<QString> {u"+44 20 7946 0832"_s}));
    EXPECT_EQ(f.named<IconButton>(u"Copy +44 20 7946 0832"_s)->toolTip(), u"Copied");
    // One second into the first mark, a second number is copied. The clock then moves 1.4 s, which
    // is 2.4 s after the first copy but 1.4 s after the second, so the mark is still there. A
    // timer left over from the first copy would have removed it after 0.5 s. The last 100 ms
    // complete the 1.5 s.
    f.clock.advance(1s);
    f.click(f.named<IconButton>(u"Copy 555-1234"_s));
    f.settle();
    EXPECT_EQ(f.named<IconButton>(u"Copy +44 20 7946 0832"_s)->toolTip(), u"Copy this number") << "the mark moved";
    f.clock.advance(1400ms);
    f.settle();
    EXPECT_EQ(f.named<IconButton>(u"Copy 555-1234"_s)->toolTip(), u"Copied");
    f.screenshot(u"contacts-copied-light"_s);
    f.clock.advance(100ms);
    f.settle();
    EXPECT_EQ(f.named<IconButton>(u"Copy 555-1234"_s)->toolTip(), u"Copy this number");

    // A write the clipboard refuses is not marked.
    f.desktopClipboard.accepts = false;
    f.click(f.named<IconButton>(u"Copy 555-1234"_s));
    EXPECT_EQ(f.named<IconButton>(u"Copy 555-1234"_s)->toolTip(), u"Copy this number");

    // Offline: texting waits, copying still works, the foot says so.
    f.apply(event::ReachabilityChanged {false});
    f.settle();
    IconButton* message = f.named<IconButton>(u"Message Maya Chen at +44 7700 900521"_s);
    EXPECT_FALSE(message->isEnabled());
    EXPECT_EQ(message->toolTip(), u"Your phone is offline");
    EXPECT_TRUE(f.named<IconButton>(u"Copy 555-1234"_s)->isEnabled());
    EXPECT_TRUE(f.shows(u"Phone offline - showing the contacts it last shared."_s));
    f.screenshot(u"contacts-offline-light"_s);
}

TEST(ContactsPane, SaysWhenThePhoneSharesNothingAndAsksAgainOnce)
{
    for (bool dark : {false, true}) {
        PaneFixture f;
        f.openOn(AppSection::contacts, dark);
        EXPECT_TRUE(f.shows(u"No Contacts Yet"_s));
        // Tells the pane that the request for contacts went unanswered, which differs from a list
        // that has simply not arrived yet.
        f.apply(event::ContactsUnanswered {true});
        f.settle();
        EXPECT_TRUE(f.shows(u"Contacts Not Shared"_s));
        // The click sends one request, and until it is answered both this button and the refresh
        // button show that it is pending. The refresh button is disabled meanwhile, so it cannot
        // add a second request.
        f.click(f.named<KitButton>(u"Try Again"_s));
        EXPECT_EQ(f.transport.sentCommands, (QList<DeviceCommand> {device_command::RefreshContacts {}}));
        EXPECT_TRUE(f.named<KitButton>(u"Asking…"_s));
        IconButton* refresh = f.named<IconButton>(u"Refresh contacts"_s);
        EXPECT_FALSE(refresh->isEnabled());
        EXPECT_EQ(refresh->toolTip(), u"Asking your phone for its contacts…");
        f.screenshot(dark ? u"contacts-not-shared-dark"_s : u"contacts-not-shared-light"_s);

        // Unanswered again, with contacts from before: the list under the notice.
        f.apply(event::ContactsUpdated {directory()});
        f.apply(event::ContactsUnanswered {true});
        f.settle();
        EXPECT_TRUE(f.shows(u"Your phone isn't sharing its contacts with Nimbrel"_s));
        EXPECT_TRUE(f.shows(u"Maya Chen"_s));
        f.screenshot(dark ? u"contacts-notice-dark"_s : u"contacts-notice-light"_s);
    }
}

TEST(ContactsPane, TheDemoPhoneListsItsSamplesAndNoPhoneOffersPairing)
{
    {
        // The inner scope destroys the demo fixture, window included, before the next one is
        // built.
        PaneFixture f;
        f.demo = true;
        f.openOn(AppSection::contacts, true);
        EXPECT_TRUE(f.shows(u"6 contacts"_s));
        EXPECT_TRUE(f.shows(u"Ana Souza"_s));
        f.screenshot(u"contacts-demo-dark"_s);
    }
    PaneFixture f;
    // The last argument opens the window without a phone, so there is nothing to refresh and no
    // refresh button.
    f.openOn(AppSection::contacts, false, false);
    EXPECT_TRUE(f.shows(u"Pair an Android phone to see its contacts here."_s));
    EXPECT_FALSE(f.named<IconButton>(u"Refresh contacts"_s));
}
