/*
 * Runs the Messages section against the demo phone instead of a mock, from pairing to sending, and
 * compares the bubbles on screen with the hub's thread list. A thin transport passes every call on
 * to the demo and relays its events back. The demo answers after a fixed delay on a clock the test
 * owns, so settle alone shows the state before an answer and answer() the state after it. Opening
 * a thread or sending a text therefore needs answer() before its result can be read.
 */
#include "MessagesFixture.h"
#include "model/TransportPreference.h"
#include "support/TempFolder.h"
#include "transport/DemoTransport.h"
#include "ui/kit/SheetLayer.h"
#include "ui/kit/TextEditor.h"
#include "ui/kit/TextField.h"
#include "ui/messages/NewMessageSheet.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

namespace {

// The demo phone as the app builds it, behind the hub, on a clock of its own:
// its answers come when the test moves that clock.
class DemoLine final : public DeviceTransport {
public:
    // The clock and the cache folder stand before the demo because it is built from them: members
    // are made in the order of declaration and destroyed in reverse, so both outlive it.
    nimbrel::testing::ManualClock clock;
    nimbrel::testing::TempFolder cache;
    // The delay is the same constant by which answer() moves the clock, so one step brings the
    // demo's reply due.
    DemoTransport demo {clock, demoResponseDelay, cache.path()};

    // Signal joined to signal: what the demo reports comes out as this transport's own event,
    // which is the one a listener on this object hears.
    DemoLine() { connect(&demo, &DeviceTransport::eventOccurred, this, &DeviceTransport::eventOccurred); }

    // The overrides are no coroutines themselves; they move their arguments on and hand back the
    // demo's task.
    QCoro::Task<> send(DeviceCommand command) override { return demo.send(std::move(command)); }
    QCoro::Task<SendDispatch> sendMessage(QString threadId, QString body, QList<OutgoingAttachment> attachments) override
    {
        return demo.sendMessage(std::move(threadId), std::move(body), std::move(attachments));
    }
    QCoro::Task<bool> sendNewMessage(QString address, QString body) override
    {
        return demo.sendNewMessage(std::move(address), std::move(body));
    }
    QCoro::Task<bool> sendNotificationReply(QString id, QString message) override
    {
        return demo.sendNotificationReply(std::move(id), std::move(message));
    }
    QCoro::Task<bool> share(ShareTarget target) override { return demo.share(std::move(target)); }
    QCoro::Task<bool> sendClipboard(QString text) override { return demo.sendClipboard(std::move(text)); }
    QCoro::Task<bool> shareFile(QString fileName, qint64 byteSize, int fileDescriptor) override
    {
        return demo.shareFile(std::move(fileName), byteSize, fileDescriptor);
    }
};

// The main window on Messages, paired with the demo phone.
struct DemoMessages : nimbrel::testing::WindowFixtureOf<DemoLine> {
    DemoMessages()
    {
        // Set before the window is opened, so that it starts in demo mode.
        demo = true;
        WindowFixtureOf::open().resize(760, 640);
        hub->activate();
        hub->requestPair(demoPhones()[0]);
        // The pairing is a request like the others and is completed only by the demo's answer, so
        // this comes before the section is chosen.
        answer();
        state().select(AppSection::messages);
        EXPECT_TRUE(nimbrel::testing::showActive(*window));
        settle();
    }
    // The demo phone's answers to everything asked so far.
    void answer()
    {
        settle(); // the calls reach the transport a turn later
        transport.clock.advance(demoResponseDelay);
        // The clock only makes the answers due; this turn lets them reach the window.
        settle();
    }
    void settle()
    {
        turn();
        // The lists are laid out at once between two turns: the first brings in pending changes,
        // the second handles what the layout sets off.
        for (KeyedList* list : window->findChildren<KeyedList*>())
            list->layoutNow();
        turn();
    }
    // Visible widgets of one type, top to bottom. findChildren follows the object tree, not the
    // screen, so they are sorted by their height in the window; without that, first and last would
    // mean nothing.
    template <typename W>
    QList<W*> shown() const
    {
        QList<W*> found;
        for (W* widget : window->findChildren<W*>()) {
            if (widget->isVisibleTo(window.get()))
                found.append(widget);
        }
        std::sort(found.begin(), found.end(), [](W* a, W* b) {
            return a->mapTo(a->window(), QPoint()).y() < b->mapTo(b->window(), QPoint()).y();
        });
        return found;
    }
    void openThread(const QString& name)
    {
        for (ConversationRow* row : shown<ConversationRow>()) {
            if (row->shown().contact.name == name) {
                QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
                answer();
                // Leaves at once, since the click and the answer can change the rows that the loop
                // is walking over.
                return;
            }
        }
        ADD_FAILURE() << "no row for " << name.toStdString();
    }
    void back()
    {
        for (IconButton* button : shown<IconButton>()) {
            if (button->accessibleName() == u"Back to conversations")
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        }
        settle();
    }
    // Each bubble's text and status line, top to bottom.
    QStringList bubbles() const
    {
        QStringList lines;
        for (MessageBubble* bubble : shown<MessageBubble>())
            lines.append(bubble->message().text + u" · "_s + bubble->statusText());
        return lines;
    }
    // A picture a person can look at, checked for stock controls and cut text.
    void screenshot(const QString& name)
    {
        settle();
        const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
        QDir().mkpath(folder);
        EXPECT_TRUE(window->grab().toImage().save(folder + u'/' + name + QStringLiteral(".png")));
        nimbrel::testing::expectOnlyKitControls(*window);
        nimbrel::testing::expectWholeTexts(*window, qPrintable(name), {});
    }
    // Read from the hub's state, not from the screen; the thread with the latest message is
    // expected to be first.
    const MessageThread& newestThread() const { return hub->state().threads.peek().first(); }
    NewMessageSheet* sheet()
    {
        settle();
        // Null when no sheet is up, or when the open one is of another kind.
        return root().sheet() ? root().sheet()->findChild<NewMessageSheet*>() : nullptr;
    }
    // Adds to what the field holds; nothing is cleared first.
    void type(QWidget* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClicks(field, text);
        settle();
    }
};

} // namespace

// A text sent on the demo phone is one bubble: "Sending…" until the phone
// shows it, then the phone's own, which leads the list; reopened, it is there once.
TEST(DemoPhoneMessages, ASentTextShowsOnceAndLeadsTheList)
{
    DemoMessages f;
    f.openThread(u"Mum"_s);
    // The demo's own messages, kept as the base: later lists must equal these plus exactly one
    // line, so a doubled or changed bubble shows up.
    const QStringList script = f.bubbles();
    ASSERT_EQ(script.size(), 3);

    TextField* composer = nullptr;
    for (TextField* field : f.shown<TextField>())
        composer = field->accessibleName() == u"Message" ? field : composer;
    ASSERT_TRUE(composer);
    f.type(composer, u"On my way"_s);
    QTest::keyClick(composer, Qt::Key_Return);
    // Only settled, with the clock left alone, so the demo has not answered and the bubble still
    // waits.
    f.settle();
    EXPECT_EQ(f.bubbles(), script + QStringList {u"On my way · Sending…"_s});

    f.answer();
    EXPECT_EQ(f.bubbles(), script + QStringList {u"On my way · Sent"_s});
    f.screenshot(u"demo-sent-light"_s);
    EXPECT_EQ(f.newestThread().contactName, u"Mum");
    EXPECT_EQ(f.newestThread().lastMessage, u"On my way");

    f.back();
    f.openThread(u"Mum"_s);
    // The three scripted messages and the one just sent: the waiting copy and the phone's own must
    // not both be there.
    ASSERT_EQ(f.bubbles().size(), 4);
    EXPECT_TRUE(f.bubbles().last().startsWith(u"On my way · "_s));
    // Ignoring case covers both waiting lines, "Sending…" and "Still sending…".
    EXPECT_FALSE(f.bubbles().last().endsWith(u"sending…"_s, Qt::CaseInsensitive));
}

// The demo's contacts reach the New Message sheet as a phone's do, and a
// text from it goes into the contact's thread, or starts one for a new number.
TEST(DemoPhoneMessages, TheSheetSuggestsTheDemoContactsAndItsTextsMakeTheirConversations)
{
    DemoMessages f;
    f.state().composeNewMessage();
    NewMessageSheet* sheet = f.sheet();
    ASSERT_TRUE(sheet);
    f.type(sheet->recipientField(), u"Maya"_s);
    QStringList offered;
    for (const RecipientSuggestion& suggestion : sheet->suggestions())
        offered.append(suggestion.name + u' ' + suggestion.number);
    // One contact with two numbers is offered twice, once for each, so that the number can be
    // chosen.
    EXPECT_EQ(offered, (QStringList {u"Maya Chen +44 20 7946 0832"_s, u"Maya Chen +44 7700 900521"_s}));
    f.window->theme().forceScheme(true);
    f.screenshot(u"demo-sheet-suggestions-dark"_s);
    ASSERT_FALSE(sheet->suggestions().isEmpty());
    sheet->pick(sheet->suggestions()[0]);
    f.type(sheet->bodyField(), u"Dinner?"_s);
    // The body is a text editor, so sending is tested with Ctrl and Return together.
    QTest::keyClick(sheet->bodyField(), Qt::Key_Return, Qt::ControlModifier);
    f.answer();
    // The sheet closes once the demo has taken the text.
    EXPECT_FALSE(f.root().sheet());
    EXPECT_EQ(f.newestThread().contactName, u"Maya Chen");
    EXPECT_EQ(f.newestThread().lastMessage, u"Dinner?");

    f.state().composeNewMessage();
    sheet = f.sheet();
    ASSERT_TRUE(sheet);
    // Typed in full with no suggestion picked, so the number itself is the recipient.
    f.type(sheet->recipientField(), u"+44 7700 900999"_s);
    f.type(sheet->bodyField(), u"Hello there"_s);
    QTest::keyClick(sheet->bodyField(), Qt::Key_Return, Qt::ControlModifier);
    f.answer();
    EXPECT_EQ(f.newestThread().addresses, QList<QString> {u"+44 7700 900999"_s});
    // No contact belongs to this number, so the row goes by the number.
    f.openThread(u"+44 7700 900999"_s);
    // The thread was started by this text, so it holds nothing else.
    ASSERT_EQ(f.bubbles().size(), 1);
    f.screenshot(u"demo-new-number-dark"_s);
    EXPECT_TRUE(f.bubbles()[0].startsWith(u"Hello there · "_s));
}
