#include "TransportFixture.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace nimbrel;
using namespace nimbrel::testing;
namespace de = device_event;

namespace {

// A port on loopback that loses every dial on the way, as a phone whose
// network is down does: its listener's one place in the queue is taken.
class LosingPort {
public:
    LosingPort()
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 0) != 0
            || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0
            || ::connect(filler_, reinterpret_cast<sockaddr*>(&address), length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~LosingPort()
    {
        ::close(filler_);
        ::close(listener_);
    }
    LosingPort(const LosingPort&) = delete;
    LosingPort& operator=(const LosingPort&) = delete;

    quint16 port() const { return port_; }
    // The local ports of the dials to it still waiting for an answer.
    QList<quint16> unansweredDials() const
    {
        QList<quint16> ports;
        QFile table(QStringLiteral("/proc/net/tcp"));
        if (!table.open(QIODevice::ReadOnly))
            return ports;
        const QByteArray remote = ':' + QByteArray::number(port_, 16).toUpper().rightJustified(4, '0');
        const QByteArray synSent = "02";
        for (const QByteArray& line : table.readAll().split('\n')) {
            // "sl local rem st ...", addresses as hexadecimal "address:port"
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 3 && fields[3] == synSent && fields[2].endsWith(remote))
                ports.append(quint16(fields[1].split(':').value(1).toUInt(nullptr, 16)));
        }
        return ports;
    }

private:
    int listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    quint16 port_ = 0;
};

class Reconnect : public TransportFixture {
protected:
    // Paired earlier: the pin and the remembered phone are stored.
    void pairedBefore(const QString& name = QStringLiteral("Stand-in phone"))
    {
        CertificatePinStore(settings).pin(phone.certificate().der, phone.deviceId());
        PairedDeviceStore(settings).save(phone.deviceId(), name);
    }
    // The phone answers the next dial with its identity and `opening` in one record.
    std::unique_ptr<Background<std::optional<StandInPhone::Answered>>> phoneAnswers(QByteArray opening = {})
    {
        return std::make_unique<Background<std::optional<StandInPhone::Answered>>>(
            [this, opening] { return phone.answerDial(5s, opening); });
    }
    bool reachable() const
    {
        const QList<de::ReachabilityChanged> changes = eventsOf<de::ReachabilityChanged>();
        return !changes.isEmpty() && changes.last().reachable;
    }
};

} // namespace

TEST_F(Reconnect, RestoringDialsThePinnedPhoneAndHandlesWhatCameWithItsIdentity)
{
    pairedBefore(QStringLiteral("Old name"));
    seePhone();
    // A sighting names nothing: anyone can claim the id.
    finder.see(DiscoveredDevice {phone.deviceId(), QStringLiteral("Impostor"), {}});
    auto side = phoneAnswers(phoneBattery(77));
    run(device_command::RestorePairing {});
    ASSERT_TRUE(waitForEvent<de::StatusUpdated>());
    const std::optional<std::optional<StandInPhone::Answered>> link = side->wait();
    ASSERT_TRUE(link && *link);

    const QList<de::PairingRestored> restored = eventsOf<de::PairingRestored>();
    ASSERT_EQ(restored.size(), 2);
    EXPECT_EQ(restored[0].status.name, QStringLiteral("Old name"));
    // The name the phone gives inside its pinned link is the one kept.
    EXPECT_EQ(restored[1].status.name, QStringLiteral("Stand-in phone"));
    EXPECT_EQ(PairedDeviceStore(settings).storedDevice()->name, QStringLiteral("Stand-in phone"));
    EXPECT_TRUE(reachable());
    EXPECT_EQ(eventsOf<de::StatusUpdated>()[0].status.batteryPercent, 77);
    EXPECT_EQ(finder.starts, 1);
    // No pair request on a pinned link; the first refreshes follow.
    Background<std::optional<QJsonObject>> asked([&] { return readUntil(*(*link)->connection, QStringLiteral("kdeconnect.notification.request")); });
    const std::optional<std::optional<QJsonObject>> request = asked.wait();
    EXPECT_TRUE(request && *request);

    // Asked again while connected, it says so.
    events.clear();
    run(device_command::RestorePairing {});
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(std::get<de::PairingRestored>(events[0]).status.batteryPercent, 77);
    EXPECT_EQ(events[1], DeviceEvent(de::ReachabilityChanged {true}));
}

TEST_F(Reconnect, ALostLinkIsRedialledOnTheSchedule)
{
    pairedBefore();
    QTcpServer refusing;
    ASSERT_TRUE(refusing.listen(QHostAddress::LocalHost));
    QList<std::chrono::nanoseconds> dials;
    QObject::connect(&refusing, &QTcpServer::newConnection, &refusing, [&] {
        dials.append(clock.sinceBoot());
        delete refusing.nextPendingConnection();
    });
    const std::optional<IdentityBody> identity = IdentityBody::decode(phone.identityBody());
    finder.endpoints[phone.deviceId()] = {PhoneEndpoint {QStringLiteral("127.0.0.1"), refusing.serverPort(), *identity}};

    run(device_command::RestorePairing {});
    ASSERT_TRUE(driveUntil([&] { return dials.size() >= 8; }, 500ms));
    QList<qint64> pauses;
    for (qsizetype i = 1; i < dials.size(); ++i)
        pauses.append(std::chrono::duration_cast<std::chrono::seconds>(dials[i] - dials[i - 1]).count());
    EXPECT_EQ(pauses, (QList<qint64> {3, 8, 15, 30, 60, 60, 60}));
    EXPECT_FALSE(reachable());
}

// A dial lost on the way is made afresh at once when the phone announces
// itself or the network moves, instead of waiting for the kernel's resend;
// each as the phone admits one contact a second. The attempt keeps its
// deadline and the loop its pauses.
TEST_F(Reconnect, AnUnansweredDialIsMadeAfreshWhenThePhoneMayAnswer)
{
    pairedBefore();
    const LosingPort lost;
    ASSERT_NE(lost.port(), 0);
    const std::optional<IdentityBody> identity = IdentityBody::decode(phone.identityBody());
    finder.endpoints[phone.deviceId()] = {PhoneEndpoint {QStringLiteral("127.0.0.1"), lost.port(), *identity}};
    run(device_command::RestorePairing {});
    QList<quint16> dialling;
    ASSERT_TRUE(pollUntil([&] { return (dialling = lost.unansweredDials()).size() == 1; }));

    for (const std::function<void()>& mayAnswer :
         {std::function<void()>([&] { finder.see(phoneDevice()); }), std::function<void()>([&] { finder.networkMoves(); })}) {
        const quint16 before = dialling[0];
        mayAnswer();
        clock.advance(FakePhoneFinder::spacing);
        ASSERT_TRUE(pollUntil([&] {
            dialling = lost.unansweredDials();
            return dialling.size() == 1 && dialling[0] != before;
        })) << dialling.size();
    }

    const std::chrono::nanoseconds first = finder.dials.value(0);
    pass(13s);
    QList<std::chrono::milliseconds> dials;
    for (const std::chrono::nanoseconds dial : std::as_const(finder.dials))
        dials.append(std::chrono::duration_cast<std::chrono::milliseconds>(dial - first));
    EXPECT_EQ(dials, (QList<std::chrono::milliseconds> {0ms, 1100ms, 2200ms, 15s}));
    EXPECT_FALSE(reachable());
}

// The network comes back while an attempt dials: a new attempt replaces it,
// and the one overtaken, ending after, leaves the new one reconnecting, so
// that the phone's announcement still makes the new one's dial afresh.
TEST_F(Reconnect, AnAttemptOvertakenByTheNetworksReturnLeavesTheNewOneReconnecting)
{
    pairedBefore();
    const LosingPort lost;
    ASSERT_NE(lost.port(), 0);
    const std::optional<IdentityBody> identity = IdentityBody::decode(phone.identityBody());
    finder.endpoints[phone.deviceId()] = {PhoneEndpoint {QStringLiteral("127.0.0.1"), lost.port(), *identity}};
    run(device_command::RestorePairing {});
    QList<quint16> dialling;
    ASSERT_TRUE(pollUntil([&] { return (dialling = lost.unansweredDials()).size() == 1; }));
    const quint16 overtaken = dialling[0];

    // The new attempt dials once the phone admits another contact; the old one has ended by then.
    run(device_command::SetLinkExpectation {true});
    pass(FakePhoneFinder::spacing);
    ASSERT_TRUE(pollUntil([&] {
        dialling = lost.unansweredDials();
        return dialling.size() == 1 && dialling[0] != overtaken;
    })) << dialling.size();
    const quint16 running = dialling[0];

    finder.see(phoneDevice());
    pass(FakePhoneFinder::spacing);
    EXPECT_TRUE(pollUntil([&] {
        dialling = lost.unansweredDials();
        return dialling.size() == 1 && dialling[0] != running;
    })) << dialling.size();
    EXPECT_EQ(finder.dials.size(), 3);
    EXPECT_FALSE(reachable());
}

TEST_F(Reconnect, SleepDropsTheLinkAndWakeBringsItBack)
{
    pairedBefore();
    seePhone();
    auto first = phoneAnswers();
    run(device_command::RestorePairing {});
    ASSERT_TRUE(driveUntil([&] { return reachable(); }));
    const auto firstLink = first->wait();
    ASSERT_TRUE(firstLink && *firstLink);

    run(device_command::SetLinkExpectation {false});
    EXPECT_FALSE(reachable());
    Background<bool> dropped([&] { return (*firstLink)->connection->readToEnd(2s, false).ended; });
    EXPECT_EQ(dropped.wait(), true);
    // Asleep: no dial, however long.
    Background<bool> dialled([this] { return phone.accept(200ms) != nullptr; });
    clock.advance(5min);
    EXPECT_EQ(dialled.wait(), false);

    auto second = phoneAnswers();
    run(device_command::SetLinkExpectation {true});
    ASSERT_TRUE(driveUntil([&] { return reachable(); }));
    const auto secondLink = second->wait();
    EXPECT_TRUE(secondLink && *secondLink);
}

TEST_F(Reconnect, AnotherCertificateAtAnAddressFailsThereOnlyAndThePairingStays)
{
    pairedBefore();
    // Someone on the network claims the phone's id at another address.
    StandInPhone impostor(phone.deviceId());
    const quint16 impostorPort = impostor.listen(QStringLiteral("127.0.0.2"));
    seePhone();
    const std::optional<IdentityBody> identity = IdentityBody::decode(impostor.identityBody());
    finder.endpoints[phone.deviceId()].prepend(PhoneEndpoint {QStringLiteral("127.0.0.2"), impostorPort, *identity});

    Background<bool> refused([&impostor] { return !impostor.answerDial(3s); });
    auto real = phoneAnswers();
    run(device_command::RestorePairing {});
    ASSERT_TRUE(driveUntil([&] { return reachable(); }, 500ms));
    EXPECT_EQ(refused.wait(), true);
    EXPECT_TRUE(real->wait().value_or(std::nullopt));

    ASSERT_EQ(eventsOf<de::PhoneIdentityChanged>().size(), 1);
    EXPECT_EQ(eventsOf<de::PhoneIdentityChanged>()[0].address, QStringLiteral("127.0.0.2"));
    EXPECT_TRUE(eventsOf<de::Disconnected>().isEmpty());
    EXPECT_EQ(CertificatePinStore(settings).pinnedCertificate(phone.deviceId()), phone.certificate().der);
    EXPECT_EQ(PairedDeviceStore(settings).storedDevice()->id, phone.deviceId());
}

TEST_F(Reconnect, AnUnpairOverThePinnedLinkForgetsThePhone)
{
    pairedBefore();
    seePhone();
    Background<bool> side([this] {
        std::unique_ptr<PhoneConnection> connection = phone.accept();
        return connection && connection->readClearLine() && connection->startTls(false)
            && connection->send(phonePacket(QStringLiteral("kdeconnect.pair"), {{QStringLiteral("pair"), false}}));
    });
    run(device_command::RestorePairing {});
    EXPECT_EQ(side.wait(), true);
    ASSERT_TRUE(waitForEvent<de::Disconnected>());
    EXPECT_FALSE(CertificatePinStore(settings).pinnedCertificate(phone.deviceId()));
    EXPECT_FALSE(PairedDeviceStore(settings).storedDevice());
}

TEST_F(Reconnect, ALockedKeyStoreFailsTheAttemptAndIsTriedAgainNeverReminted)
{
    ASSERT_TRUE(std::holds_alternative<TlsIdentity>(identities.loadOrCreate(computer.deviceId, clock.now())));
    ASSERT_EQ(keys.saves, 1);
    // A fresh start: the identity is on disk, its key behind a locked store.
    DeviceIdentityStore restarted(keys, folder.file(QStringLiteral("pairing-certificate.der")),
                                  QStringLiteral("Nimbrel Pairing Key (test)"));
    makeTransport(nullptr, &restarted);
    keys.locked = true;
    pairedBefore();
    seePhone();
    auto side = phoneAnswers();
    run(device_command::RestorePairing {});
    pass(2s);
    EXPECT_FALSE(reachable());
    keys.locked = false;
    ASSERT_TRUE(driveUntil([&] { return reachable(); }, 500ms));
    EXPECT_TRUE(side->wait().value_or(std::nullopt));
    EXPECT_EQ(keys.saves, 1);
}

TEST_F(Reconnect, ACommandWhileTheLinkIsStillBeingMadeLeavesItToFinish)
{
    pairedBefore();
    seePhone();
    std::atomic<bool> midway {false};
    std::atomic<bool> commanded {false};
    Background<std::optional<StandInPhone::Answered>> side([&] {
        return phone.answerDial(5s, {}, [&] {
            midway = true;
            // The phone goes on with its handshake only once the command is in.
            const auto until = std::chrono::steady_clock::now() + 5s;
            while (!commanded && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
        });
    });
    run(device_command::RestorePairing {});
    ASSERT_TRUE(spinUntil([&] { return midway.load(); }, patience));
    run(device_command::RingPhone {});
    commanded = true;
    const std::optional<std::optional<StandInPhone::Answered>> link = side.wait();
    ASSERT_TRUE(link && *link);
    ASSERT_TRUE(spinUntil([&] { return reachable(); }, patience)) << "the half-made link was not cut";
    Background<std::optional<QJsonObject>> asked(
        [&] { return readUntil(*(*link)->connection, QStringLiteral("kdeconnect.findmyphone.request"), 1s); });
    const std::optional<std::optional<QJsonObject>> ring = asked.wait();
    EXPECT_TRUE(ring && !*ring) << "a command before the link was up is not written later";
}
