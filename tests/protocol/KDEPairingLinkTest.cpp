#include "protocol/KDEPairingLink.h"

#include "LinkFixture.h"
#include "support/ClockDrive.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace std::chrono_literals;

namespace {

using PairingOutcome = std::optional<std::optional<PairingLinkError>>; // outer: finished in time
// Finished in time and without an error. The inner optional is spelled out because a plain nullopt
// would empty the outer one, which means that the wait ran out.
const PairingOutcome pairingSucceeded {std::optional<PairingLinkError>()};

// The newline ends the frame, and the phone reads up to it, so the line must carry it.
const QByteArray identityLine = R"({"id":1,"type":"kdeconnect.identity","body":{"deviceId":"fedcba9876543210fedcba9876543210"}})"
                                "\n";

// The links' deadlines stand on this clock, which moves only where a test moves it.
ManualClock& linkClock()
{
    // One clock serves every link made by linkTo, and its time carries over from test to test.
    // Tests therefore measure from a saved start and do not expect absolute values.
    static ManualClock clock;
    return clock;
}

// No pin means first contact: the phone's certificate is accepted and captured. With a pin, just
// that certificate will do.
std::unique_ptr<KDEPairingLink> linkTo(const StandInPhone& phone, quint16 port, std::optional<QByteArray> pin,
                                       QString host = QStringLiteral("127.0.0.1"))
{
    return std::make_unique<KDEPairingLink>(std::move(host), port, identityLine, computerIdentity(), phone.deviceId(),
                                            std::move(pin), linkClock());
}

// Collects what the link delivers.
struct Watched {
    // The slots capture this, so a Watched must stay where it was built and must live for as long
    // as the link can still emit.
    explicit Watched(KDEPairingLink& link)
    {
        QObject::connect(&link, &KDEPairingLink::framesReceived, &link,
                         [this](const QList<QByteArray>& received) { frames += received; });
        QObject::connect(&link, &KDEPairingLink::ended, &link, [this](const PairingLinkError& error) { ended.append(error); });
    }
    // One delivery can bring several frames, so this waits for at least count. Callers then
    // compare the whole list, which also catches a frame too many.
    bool waitForFrames(qsizetype count) { return spinUntil([&] { return frames.size() >= count; }, 10s); }
    bool waitForEnd() { return spinUntil([&] { return !ended.isEmpty(); }, 10s); }
    QList<QByteArray> frames;
    QList<PairingLinkError> ended;
};

// The phone's side up to its TLS handshake: accept, read our line, TLS as the client.
struct PhoneSide {
    std::unique_ptr<PhoneConnection> connection;
    QByteArray line;
    bool tls = false;
};

// If no connection comes, connection is null and tls is false, so callers must look at tls before
// they use the connection.
PhoneSide acceptAndHandshake(StandInPhone& phone, bool presentCertificate = true)
{
    PhoneSide side;
    side.connection = phone.accept();
    if (!side.connection)
        return side;
    // A missing line becomes an empty one and the handshake is still tried.
    side.line = side.connection->readClearLine().value_or(QByteArray());
    side.tls = side.connection->startTls(false, presentCertificate);
    return side;
}

// A link connected to a phone that has done its handshake.
struct Connected {
    // The link is made from the phone's data and the watcher connects to the link, so the members
    // are built in this order and destroyed in reverse.
    StandInPhone phone;
    std::unique_ptr<KDEPairingLink> link;
    std::unique_ptr<Watched> watched;
    PhoneSide side;

    Connected()
    {
        // The port must be listening before the link dials it.
        const quint16 port = phone.listen();
        link = linkTo(phone, port, phone.certificate().der);
        watched = std::make_unique<Watched>(*link);
        // The phone has to accept and shake hands while connect is waiting; started afterwards, it
        // would come too late.
        Background<PhoneSide> phoneJob([this] { return acceptAndHandshake(phone); });
        // A constructor cannot use ASSERT, so after a failure here the test goes on and its own
        // checks fail as well.
        EXPECT_EQ(finish(link->connect()), pairingSucceeded);
        // Waiting for the job hands the phone's connection over to the test, which may use it from
        // here on.
        side = std::move(*phoneJob.wait());
    }
};

} // namespace

TEST(KDEPairingLink, FirstContactCapturesThePhoneAndCarriesFramesBothWays)
{
    StandInPhone phone;
    const quint16 port = phone.listen();
    auto link = linkTo(phone, port, std::nullopt);
    Watched watched(*link);

    // What the phone saw is gathered here and checked after the job has ended, which keeps the
    // assertions out of the job.
    struct Seen {
        PhoneSide side;
        QByteArray identity;
        QByteArray ourCertificate;
        std::optional<QByteArray> fromUs;
    };
    Background<Seen> phoneJob([&phone] {
        Seen seen {acceptAndHandshake(phone), phone.identityPacket(), {}, {}};
        if (!seen.side.tls)
            return seen;
        seen.ourCertificate = seen.side.connection->peerCertificate();
        // The identity, two packets in one record, then a packet split over two records.
        seen.side.connection->send(seen.identity);
        seen.side.connection->send("{\"n\":1}\n{\"n\":2}\n");
        // The cut falls inside the JSON, so the link has to keep the unfinished part until the
        // newline arrives in the next record.
        seen.side.connection->send("{\"n\":");
        seen.side.connection->send("3}\n");
        // This waits for our frame, so the job cannot end before the test has sent it.
        seen.fromUs = seen.side.connection->receiveLine();
        return seen;
    });

    ASSERT_EQ(finish(link->connect()), pairingSucceeded);
    EXPECT_TRUE(link->isConnected());
    // On first contact the certificate is kept for the caller, who can pin it.
    EXPECT_EQ(link->capturedLeafDer(), phone.certificate().der);
    EXPECT_EQ(finish(link->send("{\"ours\":true}\n")), pairingSucceeded);

    const std::optional<Seen> seen = phoneJob.wait();
    ASSERT_TRUE(seen && seen->side.tls);
    // Our line came first and in clear; then we were the TLS server, presenting our certificate.
    EXPECT_EQ(seen->side.line + '\n', identityLine);
    EXPECT_EQ(seen->ourCertificate, computerCertificate().der);
    EXPECT_EQ(seen->fromUs, QByteArray("{\"ours\":true}"));

    ASSERT_TRUE(watched.waitForFrames(4));
    // Frames arrive in order and without their newline, hence chopped(1) on the phone's packet.
    EXPECT_EQ(watched.frames, (QList<QByteArray> {seen->identity.chopped(1), "{\"n\":1}", "{\"n\":2}", "{\"n\":3}"}));
}

TEST(KDEPairingLink, AcceptsOnlyThePinnedCertificate)
{
    struct Case { bool exactPin; PairingOutcome outcome; };
    // The two runs differ in a single byte of the pin. The phone's handshake succeeds in both, so
    // the pin decides after TLS is up, not during it.
    for (const Case& c : {Case {true, pairingSucceeded}, Case {false, PairingOutcome(link_error::TrustRejected {})}}) {
        StandInPhone phone;
        const quint16 port = phone.listen();
        const QByteArray pin = c.exactPin ? phone.certificate().der : oneByteOff(phone.certificate().der);
        auto link = linkTo(phone, port, pin);
        Background<bool> phoneJob([&phone] {
            PhoneSide side = acceptAndHandshake(phone);
            // Refused: the socket closes before a single byte of data.
            return side.tls && side.connection->closedWithoutData(10s);
        });
        EXPECT_EQ(finish(link->connect()), c.outcome);
        EXPECT_EQ(link->isConnected(), c.exactPin);
        // Capturing belongs to first contact; with a pin nothing is captured, even when it
        // matches.
        EXPECT_EQ(link->capturedLeafDer(), std::nullopt);
        // The phone waits for the socket to close in both runs, and an accepted link would stay
        // open.
        if (c.exactPin)
            link->cancel();
        EXPECT_EQ(phoneJob.wait(), std::optional<bool>(true));
    }
}

TEST(KDEPairingLink, RefusesAPhoneWithoutCertificate)
{
    StandInPhone phone;
    const quint16 port = phone.listen();
    auto link = linkTo(phone, port, std::nullopt);
    Background<bool> phoneJob([&phone] { return acceptAndHandshake(phone, false).tls; });

    const PairingOutcome outcome = finish(link->connect());
    // Both levels must hold a value, finished and with an error, before the double dereference
    // below.
    ASSERT_TRUE(outcome && *outcome);
    const auto* failed = std::get_if<link_error::TlsHandshakeFailed>(&**outcome);
    ASSERT_NE(failed, nullptr);
    // The exact reason shows that the link demands a certificate. Were it merely asked for, the
    // handshake could succeed without one.
    EXPECT_EQ(ERR_GET_REASON(failed->openSslError), SSL_R_PEER_DID_NOT_RETURN_A_CERTIFICATE);
    EXPECT_EQ(link->capturedLeafDer(), std::nullopt);
    EXPECT_EQ(phoneJob.wait(), std::optional<bool>(false));
}

TEST(KDEPairingLink, StallsOnAPhoneThatNeverSpeaksTls)
{
    StandInPhone phone;
    const quint16 port = phone.listen();
    auto link = linkTo(phone, port, std::nullopt);
    // Atomic because the phone's job writes it while the test polls it.
    std::atomic<bool> silent {false};
    Background<bool> phoneJob([&] {
        std::unique_ptr<PhoneConnection> connection = phone.accept();
        // Reads our line, then stays silent until we give up.
        silent = connection && connection->readClearLine();
        return silent && connection->closedWithoutData(10s);
    });

    // The task is kept and not waited for yet. QCoro starts a coroutine at once, so dialling is
    // already under way.
    QCoro::Task<std::optional<PairingLinkError>> connecting = link->connect();
    // Once the phone has read our line, the dial is over. Moving the clock sooner could run into
    // the dial deadline and give ConnectionFailed instead.
    ASSERT_TRUE(pollUntil([&] { return silent.load(); }));
    const std::chrono::nanoseconds began = linkClock().sinceBoot();
    EXPECT_EQ(finishOnClock(std::move(connecting), linkClock(), 500ms),
              PairingOutcome(link_error::HandshakeStalled {}));
    // Giving up any earlier would cut off a phone that is merely slow.
    EXPECT_GE(linkClock().sinceBoot() - began, PairingLinkTiming {}.handshake);
    EXPECT_EQ(phoneJob.wait(), std::optional<bool>(true));
}

TEST(KDEPairingLink, FailsToConnectWithoutADialablePhone)
{
    StandInPhone phone;
    // A port that nobody listens on.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, so the system picks a free one at bind and getsockname tells
    // which. Closing the socket then leaves a port number with no listener.
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof local;
    ::bind(probe, reinterpret_cast<sockaddr*>(&local), sizeof local);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&local), &length);
    const quint16 closedPort = ntohs(local.sin_port);
    ::close(probe);

    struct Case { QString host; bool cancelFirst; };
    // The first three are not written as a four-part IPv4 address, the fourth is but meets the
    // closed port, and the last is cancelled before it dials. The caller sees the same error for
    // all of them.
    const Case cases[] = {
        {QStringLiteral("localhost"), false},
        {QStringLiteral("::1"), false},
        {QStringLiteral("127.1"), false},
        {QStringLiteral("127.0.0.1"), false},
        {QStringLiteral("127.0.0.1"), true},
    };
    for (const Case& c : cases) {
        auto link = linkTo(phone, closedPort, std::nullopt, c.host);
        if (c.cancelFirst)
            link->cancel();
        // The clock does not move here, so the failure must come by itself and not from the dial
        // deadline.
        EXPECT_EQ(finish(link->connect()), PairingOutcome(link_error::ConnectionFailed {})) << c.host.toStdString();
        // A link that did not connect answers a send with Closed at once and does not queue it.
        EXPECT_EQ(finish(link->send("{}\n")), PairingOutcome(link_error::Closed {}));
    }
}

TEST(KDEPairingLink, GivesUpADialThatIsNeverAnswered)
{
    StandInPhone phone;
    const UnansweredPort unanswered;
    // This clock belongs to the test alone. The link works on it, so it is declared first and
    // outlives the link.
    ManualClock clock;
    KDEPairingLink link(QStringLiteral("127.0.0.1"), unanswered.port(), identityLine, computerIdentity(),
                        phone.deviceId(), std::nullopt, clock);
    const std::chrono::nanoseconds began = clock.sinceBoot();
    // A dial that times out is reported like a refused one; HandshakeStalled is kept for a phone
    // that did accept.
    EXPECT_EQ(finishOnClock(link.connect(), clock, 1s), PairingOutcome(link_error::ConnectionFailed {}));
    EXPECT_GE(clock.sinceBoot() - began, PairingLinkTiming {}.dial);
}

TEST(KDEPairingLink, SendsWhileNothingArrives)
{
    Connected connected;
    // The phone is silent and the clock stands still: a send that waited
    // for a read would never end.
    EXPECT_EQ(finish(connected.link->send("{\"a\":1}\n")), pairingSucceeded);
    // The phone begins to read after the send has finished, so the send cannot have depended on
    // it.
    Background<std::optional<QByteArray>> phoneJob([&] { return connected.side.connection->receiveLine(); });
    EXPECT_EQ(phoneJob.wait(), std::optional<std::optional<QByteArray>>(QByteArray("{\"a\":1}")));
}

TEST(KDEPairingLink, CarriesLargeFramesBothWays)
{
    Connected connected;
    // The quotes make each frame a JSON text without a newline inside. At 8 MiB it spans many TLS
    // records, which hold 16 KiB at most, and the 17 extra bytes make the two sizes differ.
    const QByteArray ours = '"' + QByteArray(8 * 1024 * 1024, 'o') + '"';
    const QByteArray theirs = '"' + QByteArray(8 * 1024 * 1024 + 17, 't') + '"';
    // The phone writes its whole frame before it reads any of ours. Once the socket buffers are
    // full, the link must go on reading while its own send is under way, or both ends would wait
    // for each other.
    Background<std::optional<QByteArray>> phoneJob([&] {
        connected.side.connection->send(theirs + '\n');
        return connected.side.connection->receiveLine();
    });
    EXPECT_EQ(finish(connected.link->send(ours + '\n')), pairingSucceeded);
    EXPECT_EQ(phoneJob.wait(), std::optional<std::optional<QByteArray>>(ours));
    ASSERT_TRUE(connected.watched->waitForFrames(1));
    EXPECT_EQ(connected.watched->frames, QList<QByteArray> {theirs});
}

TEST(KDEPairingLink, EndsWhenThePhoneCloses)
{
    Connected connected;
    connected.side.connection->close();
    ASSERT_TRUE(connected.watched->waitForEnd());
    // Exactly one entry: the end is reported once.
    EXPECT_EQ(connected.watched->ended, QList<PairingLinkError> {link_error::Closed {}});
    EXPECT_FALSE(connected.link->isConnected());
    EXPECT_EQ(finish(connected.link->send("{}\n")), PairingOutcome(link_error::Closed {}));
}

TEST(KDEPairingLink, EndsWhenAFrameOutgrowsTheBound)
{
    Connected connected;
    // A peer that never ends its line must not grow our buffer without limit.
    Background<bool> phoneJob([&] {
        // A complete frame goes first, followed by one byte more than the bound and no newline.
        connected.side.connection->send("{\"ok\":1}\n" + QByteArray(PacketFramer::defaultMaximumFrame + 1, 'x'));
        return connected.side.connection->closedWithoutData(10s);
    });
    ASSERT_TRUE(connected.watched->waitForEnd());
    EXPECT_EQ(connected.watched->ended, QList<PairingLinkError> {link_error::Closed {}});
    // The frame completed before the overflow is still delivered.
    EXPECT_EQ(connected.watched->frames, QList<QByteArray> {"{\"ok\":1}"});
    // The job itself may wait 10 s for the close after sending a great deal, so it gets a longer
    // limit.
    EXPECT_EQ(phoneJob.wait(20s), std::optional<bool>(true));
}

TEST(KDEPairingLink, CancelFromAnotherThreadEndsTheLinkQuietly)
{
    Connected connected;
    // The join shows that cancel returns on the other thread. The link may finish closing a little
    // later, which is why isConnected is polled below.
    std::thread([&] { connected.link->cancel(); }).join();
    Background<bool> phoneJob([&] { return connected.side.connection->closedWithoutData(10s); });
    EXPECT_EQ(phoneJob.wait(), std::optional<bool>(true));
    EXPECT_TRUE(spinUntil([&] { return !connected.link->isConnected(); }, patience));
    EXPECT_EQ(finish(connected.link->send("{}\n")), PairingOutcome(link_error::Closed {}));
    // An end that we asked for is not signalled; ended is for ends that come from elsewhere.
    EXPECT_TRUE(connected.watched->ended.isEmpty());
}
