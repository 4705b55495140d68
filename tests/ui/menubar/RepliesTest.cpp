/*
 * Checks how replies are typed, sent, refused and queued, first on sendReplyOnce alone and then
 * through the panel's notification and message rows. The first test holds the answer back with
 * HeldSend to look at the state while a send is under way; the others set what the mock transport
 * answers before pressing Return. Throughout, a reply that is taken or queued closes, and a
 * refused one keeps its text beside a failure line. Typing is followed by a turn so that the draft
 * has caught up before Return, and sends are waited for because they finish later.
 */
#include "MenuBarFixture.h"

#include "base/OneShot.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/TextField.h"
#include "ui/menubar/PanelMessageRow.h"
#include "ui/menubar/PanelNotificationRow.h"
#include "ui/menubar/ReplyComposer.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

using testing::MenuBarFixture;
using testing::spinUntil;

// A send that answers when the test says.
struct HeldSend {
    // One entry in each list for each send that was started, in the same order, so answers.first()
    // belongs to sent.first().
    QList<QString> sent;
    QList<OneShot<bool>> answers;
    // The function returned points back at this object, so the object must still be there whenever
    // a send starts.
    std::function<QCoro::Task<bool>(QString)> send()
    {
        return [this](QString text) -> QCoro::Task<bool> {
            sent.append(text);
            answers.append(OneShot<bool>());
            // A copy that shares its state with the entry in the list: deliver on the entry wakes
            // this wait, and the list may grow meanwhile. After the wait the coroutine touches
            // just its own locals.
            const OneShot<bool> answer = answers.last();
            const bool taken = co_await answer;
            co_return taken;
        };
    }
};

TEST(ReplyComposer, SendsOnceWhileInFlightAndKeepsWhatWasTypedMeanwhile)
{
    struct Case {
        const char* name;
        bool accepted;
        QString typedMeanwhile; // empty: nothing typed while it was on its way
        QString draftAfter;
        bool failedAfter;
        bool openAfter;
    };
    const Case cases[] = {
        {"taken, nothing typed: cleared and closed", true, {}, {}, false, false},
        {"taken, more typed meanwhile: the new text stays", true, QStringLiteral("and more"),
         QStringLiteral("and more"), false, false},
        {"refused: the text stays, the line shows", false, {}, QStringLiteral("On my way"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shared, because the send under way still needs the memory after sendReplyOnce has
        // returned.
        auto memory = std::make_shared<ReplyMemory>();
        memory->replying.set(true);
        memory->draft.set(QStringLiteral("On my way"));
        HeldSend held;
        sendReplyOnce(memory, held.send());
        sendReplyOnce(memory, held.send()); // a second Return before the answer
        // The second call found sending set and did nothing. It has to stop the test otherwise, as
        // the answer below is meant for a single send.
        ASSERT_EQ(held.sent, QList<QString> {QStringLiteral("On my way")});
        EXPECT_TRUE(memory->sending.peek());
        if (!c.typedMeanwhile.isEmpty())
            memory->draft.set(c.typedMeanwhile);
        // The waiting send resumes inside this call, so the checks below need no turn.
        held.answers.first().deliver(c.accepted);
        // The draft is cleared only if it is still what was sent: "On my way" goes, while "and
        // more", typed since, stays.
        EXPECT_EQ(memory->draft.peek(), c.draftAfter);
        EXPECT_EQ(memory->sendFailed.peek(), c.failedAfter);
        // A reply that was taken closes even when newer text stays in the draft; a refused one
        // stays open to be tried again.
        EXPECT_EQ(memory->replying.peek(), c.openAfter);
        EXPECT_FALSE(memory->sending.peek());
    }
}

TEST(PanelReplies, ANotificationReplyReachesTheTransportOnceAndARefusedOneKeepsItsText)
{
    MenuBarFixture f;
    f.open();
    // The demo's first notification takes replies.
    auto* row = f.row<PanelNotificationRow>(0);
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->notification().replyId.has_value());
    row->openReply();
    f.turn();
    // Looked up again after the turn, in case the feed made a new row.
    row = f.row<PanelNotificationRow>(0);
    ASSERT_TRUE(row->composer().field);
    ASSERT_TRUE(spinUntil([&] { return row->composer().field->hasFocus(); }, testing::patience)) << "focus goes to the field";

    QTest::keyClicks(row->composer().field, QStringLiteral("Be right there"));
    f.turn(); // as typing comes, key by key
    QTest::keyClick(row->composer().field, Qt::Key_Return);
    // No turn between the two, so the second Return comes while the first reply may still be on
    // its way.
    QTest::keyClick(row->composer().field, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return !f.transport.sentNotificationReplies.isEmpty(); }, testing::patience));
    // One more turn after the first reply has arrived gives a wrongly sent second one the chance
    // to show before they are counted.
    f.turn();
    EXPECT_EQ(f.transport.sentNotificationReplies.size(), 1) << "a double Return sends once";
    EXPECT_EQ(f.transport.sentNotificationReplies.first().second, QStringLiteral("Be right there"));

    row = f.row<PanelNotificationRow>(0);
    // From here on the transport refuses replies, so the row has to show its failure line and keep
    // the text.
    f.transport.sendNotificationReplyResult = false;
    row->openReply();
    f.turn();
    row = f.row<PanelNotificationRow>(0);
    QTest::keyClicks(row->composer().field, QStringLiteral("No"));
    f.turn();
    QTest::keyClick(row->composer().field, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return f.shows(PanelNotificationRow::failureText()); }, testing::patience));
    EXPECT_EQ(row->composer().field->text(), QStringLiteral("No"));
    // Makes the text "Nope"; any edit after a refusal is a new attempt, so the old failure line
    // must go.
    QTest::keyClicks(row->composer().field, QStringLiteral("pe"));
    f.turn();
    EXPECT_FALSE(f.shows(PanelNotificationRow::failureText())) << "editing clears the line";
}

// A reply sent from the keyboard leaves the keyboard on its row's Reply
// chip: a second Return opens the reply again and removes nothing; and
// should the row then go, on the feed, not on the next row's buttons.
TEST(PanelReplies, AfterANotificationReplyTheKeyboardStaysOnTheRowAnswered)
{
    MenuBarFixture f;
    f.open();
    auto* row = f.row<PanelNotificationRow>(0);
    ASSERT_TRUE(row && row->notification().replyId.has_value());
    row->openReply();
    f.turn();
    ASSERT_TRUE(spinUntil([&] { return row->composer().field && row->composer().field->hasFocus(); }, testing::patience));
    QTest::keyClicks(row->composer().field, QStringLiteral("Be right there"));
    f.turn();
    QTest::keyClick(row->composer().field, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return !row->composer().field->isVisible(); }, testing::patience));
    f.turn();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_TRUE(row->isAncestorOf(focus)) << qPrintable(focus->accessibleName());
    // The focus has to be on the Reply chip itself, not merely somewhere in the row, where Return
    // could do something else.
    EXPECT_EQ(focus->accessibleName(), row->notification().accessibilityLabel(PanelNotificationRow::tr("Reply to"), QString()));
    // Cleared so that the next Return can be shown to send nothing, above all no dismissal.
    f.transport.sentCommands.clear();
    QTest::keyClick(focus, Qt::Key_Return);
    f.turn();
    EXPECT_TRUE(spinUntil([&] { return row->composer().field->isVisible(); }, testing::patience)) << "Return opened the reply again";
    EXPECT_TRUE(f.transport.sentCommands.isEmpty());

    ASSERT_TRUE(spinUntil([&] { return row->composer().field->hasFocus(); }, testing::patience));
    QTest::keyClicks(row->composer().field, QStringLiteral("Here"));
    f.turn();
    QTest::keyClick(row->composer().field, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return !row->composer().field->isVisible(); }, testing::patience));
    f.turn();
    ASSERT_TRUE(row->isAncestorOf(QApplication::focusWidget()));
    // The list without its first entry takes the answered row away, so row must not be used after
    // this.
    f.apply(device_event::NotificationsUpdated {f.world.notifications.mid(1)}); // answered, the phone takes it away
    f.turn();
    focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus, &f.feed()) << qPrintable(focus->accessibleName());
    f.transport.sentCommands.clear();
    // The feed itself takes Return without acting on it; on the next row's remove button it would
    // have cost the user a notification.
    QTest::keyClick(focus, Qt::Key_Return);
    f.turn();
    EXPECT_TRUE(f.transport.sentCommands.isEmpty());
}

TEST(PanelReplies, AMessageReplyIsSentOrQueuedAndTheQueuedMarkStaysOnTheRow)
{
    MenuBarFixture f;
    f.open();
    f.content()->selectTab(MenuBarTab::messages);
    f.turn();
    const QString threadId = f.row<PanelMessageRow>(0)->thread().id;
    // The check for the read mark below means something only if the conversation starts unread.
    ASSERT_GT(f.row<PanelMessageRow>(0)->thread().unreadCount, 0);
    f.transport.sentCommands.clear();
    f.row<PanelMessageRow>(0)->toggleReply();
    f.turn();
    EXPECT_TRUE(f.transport.sentCommands.contains(DeviceCommand(device_command::MarkThreadReadLocally {threadId})))
        << "opening an unread conversation's reply marks it read";

    // Offline the reply cannot go: nothing to send, the text stays.
    f.apply(device_event::ReachabilityChanged {false});
    f.turn();
    auto* row = f.row<PanelMessageRow>(0);
    QTest::keyClicks(row->composer().field, QStringLiteral("Later"));
    // The draft must hold the text before Return, or the empty list of sent messages would prove
    // nothing.
    f.turn();
    QTest::keyClick(row->composer().field, Qt::Key_Return);
    f.turn();
    EXPECT_TRUE(f.transport.sentMessages.isEmpty());
    EXPECT_EQ(row->composer().field->text(), QStringLiteral("Later"));

    // Back online, the transport has no link: the hub queues it, the row closes and keeps a mark.
    f.apply(device_event::ReachabilityChanged {true});
    // Reachable as far as the panel knows, but without a link when it comes to sending; that pair
    // of states is what leads to the queue. The Return below sends "Later", which is still in the
    // field.
    f.transport.sendMessageDispatch = SendDispatch::noLink;
    f.turn();
    QTest::keyClick(f.row<PanelMessageRow>(0)->composer().field, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return f.hub->hasQueuedMessage(threadId); }, testing::patience));
    f.turn();
    row = f.row<PanelMessageRow>(0);
    // isVisibleTo asks whether the field would show if the row did, so the answer does not depend
    // on the row being scrolled into view or its window being shown.
    EXPECT_FALSE(row->composer().field->isVisibleTo(row)) << "a queued reply closes like a sent one";
    ASSERT_TRUE(row->queuedMark());
    EXPECT_TRUE(row->queuedMark()->isVisibleTo(row)) << "the closed row shows the reply waiting";

    // Refused outright: the text stays with the line.
    f.transport.sendMessageDispatch = SendDispatch::unsendable;
    row->toggleReply();
    f.turn();
    row = f.row<PanelMessageRow>(0);
    QTest::keyClicks(row->composer().field, QStringLiteral("Again"));
    f.turn();
    QTest::keyClick(row->composer().field, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return f.shows(PanelMessageRow::failureText()); }, testing::patience));
    EXPECT_EQ(f.row<PanelMessageRow>(0)->composer().field->text(), QStringLiteral("Again"));
}

TEST(PanelReplies, CtrlShiftUAndCtrlAltUToggleReadAndOtherModifiersDoNothing)
{
    MenuBarFixture f;
    f.open();
    f.content()->selectTab(MenuBarTab::messages);
    f.turn();
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool acts;
    };
    const Case cases[] = {
        {"Ctrl+Shift+U", Qt::ControlModifier | Qt::ShiftModifier, true},
        {"Ctrl+Alt+U, as the main window takes it too", Qt::ControlModifier | Qt::AltModifier, true},
        {"Ctrl+U", Qt::ControlModifier, false},
        {"Ctrl+Alt+Shift+U", Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int index : {0, 2}) { // the first is unread, the third read
            auto* row = f.row<PanelMessageRow>(index);
            ASSERT_TRUE(row);
            // Copied before the key press, since the row's thread can change with it. The expected
            // command follows from this copy, so it stays right when an earlier case has already
            // switched the row from unread to read or back.
            const MessageThread thread = row->thread();
            f.transport.sentCommands.clear();
            QTest::keyClick(row, Qt::Key_U, c.modifiers);
            f.turn();
            const DeviceCommand expected = thread.unreadCount > 0
                ? DeviceCommand(device_command::MarkThreadReadLocally {thread.id})
                : DeviceCommand(device_command::MarkThreadUnreadLocally {thread.id});
            // For keys that must do nothing the size check is the stronger one: it also fails if
            // some other command goes out.
            EXPECT_EQ(f.transport.sentCommands.contains(expected), c.acts) << thread.unreadCount;
            EXPECT_EQ(f.transport.sentCommands.size(), c.acts ? 1 : 0);
        }
    }
}

} // namespace
} // namespace nimbrel
