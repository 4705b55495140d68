// The name that makes a process the one Nimbrel: losing it to a newer
// instance is heard; another program saying so is not.
#include "app/InstanceName.h"
#include "model/BusNames.h"

#include "support/PrivateSessionBus.h"
#include "support/Waiting.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

TEST(InstanceName, HearsTheBusTakeTheNameAwayAndNoOtherSender)
{
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("instance-ours"));
    QDBusConnection other = QDBusConnection::connectToBus(bus.address(), QStringLiteral("instance-other"));
    {
        QObject face;
        InstanceName name(ours, face);
        QSignalSpy lost(&name, &InstanceName::lost);
        ASSERT_EQ(name.claim(false), InstanceName::Claim::owned);

        // A program that claims the bus's word is not the bus.
        QDBusMessage forged = QDBusMessage::createTargetedSignal(ours.baseService(), QStringLiteral("/org/freedesktop/DBus"),
                                                                 QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameLost"));
        forged << bus_names::service;
        ASSERT_TRUE(other.send(forged));
        // The bus queues the forged signal to us before the answer to a call of
        // ours made after it; once answered, the signal waits among our events.
        ASSERT_TRUE(other.interface()->isServiceRegistered(bus_names::service).value());
        ASSERT_TRUE(ours.interface()->isServiceRegistered(bus_names::service).value());
        QCoreApplication::processEvents();
        EXPECT_EQ(lost.size(), 0);

        // A newer instance takes the name over.
        QObject newerFace;
        InstanceName newer(other, newerFace);
        ASSERT_EQ(newer.claim(true), InstanceName::Claim::owned);
        EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return lost.size() == 1; }, nimbrel::testing::patience));
    }
    QDBusConnection::disconnectFromBus(ours.name());
    QDBusConnection::disconnectFromBus(other.name());
}

} // namespace
} // namespace nimbrel
