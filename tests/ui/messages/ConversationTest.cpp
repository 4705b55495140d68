/*
 * Drives the conversation view through a window fixture with seeded threads, prepared phone
 * answers and a clock moved by hand, then checks bubbles, message field and transport. The usual
 * path is to open the Messages section, show threads, click a row, answer with messages and only
 * then read the bubbles. The mock transport records what is sent, and its result is preset before
 * a send, so refusals and lost links need no phone. Whatever depends on time or queued work is
 * read after the clock has been advanced and settle has run.
 */
#include "MessagesFixture.h"
#include "support/DrawnTexts.h"
#include "support/TempFolder.h"
#include "ui/common/PreviewWindow.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/AlertCard.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/SelectableText.h"
#include "ui/kit/TextField.h"
#include "ui/kit/TextLabel.h"
#include "ui/main-window/SectionCommands.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using nimbrel::testing::MessagesFixture;
using nimbrel::testing::MockTransport;
namespace event = device_event;
namespace command = device_command;

namespace {
// The conversation with Maya open, with two of her messages and one of ours.
void openMaya(MessagesFixture& f)
{
    f.openOn(AppSection::messages);
    f.showThreads({MessagesFixture::thread(u"1"_s, u"Maya Chen"_s, 0, {}, u"Dinner at eight?"_s)});
    f.click(f.row(u"Maya Chen"_s));
    // ASSERT_TRUE returns from this helper alone, which is why such helpers return void; the
    // calling test still runs on.
    ASSERT_TRUE(f.conversation());
    // The answer must carry the id of the thread that was clicked. The flag marks our own messages
    // and the last number is the age in minutes: 90 and 60 both read "1h ago", 3 reads "3m ago".
    f.answer(u"1"_s, {f.message(u"m1"_s, u"Are you coming?"_s, false, 90), f.message(u"m2"_s, u"Yes!"_s, true, 60),
                      f.message(u"m3"_s, u"Dinner at eight?"_s, false, 3)});
}

// Told apart by accessible name, because the conversation's search box is a TextField as well. A
// conversation must be open; the result is null when no field bears the name.
TextField* composerField(MessagesFixture& f)
{
    for (TextField* field : f.conversation()->findChildren<TextField*>()) {
        if (field->accessibleName() == u"Message")
            return field;
    }
    return nullptr;
}

// The size in points the text drawn in the widget is asked in.
qreal sizeOf(QWidget& widget, const QString& text)
{
    for (const nimbrel::testing::DrawnRun& run : nimbrel::testing::runsDrawn(widget)) {
        // The run has to equal the whole text, and the first match decides.
        if (run.text == text) {
            const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
            // QFont gives a pixel size of -1 when the font was set in points, so a point size is
            // converted through the screen's dpi: at 96 dpi, 9 points give 12.
            return run.font.pixelSize() > 0 ? run.font.pixelSize() : run.font.pointSizeF() * dpi / 72;
        }
    }
    // A missing text marks the test as failed without stopping it; the 0 returned then fails the
    // caller's size comparison too.
    ADD_FAILURE() << "not drawn: " << text.toStdString();
    return 0;
}

// One entry per bubble in the order bubbles() gives, so joining them checks order, count and
// wording in one comparison, and last() is the line of the newest message.
QStringList statusLines(MessagesFixture& f)
{
    QStringList lines;
    for (MessageBubble* bubble : f.bubbles())
        lines.append(bubble->statusText());
    return lines;
}
} // namespace

TEST(Conversation, ShowsThePhoneMessagesInOrderWithTheirAges)
{
    MessagesFixture f;
    openMaya(f);
    QStringList ids;
    for (MessageBubble* bubble : f.bubbles())
        ids.append(bubble->message().id);
    EXPECT_EQ(ids.join(u','), u"m1,m2,m3");
    // Ages are cut down to whole hours, not rounded: 90 minutes is still "1h ago".
    EXPECT_EQ(statusLines(f).join(u'|'), u"1h ago|1h ago|3m ago");
    // Own bubbles stand at the trailing edge, the contact's at the leading one.
    EXPECT_GT(f.bubble(u"m2"_s)->textView()->mapTo(f.conversation(), QPoint()).x(),
              f.bubble(u"m1"_s)->textView()->mapTo(f.conversation(), QPoint()).x());
    EXPECT_TRUE(f.bubble(u"m1"_s)->textView()->textInteractionFlags() & Qt::TextSelectableByKeyboard);
}

// Opened by a click or from the keyboard, the conversation takes the
// keyboard into its field, where the writing is, not onto its back arrow.
TEST(Conversation, OpeningItPutsTheKeyboardInTheMessageField)
{
    // Each way in gets a fixture of its own, so focus left by the click cannot make the keyboard
    // case pass.
    for (const bool byKeyboard : {false, true}) {
        SCOPED_TRACE(byKeyboard ? "Return on the row" : "a click");
        MessagesFixture f;
        f.openOn(AppSection::messages);
        f.showThreads({MessagesFixture::thread(u"1"_s, u"Maya Chen"_s)});
        QWidget* row = f.row(u"Maya Chen"_s);
        ASSERT_TRUE(row);
        if (byKeyboard) {
            // Return goes to the row itself, so the row has to hold the focus first, as it would
            // after tabbing to it.
            row->setFocus(Qt::TabFocusReason);
            QTest::keyClick(row, Qt::Key_Return);
        } else {
            f.click(row);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.conversation() != nullptr; })); // Return animates the click
        f.settle();
        // Focus is read only after 150 ms on the fixture's clock, with a settle on both sides, so
        // work queued or timed within that span has had its turn.
        f.clock.advance(150ms);
        f.settle();
        TextField* field = composerField(f);
        ASSERT_TRUE(field);
        // On failure the message names the widget that took the focus instead, or says that
        // nothing has it.
        EXPECT_TRUE(field->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName().toStdString()
                                                                        : std::string("nothing"));
    }
}

TEST(Conversation, SearchFiltersAndSaysWhenNothingMatches)
{
    MessagesFixture f;
    openMaya(f);
    auto* search = f.named<TextField>(u"Search this conversation"_s);
    // The capitals are deliberate: the message says "Dinner", so a match proves that case is
    // ignored.
    f.type(search, u"DINNER"_s);
    ASSERT_EQ(f.bubbles().size(), 1);
    EXPECT_EQ(f.bubbles()[0]->message().id, u"m3");
    // Typing adds to what the field holds, so the old query has to go first.
    search->clear();
    f.type(search, u"   "_s);
    EXPECT_EQ(f.bubbles().size(), 3) << "spaces filter nothing";
    // The three blanks are still in the field, so this also searches with leading spaces before
    // the word.
    f.type(search, u"zebra"_s);
    EXPECT_TRUE(f.shows(u"No Results"_s));
}

TEST(Conversation, TheHeaderFloatsOverTheTranscriptWhoseFirstMessageStartsBelowIt)
{
    for (const bool dark : {false, true}) {
        MessagesFixture f;
        f.openOn(AppSection::messages, dark);
        f.showThreads({MessagesFixture::thread(u"1"_s, u"Maya Chen"_s)});
        f.click(f.row(u"Maya Chen"_s));
        QList<Message> messages;
        for (int n = 0; n < 30; ++n)
            messages.append(f.message(u"m%1"_s.arg(n, 2, 10, QChar(u'0')), u"Message number %1"_s.arg(n), n % 2 == 0, 90 - n));
        f.answer(u"1"_s, messages);
        ConversationView* view = f.conversation();
        ASSERT_TRUE(view);
        auto* back = f.named<IconButton>(u"Back to conversations"_s);
        ASSERT_TRUE(back);
        // The band has no accessor used here; it is reached as the parent of the back button.
        QWidget* band = back->parentWidget();
        // All areas are mapped into the view's coordinates, since band, list and bubbles have
        // different parents and their own positions could not be compared.
        const QRect bandArea(band->mapTo(view, QPoint()), band->size());
        EXPECT_GE(bandArea.height(), ConversationView::bandHeight);
        KeyedList* list = view->transcript();
        const QRect listArea(list->mapTo(view, QPoint()), list->size());
        EXPECT_LE(listArea.top(), bandArea.top()) << "the transcript reaches under the band";
        EXPECT_GT(list->height(), bandArea.height());

        // Opened at the newest message: older ones pass beneath the band, which stays on top.
        const auto areaOf = [view](MessageBubble* bubble) { return QRect(bubble->mapTo(view, QPoint()), bubble->size()); };
        MessageBubble* under = nullptr;
        // The loop keeps the last bubble that meets the band. It stays null when none does, and
        // the check below then stops the test before the null is used.
        for (MessageBubble* bubble : f.bubbles()) {
            if (areaOf(bubble).intersects(bandArea))
                under = bubble;
        }
        ASSERT_TRUE(under) << "a message scrolled beneath the band";
        const QRect covered = areaOf(under).intersected(bandArea);
        // childAt gives the topmost child at a point. Taken in the middle of the overlap, it must
        // be the band or something inside it; a bubble here would mean the band lies underneath.
        QWidget* onTop = view->childAt(covered.center());
        EXPECT_TRUE(onTop == band || band->isAncestorOf(onTop)) << "the band is drawn over the message";
        f.screenshot(dark ? u"conversation-band-dark"_s : u"conversation-band-light"_s);
        // Kept from the scrolled state, to be compared pixel by pixel with the band once nothing
        // lies beneath it. A band that let anything show through would differ.
        const QImage overMessages = view->grab(bandArea).toImage();

        // At the top, the first message starts below the band.
        list->verticalScrollBar()->setValue(0);
        f.settle();
        // Nothing that passed beneath could be read through it.
        EXPECT_TRUE(view->grab(bandArea).toImage() == overMessages) << "the band looks the same over messages as over none";
        MessageBubble* first = f.bubble(u"m00"_s);
        ASSERT_TRUE(first);
        EXPECT_GE(areaOf(first).top(), bandArea.bottom());
        // The list itself starts under the band, so its content has to leave the band's height
        // free at the top, plus a gap of 14.
        EXPECT_EQ(areaOf(first).top() - listArea.top(), ConversationView::bandHeight + 14);
        for (const QSize size : {QSize(658, 460), QSize(1400, 1000)}) {
            f.window->resize(size);
            f.screenshot(u"conversation-%1x%2-%3"_s.arg(size.width()).arg(size.height()).arg(dark ? u"dark"_s : u"light"_s));
        }
    }
}

TEST(Conversation, BubbleColumnIsCappedAtFourEightyTimesTheScale)
{
    // The second cap is 480 × 1.15 = 552, where 480 × 1.2 would give 576. A stored scale of 1.2 is
    // thus expected to act as 1.15, which is one of the steps the text size keys pass through.
    for (const auto& [scale, cap] : {std::pair {1.0, 480}, std::pair {1.2, 552}}) {
        MessagesFixture f;
        // The scale is stored before the section opens, so the bubbles are made with it from the
        // start.
        f.settings.setNumber(u"messageTextScale"_s, scale);
        f.openOn(AppSection::messages);
        // The window is wide enough that the cap, not the width of the row, limits the long text.
        f.window->resize(1400, 700);
        f.showThreads({MessagesFixture::thread(u"1"_s, u"Maya Chen"_s)});
        f.click(f.row(u"Maya Chen"_s));
        // The phrase has 26 characters, so twenty of them make 520, far more than one line of the
        // column holds.
        f.answer(u"1"_s, {f.message(u"long"_s, QString(u"a very long line of words "_s).repeated(20), false),
                          f.message(u"short"_s, u"ok"_s, true)});
        MessageBubble* wide = f.bubble(u"long"_s);
        MessageBubble* narrow = f.bubble(u"short"_s);
        ASSERT_TRUE(wide && narrow);
        EXPECT_EQ(wide->columnWidth(wide->width()), cap);
        EXPECT_LT(narrow->columnWidth(narrow->width()), 60) << "a short text gets a small bubble";
        // Below the cap the row decides: a width of 300 leaves 300 less the side margin, whatever
        // the scale.
        EXPECT_EQ(wide->columnWidth(300), 300 - MessageBubble::sideMargin) << "a narrow row wraps sooner";
    }
}

TEST(Conversation, ScaledTextsKeepTheirFractionalSizes)
{
    // Each text asks for its size times the scale, unrounded: 0.85 makes the composer's 10 points 8.5.
    for (const double scale : {0.85, 1.15, 1.3}) {
        MessagesFixture f;
        f.settings.setNumber(u"messageTextScale"_s, scale);
        f.openOn(AppSection::messages);
        f.showThreads({MessagesFixture::thread(u"1"_s, u"Maya Chen"_s, 1, {}, u"Dinner at eight?"_s)});
        ConversationRow* row = f.row(u"Maya Chen"_s);
        ASSERT_TRUE(row);
        // The tolerance is tight enough to catch any rounding: at 1.15 the name is expected at
        // 12.65, so 12.5 or 13 would fail.
        EXPECT_NEAR(sizeOf(*row, u"Maya Chen"_s), 11 * scale, 0.01) << scale;
        EXPECT_NEAR(sizeOf(*row, u"Dinner at eight?"_s), 10 * scale, 0.01) << scale;
        // The row is measured before this click, because the bubble and the message field exist
        // only once the conversation is open.
        f.click(row);
        f.answer(u"1"_s, {f.message(u"m1"_s, u"Are you coming?"_s, false, 90)});
        MessageBubble* bubble = f.bubble(u"m1"_s);
        ASSERT_TRUE(bubble);
        EXPECT_NEAR(sizeOf(*bubble, u"Are you coming?"_s), 12 * scale, 0.01) << scale;
        EXPECT_NEAR(sizeOf(*bubble, u"1h ago"_s), 9 * scale, 0.01) << scale;
        f.type(composerField(f), u"On my way"_s);
        EXPECT_NEAR(sizeOf(*composerField(f), u"On my way"_s), 10 * scale, 0.01) << scale;
    }
}

TEST(Conversation, TheOpenConversationFollowsTheWindowsTextSizeKeys)
{
    MessagesFixture f;
    openMaya(f);
    // Typed before the first size change, so that the draft can be followed through every step
    // down to the last check.
    f.type(composerField(f), u"On my way"_s);
    SectionCommands& commands = *f.window->commands();
    // The focus is moved out of the conversation to the window's menu button, so the keys have to
    // work for the whole window and not just inside the message field.
    f.window->menuButton()->setFocus(Qt::TabFocusReason);
    const auto press = [&f](Qt::Key key) {
        // The focused widget is asked for at each press, since a change of size may have moved the
        // focus.
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        f.settle();
    };
    const auto expectShownAt = [&f](qreal scale) {
        // The bubble is looked up anew each time, because a change of text size makes the bubbles
        // again and an older pointer would not last.
        MessageBubble* bubble = f.bubble(u"m1"_s);
        ASSERT_TRUE(bubble);
        EXPECT_NEAR(sizeOf(*bubble, u"Are you coming?"_s), 12 * scale, 0.01) << scale;
        EXPECT_NEAR(sizeOf(*composerField(f), u"On my way"_s), 10 * scale, 0.01) << scale;
    };
    // Two presses climb two steps, from 1.0 over 1.15 to 1.3.
    press(Qt::Key_Equal);
    press(Qt::Key_Equal);
    expectShownAt(1.3);
    EXPECT_TRUE(commands.textNormal()->isEnabled()) << "the text is large";
    press(Qt::Key_Minus);
    expectShownAt(1.15);
    press(Qt::Key_0);
    expectShownAt(1.0);
    // At 1.0 there is nothing to reset, so the command for normal text is off; at 1.3 above it was
    // on.
    EXPECT_FALSE(commands.textNormal()->isEnabled());
    press(Qt::Key_Minus);
    expectShownAt(0.85);
    EXPECT_EQ(composerField(f)->text(), u"On my way") << "the draft stays";
    // All three messages have to be there after five changes of size, neither lost nor doubled.
    EXPECT_EQ(f.bubbles().size(), 3);
    f.screenshot(u"conversation-smallest-text-light"_s);
}

TEST(Conversation, SendLinesFollowTheirDeadlinesOnTheClock)
{
    MessagesFixture f;
    openMaya(f);
    f.type(composerField(f), u"On my way"_s);
    QTest::keyClick(composerField(f), Qt::Key_Return);
    f.settle();
    ASSERT_EQ(f.transport.sentMessages.size(), 1);
    // The first part of the pair is the thread id, so this also proves that the text went to the
    // conversation that is open.
    EXPECT_EQ(f.transport.sentMessages[0], (QPair<QString, QString> {u"1"_s, u"On my way"_s}));
    EXPECT_EQ(composerField(f)->text(), QString()) << "a sent draft is cleared";
    EXPECT_EQ(statusLines(f).last(), u"Sending…");
    f.screenshot(u"conversation-sending-light"_s);

    // 29 s and then 1 s more test both sides of the limit: the line may not change early and must
    // change at 30 s, not after it.
    f.clock.advance(29s);
    f.settle();
    EXPECT_EQ(statusLines(f).last(), u"Sending…");
    f.clock.advance(1s);
    f.settle();
    EXPECT_EQ(statusLines(f).last(), u"Still sending…") << "at 30 s exactly";

    // The phone's copy confirms it: "Sent" for 4 s, then its age.
    f.answer(u"1"_s, {f.message(u"m1"_s, u"Are you coming?"_s, false, 90), f.message(u"m2"_s, u"Yes!"_s, true, 60),
                      f.message(u"m3"_s, u"Dinner at eight?"_s, false, 3), f.message(u"m4"_s, u"On my way"_s, true, 0)});
    // These 4 s count from the phone's answer, not from the send, which already lies 30 s back.
    EXPECT_EQ(statusLines(f).last(), u"Sent");
    f.window->theme().forceScheme(true);
    f.screenshot(u"conversation-sent-dark"_s);
    // 3900 ms and then 100 ms more reach 4 s exactly, so the line is checked just before its end
    // and at it.
    f.clock.advance(3900ms);
    f.settle();
    EXPECT_EQ(statusLines(f).last(), u"Sent");
    f.clock.advance(100ms);
    f.settle();
    // The message was sent with an age of 0 minutes, which reads "now".
    EXPECT_EQ(statusLines(f).last(), u"now");
    EXPECT_FALSE(f.conversation()->local().nextChange) << "no timer waits once nothing is pending";
}

TEST(Conversation, RefusedTextOffersResendAndTextTypedMeanwhileStays)
{
    MessagesFixture f;
    openMaya(f);
    // The phone link refuses it: a failed bubble with Resend, the field cleared.
    f.transport.sendMessageDispatch = SendDispatch::unsendable;
    f.type(composerField(f), u"Hello"_s);
    QTest::keyClick(composerField(f), Qt::Key_Return);
    f.settle();
    MessageBubble* failed = f.bubbles().last();
    EXPECT_EQ(failed->statusText(), u"Not delivered");
    // The failed bubble holds the text and offers it again, which is why the field may be emptied.
    EXPECT_TRUE(failed->showsResend());
    EXPECT_EQ(composerField(f)->text(), QString());
    f.screenshot(u"conversation-failed-light"_s);

    // The preset result stays until it is changed, so without this line the resend would be
    // refused as well.
    f.transport.sendMessageDispatch = SendDispatch::sent;
    f.click(failed->findChild<TextButton*>());
    // The mock transport records the refused attempt too, so the resend is the second entry.
    ASSERT_EQ(f.transport.sentMessages.size(), 2);
    EXPECT_EQ(f.transport.sentMessages[1].second, u"Hello");
    EXPECT_EQ(statusLines(f).last(), u"Sending…") << "the failed row gave way to a new send";

    // Typed while a send is on its way: the new text stays.
    f.transport.heldMessage = OneShot<SendDispatch>();
    // While heldMessage is set, the transport keeps back its result, which leaves the send open
    // until the test delivers it.
    f.type(composerField(f), u"First"_s);
    QTest::keyClick(composerField(f), Qt::Key_Return);
    QTest::keyClick(composerField(f), Qt::Key_Return); // a second Return while sending sends nothing
    // This has to come before the result is delivered; afterwards the field would already be
    // empty.
    f.type(composerField(f), u" and more"_s);
    f.transport.heldMessage->deliver(SendDispatch::sent);
    // Taken away again so that a later send would not wait for a result that was already used.
    f.transport.heldMessage.reset();
    f.settle();
    // Three in all: the refused "Hello", its resend and "First". The second Return would have made
    // it four.
    EXPECT_EQ(f.transport.sentMessages.size(), 3);
    // The field is cleared only if it still holds what was sent. It now says more than "First", so
    // the whole text stays, including the part already on its way.
    EXPECT_EQ(composerField(f)->text(), u"First and more");
}

// Unlike a refusal that leaves a failed bubble, here no bubble takes the text, because the hub
// holds another thread as the open one. The draft is then the only copy, so the field must keep it
// and a line must say why.
TEST(Conversation, RejectedTextWithoutAFailedBubbleKeepsTheDraft)
{
    MessagesFixture f;
    openMaya(f);
    // The hub rejects before the transport records anything: the text must not vanish.
    f.hubState().openConversationThreadId.set(u"other"_s);
    f.type(composerField(f), u"Keep me"_s);
    f.transport.sendMessageDispatch = SendDispatch::unsendable;
    QTest::keyClick(composerField(f), Qt::Key_Return);
    f.settle();
    EXPECT_EQ(composerField(f)->text(), u"Keep me");
    EXPECT_TRUE(f.shows(u"Not sent - reconnect to your phone and try again."_s));
    // A single added character is enough to count as an edit.
    f.type(composerField(f), u"!"_s);
    EXPECT_FALSE(f.shows(u"Not sent - reconnect to your phone and try again."_s)) << "an edit clears the line";
}

// Covers two moments of a lost link. While the view still believes in the link, a text is
// accepted, queued and cleared from the field; once the phone is known to be unreachable, nothing
// is sent and the draft stays.
TEST(Conversation, OfflineQueuesTextsAndDisablesSending)
{
    MessagesFixture f;
    openMaya(f);
    auto* send = f.named<IconButton>(u"Send message"_s);
    EXPECT_FALSE(send->isEnabled()) << "nothing typed";
    f.type(composerField(f), u"   "_s);
    EXPECT_FALSE(send->isEnabled()) << "blanks are nothing";
    f.type(composerField(f), u"Later"_s);
    EXPECT_TRUE(send->isEnabled());
    // The link drops between the view's check and the transport: the text waits offline.
    f.transport.sendMessageDispatch = SendDispatch::noLink;
    f.click(send);
    EXPECT_TRUE(f.shows(u"Queued - sends when your phone reconnects."_s));
    EXPECT_EQ(composerField(f)->text(), QString());
    // From here on the view knows that the link is gone, unlike at the click before it.
    f.apply(event::ReachabilityChanged {false});
    f.settle();
    f.type(composerField(f), u"x"_s);
    EXPECT_FALSE(send->isEnabled()) << "unreachable";
    // Return does not go through the button, so a disabled button alone would not prove that the
    // key is stopped too.
    QTest::keyClick(composerField(f), Qt::Key_Return);
    f.settle();
    EXPECT_EQ(composerField(f)->text(), u"x") << "Return does nothing offline";
}

TEST(Conversation, MmsPartsShowTheirPreviewsAndFetchTheFullPart)
{
    MessagesFixture f;
    f.openOn(AppSection::messages);
    f.showThreads(f.world.threads);
    ConversationRow* trip = f.row(u"Noor Haddad"_s);
    ASSERT_TRUE(trip);
    f.click(trip);
    f.answer(u"m-trip"_s, f.world.conversation(u"m-trip"_s, f.clock));
    // Pictures are decoded apart from the making of the bubbles, so the thumbnails can be checked
    // only after this.
    f.decodeAll();
    QList<AttachmentBubble*> parts;
    for (MessageBubble* bubble : f.bubbles()) {
        for (AttachmentBubble* part : bubble->parts())
            parts.append(part);
    }
    ASSERT_EQ(parts.size(), 2);
    AttachmentBubble* photo = parts[0];
    EXPECT_TRUE(photo->showsThumbnail());
    EXPECT_EQ(photo->kindLabel(), u"Photo");
    EXPECT_EQ(parts[1]->kindLabel(), u"Video");
    EXPECT_EQ(photo->toolTip(), u"Photo - click to load full resolution");
    EXPECT_LE(photo->width(), 160);
    f.screenshot(u"conversation-mms-light"_s);
    f.window->theme().forceScheme(true);
    f.screenshot(u"conversation-mms-dark"_s);

    // A click asks for the full part; 45 s without it turns the veil to Retry, which asks again.
    f.transport.sentCommands.clear();
    f.click(photo);
    // The command is compared as a whole, so thread, part and type all have to match, and a count
    // of 1 rules out a doubled request.
    EXPECT_EQ(f.transport.sentCommands.count(DeviceCommand(device_command::RequestAttachment {
                  u"m-trip"_s, 1, u"demo-trip-photo"_s, u"image/jpeg"_s})),
              1);
    EXPECT_EQ(photo->fetchState(), AttachmentBubble::FetchState::downloading);
    // The full part is never delivered in this test, so the 45 s run out and the fetch counts as
    // failed.
    f.clock.advance(45s);
    f.settle();
    EXPECT_EQ(photo->fetchState(), AttachmentBubble::FetchState::failed);
    f.screenshot(u"conversation-mms-retry-dark"_s);
    f.click(photo);
    // The recorded commands were emptied before the first click, so the two are that click and the
    // retry.
    EXPECT_EQ(f.sentCount<device_command::RequestAttachment>(), 2);

    // A part without a preview is a chip that takes no click.
    EXPECT_EQ(AttachmentBubble::kindSymbol(u"Audio"_s), u"waveform");
    EXPECT_EQ(AttachmentBubble::kindSymbol(u"Contact"_s), u"person.crop.square");
}

// Once decoded, a part's picture is in the cache, so the bubbles made again
// (the conversation reopened, the text size changed) get it inside their
// making, and show it at once.
TEST(Conversation, PartsWhosePicturesAreCachedShowThemWhenMadeAgain)
{
    MessagesFixture f;
    f.openOn(AppSection::messages);
    f.showThreads(f.world.threads);
    const auto openTrip = [&f] {
        f.click(f.row(u"Noor Haddad"_s));
        ASSERT_TRUE(f.conversation());
        f.answer(u"m-trip"_s, f.world.conversation(u"m-trip"_s, f.clock));
    };
    const auto shownParts = [&f] {
        // Counts the parts that show a picture at this moment; it neither waits nor decodes, so it
        // can tell a cached picture from one still to come.
        qsizetype shown = 0;
        for (MessageBubble* bubble : f.bubbles()) {
            for (AttachmentBubble* part : bubble->parts())
                shown += part->showsThumbnail() ? 1 : 0;
        }
        return shown;
    };
    openTrip();
    f.decodeAll();
    // Both parts must show their pictures here, or the later checks would say nothing about the
    // cache.
    ASSERT_EQ(shownParts(), 2);

    f.click(f.named<IconButton>(u"Back to conversations"_s));
    f.settle();
    // No decodeAll follows this time: the pictures can only come from the cache.
    openTrip();
    EXPECT_EQ(shownParts(), 2) << "no decode was waited for";

    // Changing the scale with the conversation open makes the bubbles again in place, the second
    // way to the same cache.
    f.settings.setNumber(u"messageTextScale"_s, 1.15);
    f.settle();
    EXPECT_EQ(shownParts(), 2);
}

// Save a Copy of a part not yet here fetches it first, then saves; a fetched
// part opens in the shared preview window; saving onto itself or where no
// file can be made says so, each in its alert.
TEST(Conversation, APartSavesAfterItsFetchPreviewsAndTellsWhatWentWrong)
{
    MessagesFixture f;
    nimbrel::testing::TempFolder disk;
    const QString part = disk.file(u"part-17.jpg"_s);
    // A real image is written, as the part is later copied and shown in the preview.
    QImage(8, 8, QImage::Format_RGB32).save(part, "JPEG");
    std::optional<QUrl> saveAnswer;
    int saveDialogs = 0;
    // Stands in for the save dialog: it counts the call and answers at once with whatever
    // saveAnswer holds. The variable is captured by reference, so each step below sets its target
    // before it calls save().
    f.pickers = Pickers {.saveFile = [&](const QString&, std::function<void(std::optional<QUrl>)> done) {
        ++saveDialogs;
        done(saveAnswer);
    }};
    f.openOn(AppSection::messages);
    f.showThreads(f.world.threads);
    f.click(f.row(u"Noor Haddad"_s));
    const QList<Message> remote = f.world.conversation(u"m-trip"_s, f.clock);
    f.answer(u"m-trip"_s, remote);
    f.decodeAll();
    // The part is looked up at each use, since a new answer from the phone can replace the bubbles
    // and leave an older pointer dangling.
    const auto photo = [&]() -> AttachmentBubble* {
        for (MessageBubble* bubble : f.bubbles()) {
            for (AttachmentBubble* each : bubble->parts()) {
                if (each->kindLabel() == u"Photo")
                    return each;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(photo());

    saveAnswer = QUrl::fromLocalFile(disk.file(u"Saved.jpg"_s));
    // The part has no local file yet, so this sends a request and remembers the save; the dialog
    // opens only when the file has come.
    photo()->save();
    EXPECT_EQ(f.sentCount<device_command::RequestAttachment>(), 1);
    EXPECT_EQ(saveDialogs, 0) << "not before the part is here";
    // The same messages as before, with a local file added to the image parts alone, play the
    // arrival of the fetched part. A part without a type counts as empty text and is passed over.
    QList<Message> fetched = remote;
    for (Message& message : fetched) {
        for (MessageAttachment& attachment : message.attachments) {
            if (attachment.mime.value_or(QString()).startsWith(u"image/"_s))
                attachment.localURL = QUrl::fromLocalFile(part);
        }
    }
    f.answer(u"m-trip"_s, fetched);
    // The copy may be finished some turns after the answer, so the test waits for the file rather
    // than look once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(disk.file(u"Saved.jpg"_s)); }));
    EXPECT_EQ(saveDialogs, 1);

    photo()->open();
    ASSERT_TRUE(QTest::qWaitFor([] { return PreviewWindow::existing() && PreviewWindow::existing()->isVisible(); }));
    EXPECT_EQ(PreviewWindow::existing()->shownFile(), QUrl::fromLocalFile(part));
    PreviewWindow::existing()->close();

    // Finds the title by its weight, as the label in a visible card that is at least demi-bold. It
    // polls because the alert can appear later, and gives an empty string when none comes in time.
    const auto alertTitle = [&] {
        QString title;
        (void)QTest::qWaitFor([&] {
            for (AlertCard* card : f.window->findChildren<AlertCard*>()) {
                for (const TextLabel* label : card->findChildren<TextLabel*>()) {
                    if (card->isVisible() && label->font().weight() >= QFont::DemiBold)
                        title = label->text();
                }
            }
            return !title.isEmpty();
        });
        return title;
    };
    // Presses the last button of each visible card. An alert left open would be found again by
    // alertTitle, and the next check would read the old title.
    const auto dismissAlert = [&] {
        for (AlertCard* card : f.window->findChildren<AlertCard*>()) {
            if (card->isVisible() && !card->buttons().empty())
                QTest::mouseClick(card->buttons().back(), Qt::LeftButton, {}, card->buttons().back()->rect().center());
        }
        f.settle();
    };
    // The target is now the part's own file, which a copy would have to overwrite with itself.
    saveAnswer = QUrl::fromLocalFile(part);
    photo()->save();
    EXPECT_EQ(alertTitle(), u"It\u2019s already here");
    dismissAlert();

    // A folder that is a file refuses everyone, root too.
    saveAnswer = QUrl::fromLocalFile(part + u"/Saved.jpg"_s);
    // The target lies below part-17.jpg, which is a plain file, so no file can be made there.
    photo()->save();
    EXPECT_EQ(alertTitle(), u"Couldn't save the file");
}

// The offered name is the kind plus the suffix of the file, if it has one: part-18.mp4 gives
// "Video.mp4", while part-17 has none and gives "Photo", not "Photo.".
TEST(Conversation, ASavedPartIsOfferedUnderItsKindWithoutAStrayDot)
{
    EXPECT_EQ(AttachmentBubble::suggestedName(u"Photo"_s, QUrl::fromLocalFile(u"/cache/part-17"_s)), u"Photo");
    EXPECT_EQ(AttachmentBubble::suggestedName(u"Video"_s, QUrl::fromLocalFile(u"/cache/part-18.mp4"_s)), u"Video.mp4");
}
