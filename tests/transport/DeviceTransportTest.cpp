#include "base/ThreadHop.h"
#include "support/MockTransport.h"
#include "support/Waiting.h"

#include <QThread>
#include <gtest/gtest.h>

using namespace nimbrel;

// The app's side of the interface: calls cross to the transport's thread and
// answers and events come back, in order, on the caller's.
TEST(DeviceTransport, CarriesCallsAndEventsAcrossThreads)
{
    QThread transportThread;
    transportThread.start();
    auto* transport = new nimbrel::testing::MockTransport;
    transport->moveToThread(&transportThread);
    transport->sendMessageDispatch = SendDispatch::noLink;

    QList<DeviceEvent> received;
    QObject::connect(transport, &DeviceTransport::eventOccurred, QCoreApplication::instance(),
                     [&](const DeviceEvent& event) { received.append(event); });

    std::optional<SendDispatch> dispatch;
    auto body = [&]() -> QCoro::Task<> {
        co_await onThreadOf(transport, [&] { return transport->send(device_command::RingPhone {}); });
        dispatch = co_await onThreadOf(transport, [&] {
            return transport->sendMessage(QStringLiteral("42"), QStringLiteral("hi"), {});
        });
        QMetaObject::invokeMethod(transport, [transport] {
            transport->emitEvent(device_event::ReachabilityChanged {true});
            transport->emitEvent(device_event::Disconnected {});
        });
    };
    auto task = body();
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return received.size() == 2; }, std::chrono::seconds(10)));
    EXPECT_EQ(dispatch, SendDispatch::noLink);
    EXPECT_EQ(received, (QList<DeviceEvent> {device_event::ReachabilityChanged {true}, device_event::Disconnected {}}));

    transportThread.quit();
    transportThread.wait();
    // Its thread has stopped: the records may be read and the object deleted here.
    EXPECT_EQ(transport->sentCommands, (QList<DeviceCommand> {device_command::RingPhone {}}));
    delete transport;
}
