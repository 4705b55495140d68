/*
 * Opens the new message sheet by the ways the window offers, a link, the rail's pencil or the app
 * state, and checks what it fills in, where the focus lands, what may be sent and how it fits the
 * window. Each test opens a section, asks for the sheet, fetches it with sheet() and runs
 * focusSteps() before it types or reads the focus. Sends end in the recording transport, whose
 * result decides between sent and queued. A sheet pointer is good only until that sheet closes, so
 * it is fetched again after every opening.
 */
#include "MessagesFixture.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/Hairline.h"
#include "ui/kit/ScrollRoom.h"
#include "ui/kit/SheetLayer.h"
#include "ui/kit/TextEditor.h"
#include "ui/kit/TextField.h"
#include "ui/main-window/StatusRail.h"
#include "ui/main-window/Toasts.h"
#include "ui/messages/NewMessageSheet.h"

#include <QApplication>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using nimbrel::testing::MessagesFixture;
namespace event = device_event;

namespace {
// Settles first, so a sheet asked for just before has been built. Null when no sheet is up or the
// one shown holds something else.
NewMessageSheet* sheet(MessagesFixture& f)
{
    f.settle();
    return f.root().sheet() ? f.root().sheet()->findChild<NewMessageSheet*>() : nullptr;
}

ContactDirectory contacts()
{
    // Typing "ma" fits Maya and Mark but not Zed, and Maya's two numbers show that each number is
    // offered by itself.
    return ContactDirectory({
        {.uid = u"1"_s, .name = u"Maya Chen"_s, .numbers = {u"+44 20 7946 0832"_s, u"+44 7700 900521"_s}},
        {.uid = u"2"_s, .name = u"Mark Ode"_s, .numbers = {u"555-1234"_s}},
        {.uid = u"3"_s, .name = u"Zed"_s, .numbers = {u"12"_s}},
    });
}

QWidget* railPencil(MessagesFixture& f)
{
    // Found by its accessible name, since the rail's buttons are reached here as plain widgets.
    for (QWidget* button : f.root().rail()->findChildren<QWidget*>()) {
        if (button->accessibleName() == u"New message")
            return button;
    }
    return nullptr;
}

// The sheet's focus steps run now and 0.15 s later.
void focusSteps(MessagesFixture& f)
{
    // The first settle runs the immediate step, the advance makes the delayed one due on the
    // fixture's clock without real waiting, and the second settle lets its effects land.
    f.settle();
    f.clock.advance(150ms);
    f.settle();
}
} // namespace

TEST(NewMessageSheet, LinksFillItAndFocusGoesWhereTheTypingIs)
{
    MessagesFixture f;
    f.openOn(AppSection::contacts);
    // The escapes stand for spaces, so the recipient should read "+1 555 010" and the body "On my
    // way".
    f.window->openIncomingUrl(u"sms:+1%20555%20010?body=On%20my%20way"_s);
    NewMessageSheet* shown = sheet(f);
    ASSERT_TRUE(shown);
    focusSteps(f);
    EXPECT_EQ(f.state().shownSection(), AppSection::messages);
    EXPECT_EQ(shown->recipientField()->text(), u"+1 555 010");
    EXPECT_EQ(shown->bodyField()->draftText(), u"On my way") << "the link's text is kept";
    EXPECT_TRUE(shown->bodyField()->hasFocus()) << "a messageable recipient: the text takes the focus";
    // "On my way" is nine characters long, so position 9 is its end and typing carries on from
    // there.
    EXPECT_EQ(shown->bodyField()->textCursor().position(), 9) << "the caret after the text";
    EXPECT_FALSE(shown->bodyField()->textCursor().hasSelection());
    EXPECT_EQ(shown->hint(), u"Will send to +1 555 010");
    // Closed by hand, so that the next link gets a sheet of its own and not this one with its
    // text.
    f.state().composeSheetDismissed();

    // A call link: the note, and the number to text.
    f.window->openIncomingUrl(u"tel:12"_s);
    shown = sheet(f);
    ASSERT_TRUE(shown);
    focusSteps(f);
    EXPECT_TRUE(f.root().sheet()->findChild<QWidget*>() != nullptr);
    EXPECT_TRUE(shown->recipientField()->hasFocus()) << "two digits are no number";
    EXPECT_EQ(shown->hint(), u"Enter a valid phone number or email");
    EXPECT_FALSE(shown->canSend());
    // The note is one label among several, so a match on any of them is kept through the loop.
    // Only its start is compared, which leaves the rest of the wording free.
    bool noted = false;
    for (TextLabel* label : shown->findChildren<TextLabel*>())
        noted = noted || label->text().startsWith(u"Nimbrel can text this number, not place the call.");
    EXPECT_TRUE(noted);
    f.screenshot(u"sheet-call-link-light"_s);
}

TEST(NewMessageSheet, SuggestsContactsAndPicksANumber)
{
    MessagesFixture f;
    f.openOn(AppSection::messages);
    // The directory has to arrive before the recipient is typed, since the suggestions are drawn
    // from it.
    f.apply(event::ContactsUpdated {contacts()});
    f.state().composeNewMessage();
    NewMessageSheet* shown = sheet(f);
    ASSERT_TRUE(shown);
    focusSteps(f);
    EXPECT_TRUE(shown->recipientField()->hasFocus());
    EXPECT_EQ(shown->hint(), QString()) << "nothing typed, no hint";
    EXPECT_TRUE(shown->statusLine().isEmpty());

    f.type(shown->recipientField(), u"ma"_s);
    QStringList offered;
    for (const RecipientSuggestion& suggestion : shown->suggestions())
        offered.append(suggestion.name + u' ' + suggestion.number);
    // Sorted by name, Mark before Maya, with one entry for each number and Maya's in the order her
    // contact lists them.
    EXPECT_EQ(offered.join(u'|'), u"Mark Ode 555-1234|Maya Chen +44 20 7946 0832|Maya Chen +44 7700 900521");
    f.window->theme().forceScheme(true);
    f.screenshot(u"sheet-suggestions-dark"_s);
    f.window->theme().forceScheme(false);
    f.screenshot(u"sheet-suggestions-light"_s);

    // Index 2 is Maya's second number, which shows that the pick takes the number chosen and not
    // the contact's first.
    shown->pick(shown->suggestions()[2]);
    f.settle();
    EXPECT_EQ(shown->recipientField()->text(), u"+44 7700 900521");
    EXPECT_TRUE(shown->suggestions().isEmpty());
    EXPECT_EQ(shown->hint(), u"Maya Chen  \u00B7  +44 7700 900521");
    // One character changed: the pick goes.
    f.type(shown->recipientField(), u"9"_s);
    EXPECT_EQ(shown->hint(), u"Will send to +44 7700 9005219");

    // Blanks are no message; the phone away, no send either.
    f.type(shown->bodyField(), u"   "_s);
    EXPECT_FALSE(shown->canSend());
    // Added after the three blanks, so the body is now "   Hi": blanks around a text do not stop
    // it from being sent.
    f.type(shown->bodyField(), u"Hi"_s);
    EXPECT_TRUE(shown->canSend());
    // Recipient and body stay as they were, so reachability alone turns sending off here.
    f.apply(event::ReachabilityChanged {false});
    f.settle();
    EXPECT_FALSE(shown->canSend());
    EXPECT_EQ(shown->statusLine(), u"Your phone is unreachable - reconnect to send.");
}

TEST(NewMessageSheet, SentClosesAndQueuedSaysSo)
{
    MessagesFixture f;
    f.openOn(AppSection::messages);
    // The recipient comes filled in, so only the body is typed before sending.
    f.state().composeFromContacts(u"+44 7700 900521"_s);
    NewMessageSheet* shown = sheet(f);
    ASSERT_TRUE(shown);
    focusSteps(f);
    f.type(shown->bodyField(), u"Hello there"_s);
    // Control with Return sends from the message field, with no need to reach the Send button.
    QTest::keyClick(shown->bodyField(), Qt::Key_Return, Qt::ControlModifier);
    f.settle();
    ASSERT_EQ(f.transport.sentNewMessages.size(), 1);
    EXPECT_EQ(f.transport.sentNewMessages[0], (QPair<QString, QString> {u"+44 7700 900521"_s, u"Hello there"_s}));
    EXPECT_FALSE(f.root().sheet()) << "sent: the sheet closes";
    EXPECT_EQ(f.state().shownSection(), AppSection::messages) << "sent from Contacts, the window shows Messages";

    // The phone does not take it now: queued, and the window says so as the sheet goes.
    f.transport.sendNewMessageResult = false;
    f.state().composeNewMessage();
    shown = sheet(f);
    focusSteps(f);
    f.type(shown->recipientField(), u"maya@example.org"_s);
    f.type(shown->bodyField(), u"Later"_s);
    // Stays null if no button is named Send. This half of the test sends by a click, where the
    // first half used the keyboard.
    ActionButton* send = nullptr;
    for (ActionButton* button : shown->findChildren<ActionButton*>())
        send = button->accessibleName() == u"Send" ? button : send;
    f.click(send);
    EXPECT_FALSE(f.root().sheet());
    bool toasted = false;
    // Searched from the root and not from the sheet, which is gone by now. The label must be
    // visible as well, since a hidden one with the same text would prove nothing.
    for (TextLabel* label : f.root().findChildren<TextLabel*>())
        toasted = toasted || (label->isVisibleTo(&f.root()) && label->text() == u"Queued - sends when your phone reconnects.");
    EXPECT_TRUE(toasted);

    // Escape closes unsent.
    f.state().composeNewMessage();
    shown = sheet(f);
    focusSteps(f);
    QTest::keyClick(shown->recipientField(), Qt::Key_Escape);
    f.settle();
    EXPECT_FALSE(f.root().sheet());
    // One message taken and one queued make two. A third would mean that Escape had sent
    // something.
    EXPECT_EQ(f.transport.sentNewMessages.size(), 2);
}

TEST(NewMessageSheet, StaysInsideTheWindowWithItsHeaderInSightAndIsAsTallAsItsContent)
{
    MessagesFixture f;
    f.openOn(AppSection::messages);
    // Ten contacts share the prefix "Ada", more than the eight suggestions the sheet offers.
    // Numbers are padded to two digits, so contact 7 has +44 7700 900007.
    QList<Contact> many;
    for (int n = 0; n < 10; ++n)
        many.append({.uid = QString::number(n), .name = u"Ada %1"_s.arg(n), .numbers = {u"+44 7700 9000%1"_s.arg(n, 2, 10, QChar(u'0'))}});
    f.apply(event::ContactsUpdated {ContactDirectory(many)});
    // Every rectangle is put in window coordinates, so widgets with different parents can be
    // compared with each other and with the window's own rectangle.
    const auto area = [&f](QWidget* widget) { return QRect(widget->mapTo(f.window.get(), QPoint()), widget->size()); };
    // Gathers the sheet's action buttons and its title label. The check for three parts below
    // keeps the later loops from passing over an empty or short list.
    const auto header = [](NewMessageSheet* shown) {
        QList<QWidget*> parts;
        for (ActionButton* button : shown->findChildren<ActionButton*>())
            parts.append(button);
        for (TextLabel* label : shown->findChildren<TextLabel*>()) {
            if (label->text() == u"New Message")
                parts.append(label);
        }
        return parts;
    };
    // The rail's pencil, then a link with a text: the same sheet at the window's first size.
    f.window->resize(658, 460);
    // The pencil comes first because its pass goes on to the suggestions and then closes the
    // sheet. The link's pass stops after the size checks.
    for (const bool fromLink : {false, true}) {
        if (fromLink)
            f.window->openIncomingUrl(u"sms:+1%20555%200100?body=On%20my%20way"_s);
        else
            f.click(railPencil(f));
        NewMessageSheet* shown = sheet(f);
        ASSERT_TRUE(shown);
        focusSteps(f);
        ASSERT_EQ(header(shown).size(), 3);
        for (QWidget* part : header(shown))
            EXPECT_TRUE(f.window->rect().contains(area(part))) << part->accessibleName().toStdString() << " in sight";
        EXPECT_TRUE(f.window->rect().contains(area(shown)));
        f.screenshot(fromLink ? u"sheet-first-size-link-light"_s : u"sheet-first-size-light"_s);
        // Leaves the link's sheet open; the dismissal after the loop closes it.
        if (fromLink)
            break;
        // Eight suggestions are more than the window holds: the body scrolls under the header.
        f.type(shown->recipientField(), u"Ada"_s);
        ASSERT_EQ(shown->suggestions().size(), 8);
        for (QWidget* part : header(shown))
            EXPECT_TRUE(f.window->rect().contains(area(part))) << part->accessibleName().toStdString() << " in sight";
        EXPECT_TRUE(f.window->rect().contains(area(shown)));
        auto* body = shown->findChild<ScrollRoom*>();
        ASSERT_TRUE(body);
        // A maximum above zero means the content is taller than the room for it, so there is
        // something to scroll.
        EXPECT_GT(body->verticalScrollBar()->maximum(), 0);
        // Tab walks the suggestions in the order they stand, then the message field below them,
        // which scrolls into sight, then back to Cancel.
        QWidget* field = shown->recipientField();
        QStringList walked;
        // The limit of 20 ends the walk if Tab goes round without reaching the message field, and
        // the checks after it then fail instead of the test hanging.
        while (field != shown->bodyField() && field != nullptr && walked.size() < 20) {
            QTest::keyClick(field, Qt::Key_Tab);
            field = QApplication::focusWidget();
            walked.append(field->accessibleName());
        }
        ASSERT_EQ(field, shown->bodyField());
        // Eight suggestions and the message field itself, which is added to the list before the
        // loop sees that it has arrived.
        ASSERT_EQ(walked.size(), 9);
        EXPECT_EQ(walked.first(), u"Ada 0, +44 7700 900000");
        EXPECT_EQ(walked[7], u"Ada 7, +44 7700 900007");
        // Measured in the viewport's coordinates: the whole field must lie inside the part that is
        // scrolled into view, not just exist further down.
        EXPECT_TRUE(body->viewport()->rect().contains(QRect(field->mapTo(body->viewport(), QPoint()), field->size())));
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->accessibleName(), u"Cancel");
        f.window->theme().forceScheme(true);
        f.screenshot(u"sheet-first-size-suggestions-dark"_s);
        f.window->theme().forceScheme(false);
        f.state().composeSheetDismissed();
    }
    f.state().composeSheetDismissed();
    // The window at its smallest: the header still in sight.
    f.window->resize(f.window->minimumSize());
    // A call link also brings the note above the fields, so the smallest window is tried with that
    // extra content.
    f.window->openIncomingUrl(u"tel:+1%20555%200100"_s);
    NewMessageSheet* smallest = sheet(f);
    ASSERT_TRUE(smallest);
    for (QWidget* part : header(smallest))
        EXPECT_TRUE(f.window->rect().contains(area(part))) << part->accessibleName().toStdString() << " in sight";
    f.screenshot(u"sheet-smallest-call-link-light"_s);
    f.state().composeSheetDismissed();

    // At a large size it is as tall as what it holds, its divider across it.
    f.window->resize(1400, 1000);
    f.state().composeNewMessage();
    NewMessageSheet* shown = sheet(f);
    ASSERT_TRUE(shown);
    focusSteps(f);
    // The distance in window coordinates from the bottom of the message field to the bottom of the
    // sheet. A sheet stretched past its content would make it large.
    const int belowMessage = area(shown).bottom() - area(shown->bodyField()).bottom();
    EXPECT_LE(belowMessage, 16) << "no empty room under the message field";
    auto* divider = shown->findChild<Hairline*>();
    ASSERT_TRUE(divider);
    EXPECT_EQ(area(divider).left(), area(shown).left());
    EXPECT_EQ(divider->width(), shown->width());
    for (const bool dark : {false, true}) {
        f.window->theme().forceScheme(dark);
        f.screenshot(dark ? u"sheet-large-dark"_s : u"sheet-large-light"_s);
    }
    f.window->theme().forceScheme(false);
    // Suggestions grow it up to its most height, the window having room.
    f.type(shown->recipientField(), u"Ada"_s);
    // The same eight suggestions that had to scroll in the small window now take the sheet to
    // exactly its full height.
    EXPECT_EQ(shown->height(), NewMessageSheet::size.height());
    f.screenshot(u"sheet-large-suggestions-light"_s);
}
