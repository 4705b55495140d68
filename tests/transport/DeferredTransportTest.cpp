/*
 * Checks how DeferredTransport bridges the time before the real transport exists. Calls made early
 * are held, and attach settles them: a MockTransport receives the held and the later calls and has
 * its events relayed, while null makes the calls fail. Both tests start a coroutine first, then
 * attach, then spin the event loop until the coroutine has filled an optional.
 */
#include "support/DescriptorWatch.h"
#include "support/MockTransport.h"
#include "support/Waiting.h"
#include "transport/DeferredTransport.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace nimbrel;

TEST(DeferredTransport, CallsWaitForTheTransportMadeLaterThenReachItAndItsEventsComeThrough)
{
    DeferredTransport deferred;
    nimbrel::testing::MockTransport made;
    QList<DeviceEvent> received;
    QObject::connect(&deferred, &DeviceTransport::eventOccurred, [&](const DeviceEvent& event) { received.append(event); });

    const QString address = QStringLiteral("5551234");
    const QString text = QStringLiteral("hi");
    std::optional<bool> sentNew;
    bool rang = false;
    auto calling = [&]() -> QCoro::Task<> {
        QCoro::Task<> ringing = deferred.send(device_command::RingPhone {});
        co_await ringing;
        rang = true;
        QCoro::Task<bool> sending = deferred.sendNewMessage(address, text);
        sentNew = co_await sending;
    };
    auto task = calling();
    // The coroutine has already run up to its first co_await here, so these checks show the call
    // is held, neither answered nor passed on.
    EXPECT_FALSE(rang);
    EXPECT_TRUE(made.sentCommands.isEmpty());

    deferred.attach(&made);
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return sentNew.has_value(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(rang);
    EXPECT_EQ(sentNew, true);
    EXPECT_EQ(made.sentCommands, (QList<DeviceCommand> {device_command::RingPhone {}}));
    EXPECT_EQ(made.sentNewMessages, (QList<QPair<QString, QString>> {{address, text}}));

    made.emitEvent(device_event::ReachabilityChanged {true});
    EXPECT_EQ(received, (QList<DeviceEvent> {device_event::ReachabilityChanged {true}}));
}

TEST(DeferredTransport, WithoutATransportEveryCallFailsAndAFileHandedOverIsClosed)
{
    DeferredTransport deferred;
    const QString threadId = QStringLiteral("42");
    const QString text = QStringLiteral("hi");
    std::optional<SendDispatch> waited;
    auto waiting = [&]() -> QCoro::Task<> {
        QCoro::Task<SendDispatch> sending = deferred.sendMessage(threadId, text, {});
        waited = co_await sending;
    };
    auto task = waiting();
    // Null counts as an answer: it releases the held call with noLink instead of leaving it
    // suspended.
    deferred.attach(nullptr);
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return waited.has_value(); }, std::chrono::seconds(5)));
    EXPECT_EQ(waited, SendDispatch::noLink);

    // The read end is given away with the call; the write end stays with the test, which closes it
    // itself.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const nimbrel::testing::DescriptorWatch handedOver(ends[0]);
    const QString fileName = QStringLiteral("a.txt");
    std::optional<bool> clipboard, file;
    auto later = [&]() -> QCoro::Task<> {
        QCoro::Task<bool> copying = deferred.sendClipboard(text);
        clipboard = co_await copying;
        QCoro::Task<bool> sharing = deferred.shareFile(fileName, 1, ends[0]);
        file = co_await sharing;
    };
    // No spinning this time: after the null attach both calls finish within this statement, so
    // their results can be read on the next line.
    auto laterTask = later();
    EXPECT_EQ(clipboard, false);
    EXPECT_EQ(file, false);
    EXPECT_TRUE(handedOver.closed());
    ::close(ends[1]);
}
