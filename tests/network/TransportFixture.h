#pragma once

#include "FakePhoneFinder.h"
#include "base/Settings.h"
#include "protocol/DeviceIdentityStore.h"
#include "protocol/IdentityBody.h"
#include "support/ManualClock.h"
#include "support/MemoryKeyStore.h"
#include "support/StandInPhone.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"
#include "network/KDEConnectTransport.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <memory>

namespace nimbrel::testing {

using namespace std::chrono_literals;

// A transport over a stand-in phone on loopback, with time in the test's hands.
class TransportFixture : public ::testing::Test {
protected:
    TempFolder folder;
    Settings settings {folder.file(QStringLiteral("Nimbrel.conf"))};
    MemoryKeyStore keys;
    DeviceIdentityStore identities {keys, folder.file(QStringLiteral("pairing-certificate.der")),
                                    QStringLiteral("Nimbrel Pairing Key (test)")};
    ManualClock clock;
    FakePhoneFinder finder {clock};
    StandInPhone phone;
    quint16 phonePort = phone.listen();
    std::unique_ptr<KDEConnectTransport> transport;
    QList<DeviceEvent> events;

    static inline const LocalIdentity computer {QStringLiteral("fedcba9876543210fedcba9876543210"),
                                                QStringLiteral("Test computer")};

    void SetUp() override { makeTransport(); }

    // Over the fake discovery and the fixture's identity store, or the ones given.
    void makeTransport(PhoneFinder* discovery = nullptr, DeviceIdentityStore* store = nullptr)
    {
        transport.reset();
        transport = std::make_unique<KDEConnectTransport>(TransportServices {
            computer, clock, settings, store ? *store : identities, discovery ? *discovery : finder,
            AppFolders {folder.file(QStringLiteral("data")), folder.file(QStringLiteral("cache"))}});
        QObject::connect(transport.get(), &DeviceTransport::eventOccurred, transport.get(),
                         [this](const DeviceEvent& event) { events.append(event); });
    }

    QString phoneAddress = QStringLiteral("127.0.0.1");

    // Discovery heard the phone at its address.
    void seePhone(std::optional<QString> at = std::nullopt)
    {
        QString address = at.value_or(phoneAddress);
        const std::optional<IdentityBody> identity = IdentityBody::decode(phone.identityBody());
        finder.endpoints[phone.deviceId()].prepend(PhoneEndpoint {std::move(address), phonePort, *identity});
    }
    DiscoveredDevice phoneDevice() const { return DiscoveredDevice {phone.deviceId(), QStringLiteral("Stand-in phone"), {}}; }

    void run(DeviceCommand command)
    {
        QCoro::Task<> task = transport->send(std::move(command));
        finish(std::move(task).then([] { return true; }));
    }
    // Starts the command and returns at once: its handling may wait on the phone.
    void start(DeviceCommand command) { pending_.push_back(transport->send(std::move(command))); }

    template <typename Event>
    QList<Event> eventsOf() const
    {
        QList<Event> found;
        for (const DeviceEvent& event : events) {
            if (const auto* match = std::get_if<Event>(&event))
                found.append(*match);
        }
        return found;
    }
    // The bound only ends a hung test: on a busy machine an event can take seconds.
    template <typename Event>
    bool waitForEvent(qsizetype count = 1, std::chrono::milliseconds bound = 30s)
    {
        return spinUntil([&] { return eventsOf<Event>().size() >= count; }, bound);
    }
    // Moves the clock in steps until `done`, each step only once the network
    // is still: the event loop drained and every thread of the process (the
    // stand-in phone's too) asleep, so that a deadline never overtakes an
    // answer that is on its way, however busy the machine.
    bool driveUntil(const std::function<bool()>& done, std::chrono::milliseconds step = 250ms,
                    std::chrono::milliseconds bound = 60s)
    {
        const QDeadlineTimer deadline(bound);
        for (;;) {
            const bool isStill = stillBy(deadline);
            if (done())
                return true;
            if (!isStill)
                return false;
            clock.advance(step);
        }
    }
    // Whether the network comes still within the bound. What has not happened
    // by then does not happen before the clock moves, however busy the
    // machine: a wait of any length of real time would prove nothing.
    static bool still(std::chrono::milliseconds bound = 30s) { return stillBy(QDeadlineTimer(bound)); }

    // Lets `span` pass on the clock from one due wait to the next, the work
    // each wait starts done before the clock moves on (what it waits for in
    // turn included), so that no real time decides what a wait sees.
    // Each step waits for the network to come still, as driveUntil does.
    void pass(std::chrono::milliseconds span, std::chrono::milliseconds bound = 60s)
    {
        const QDeadlineTimer deadline(bound);
        const std::chrono::nanoseconds end = clock.sinceBoot() + span;
        const auto comeStill = [&deadline] {
            if (!stillBy(deadline))
                ADD_FAILURE() << "the network did not come still";
        };
        comeStill();
        for (;;) {
            const std::optional<std::chrono::nanoseconds> next = clock.nextDue();
            const std::chrono::nanoseconds left = end - clock.sinceBoot();
            if (!next || *next > left) {
                clock.advance(left);
                comeStill();
                return;
            }
            clock.advance(*next);
            comeStill();
        }
    }
    // The event loop drained and every thread of the process (the stand-in
    // phone's too) asleep, by the deadline. A thread may post its answer and
    // fall asleep after the loop was drained: still only when the loop then
    // finds nothing more to do.
    static bool stillBy(const QDeadlineTimer& deadline)
    {
        for (;;) {
            settle();
            if (otherThreadsAsleep() && !QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents))
                return true;
            if (deadline.hasExpired())
                return false;
            spinUntil([] { return false; }, 1ms);
        }
    }
    // Runs whatever the event loop has ready, until nothing is.
    static void settle()
    {
        for (int turns = 0; turns < 10000 && QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents);
             ++turns) {
        }
        QCoreApplication::sendPostedEvents();
    }

    // Pairs with the stand-in phone, which accepts and then sends `opening`.
    std::optional<StandInPhone::Answered> pairAccepted(QList<QByteArray> opening = {})
    {
        clock.advance(FakePhoneFinder::spacing); // the phone admits the dial
        seePhone();
        Background<std::optional<StandInPhone::Answered>> side([this, opening] {
            std::optional<StandInPhone::Answered> link = phone.answerDial();
            if (link)
                phone.answerPairing(*link, {StandInPhone::PairingPlan::Answer::accept, false, opening});
            return link;
        });
        start(device_command::RequestPair {phoneDevice()});
        std::optional<std::optional<StandInPhone::Answered>> link = side.wait();
        EXPECT_TRUE(waitForEvent<device_event::PairingAccepted>());
        return link ? std::move(*link) : std::nullopt;
    }

    // The packets the phone reads within the bound, as JSON.
    static QList<QJsonObject> readPackets(PhoneConnection& connection, qsizetype count, std::chrono::milliseconds bound = 5s)
    {
        QList<QJsonObject> packets;
        while (packets.size() < count) {
            const std::optional<QByteArray> line = connection.receiveLine(bound);
            if (!line)
                break;
            packets.append(QJsonDocument::fromJson(*line).object());
        }
        return packets;
    }
    // Reads on the phone until a packet of the type arrives; what came before is skipped.
    static std::optional<QJsonObject> readUntil(PhoneConnection& connection, const QString& type,
                                                std::chrono::milliseconds bound = 5s)
    {
        for (;;) {
            const std::optional<QByteArray> line = connection.receiveLine(bound);
            if (!line)
                return std::nullopt;
            QJsonObject packet = QJsonDocument::fromJson(*line).object();
            if (packet.value(QStringLiteral("type")).toString() == type)
                return packet;
        }
    }

private:
    std::vector<QCoro::Task<>> pending_;
};

} // namespace nimbrel::testing
