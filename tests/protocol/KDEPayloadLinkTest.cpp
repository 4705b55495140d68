#include "protocol/KDEPayloadLink.h"

#include "LinkFixture.h"
#include "support/ClockDrive.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace std::chrono_literals;

namespace {

using PayloadOutcome = std::optional<std::optional<PayloadLinkError>>; // outer: finished in time
// The outer optional is set and the inner one empty: the task finished and reported no error. A
// bare PayloadOutcome() would mean that it did not finish in time.
const PayloadOutcome payloadSucceeded {std::optional<PayloadLinkError>()};


// A file that can't be opened gives a marker instead of empty bytes. Otherwise the "empty" case,
// which expects zero bytes, would pass even if no file had been created.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

struct Download {
    PayloadOutcome outcome;
    PayloadOffer::Outcome phone;
};

// Without a pin the link is given the phone's real certificate, so the transfer is trusted unless
// a case asks for something else.
Download download(const StandInPhone& phone, PayloadPlan plan, qint64 expected, const QString& destination,
                  std::optional<QByteArray> pin = std::nullopt)
{
    // No deadline passes: the clock stands still.
    ManualClock clock;
    std::unique_ptr<PayloadOffer> offer = phone.offer(plan);
    KDEPayloadLink link(QStringLiteral("127.0.0.1"), offer->port(), computerIdentity(),
                        pin.value_or(phone.certificate().der), clock);
    Download result;
    result.outcome = finish(link.download(expected, destination));
    // The offer has to stay up until finish() has returned, since the phone serves the bytes while
    // the download runs.
    offer->stop();
    result.phone = offer->outcome();
    return result;
}

} // namespace

TEST(KDEPayloadLink, WritesTheAnnouncedBytesIntoPlace)
{
    // 1048579 bytes: an odd size is no multiple of any even block size, so the last block is a
    // partial one.
    const qint64 size = 1024 * 1024 + 3;
    struct Case { const char* name; qint64 sent; qint64 expected; qint64 kept; };
    // A surplus is no error: with 1048679 bytes sent and 1048579 announced, the first 1048579 are
    // kept and the rest is dropped. With an unknown size there is no count to stop at, and the
    // phone's close alert marks the end.
    const Case cases[] = {
        {"exact", size, size, size},
        {"more than announced", size + 100, size, size},
        {"unknown size, read to the close alert", size, KDEPayloadLink::unknownSize, size},
        {"empty", 0, 0, 0},
    };
    StandInPhone phone;
    for (const Case& c : cases) {
        // A new folder for each case, so that a file left by an earlier one can't satisfy the
        // checks.
        TempFolder folder;
        const QString target = folder.file(QStringLiteral("photo.jpg"));
        const Download result = download(phone, {.size = c.sent}, c.expected, target);
        EXPECT_EQ(result.outcome, payloadSucceeded) << c.name;
        EXPECT_EQ(contentOf(target), payloadBytes(0, c.kept)) << c.name;
        EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part"))) << c.name;
        // Trust runs both ways: the link must also present this computer's certificate to the
        // phone.
        EXPECT_EQ(result.phone.clientCertificate, computerCertificate().der) << c.name;
    }
}

TEST(KDEPayloadLink, LeavesNothingBehindWhenItFails)
{
    const qint64 size = 300 * 1024;
    StandInPhone phone;
    struct Case {
        const char* name;
        PayloadPlan plan;
        qint64 expected;
        bool wrongPin;
        bool missingFolder;
        PayloadOutcome outcome;
    };
    // In the first case 307190 of 307200 bytes arrive. In the second all of them do, but with no
    // announced size and no close alert the link can't tell a whole file from a cut one, so it
    // must fail. The third announces one byte more than the maximum.
    const Case cases[] = {
        {"closes 10 bytes early", {.size = size - 10}, size, false, false,
         PayloadOutcome(link_error::IncompleteTransfer {})},
        {"unknown size cut off without alert", {.size = size, .withAlert = false}, KDEPayloadLink::unknownSize, false,
         false, PayloadOutcome(link_error::IncompleteTransfer {})},
        {"over the bound", {.size = 0}, maximumPayloadBytes + 1, false, false,
         PayloadOutcome(link_error::IncompleteTransfer {})},
        {"certificate one byte off the pin", {.size = size}, size, true, false,
         PayloadOutcome(link_error::TrustRejected {})},
        {"no such folder", {.size = size}, size, false, true, PayloadOutcome(link_error::FileWriteFailed {})},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // Nothing creates "gone", so the link can't open a file there; it must report this and not
        // make the folder itself.
        const QString target = folder.file(c.missingFolder ? QStringLiteral("gone/file.bin") : QStringLiteral("file.bin"));
        const auto pin = c.wrongPin ? std::optional<QByteArray>(oneByteOff(phone.certificate().der)) : std::nullopt;
        const Download result = download(phone, c.plan, c.expected, target, pin);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        EXPECT_FALSE(QFile::exists(target)) << c.name;
        EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part"))) << c.name;
    }
}

TEST(KDEPayloadLink, RefusesPortsOutsideThePayloadRangeWithoutNarrowing)
{
    StandInPhone phone;
    TempFolder folder;
    ManualClock clock;
    std::unique_ptr<PayloadOffer> offer = phone.offer({.size = 10});
    // 65536 above the offer's port narrows to the offer itself in 16 bits.
    for (const qint64 port : {qint64(1738), qint64(1765), qint64(offer->port()) + 65536, qint64(-1)}) {
        KDEPayloadLink link(QStringLiteral("127.0.0.1"), port, computerIdentity(), phone.certificate().der, clock);
        EXPECT_EQ(finish(link.download(10, folder.file(QStringLiteral("f")))),
                  PayloadOutcome(link_error::ConnectionFailed {}))
            << port;
    }
    // The port is good here, so what is refused is the host: a name is not accepted in place of a
    // numeric address.
    KDEPayloadLink byName(QStringLiteral("localhost"), offer->port(), computerIdentity(), phone.certificate().der, clock);
    EXPECT_EQ(finish(byName.download(10, folder.file(QStringLiteral("f")))),
              PayloadOutcome(link_error::ConnectionFailed {}));
    offer->stop();
    // ConnectionFailed could also come from a dial that went wrong. This shows that none of the
    // five attempts reached the phone at all.
    EXPECT_FALSE(offer->outcome().connected);
}

// Each stage's deadline stands on the clock, which counts while the
// computer sleeps: the link gives up only once the clock has passed it.
TEST(KDEPayloadLink, GivesUpADialThatIsNeverAnswered)
{
    StandInPhone phone;
    TempFolder folder;
    ManualClock clock;
    const UnansweredPort unanswered(1739, 1764);
    // If every port of the range were busy, the listener would end up on a port outside it. The
    // link would then refuse the port without dialling, and the test would prove nothing about the
    // deadline.
    ASSERT_TRUE(PortRange {}.contains(unanswered.port()));
    KDEPayloadLink link(QStringLiteral("127.0.0.1"), unanswered.port(), computerIdentity(), phone.certificate().der,
                        clock);
    const std::chrono::nanoseconds began = clock.sinceBoot();
    EXPECT_EQ(finishOnClock(link.download(10, folder.file(QStringLiteral("f"))), clock, 500ms),
              PayloadOutcome(link_error::ConnectionFailed {}));
    // A refused port gives the same error at once, so the time spent is what shows that the dial
    // deadline ended it.
    EXPECT_GE(clock.sinceBoot() - began, PayloadLinkTiming {}.dial);
}

TEST(KDEPayloadLink, TimesOutOnAPhoneThatStalls)
{
    const qint64 size = 200 * 1024;
    StandInPhone phone;
    struct Case {
        const char* name;
        PayloadPlan plan;
        std::chrono::milliseconds limit;
    };
    // The first phone sends 1000 of 204800 bytes and goes quiet, which the idle limit has to end.
    // The second takes the connection but never answers the handshake. It gets no chance to pause
    // midway, so the wait below looks for taken() instead of paused().
    const Case cases[] = {
        {"stops sending midway", {.size = size, .pauseAfter = 1000, .pauseFor = 60s}, PayloadLinkTiming {}.idle},
        {"never speaks TLS", {.size = size, .speakTls = false}, PayloadLinkTiming {}.handshake},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        ManualClock clock;
        std::unique_ptr<PayloadOffer> offer = phone.offer(c.plan);
        KDEPayloadLink link(QStringLiteral("127.0.0.1"), offer->port(), computerIdentity(), phone.certificate().der,
                            clock);
        QCoro::Task<std::optional<PayloadLinkError>> downloading = link.download(size, folder.file(QStringLiteral("f")));
        // The clock moves only once the phone has stalled.
        ASSERT_TRUE(pollUntil([&] { return c.plan.speakTls ? offer->paused() : offer->taken(); })) << c.name;
        const std::chrono::nanoseconds stalled = clock.sinceBoot();
        EXPECT_EQ(finishOnClock(std::move(downloading), clock, 1s), PayloadOutcome(link_error::TimedOut {})) << c.name;
        // Counted from the stall, so giving up before the stage's full limit has passed fails the
        // case.
        EXPECT_GE(clock.sinceBoot() - stalled, c.limit) << c.name;
        offer->stop();
    }
}

TEST(KDEPayloadLink, CancelEndsATransferThatThePhoneStalls)
{
    StandInPhone phone;
    TempFolder folder;
    ManualClock clock;
    const QString target = folder.file(QStringLiteral("f"));
    // The phone sends 4096 of 1048576 bytes and then pauses. The clock is not moved in this test,
    // so no deadline can end the download in place of cancel().
    std::unique_ptr<PayloadOffer> offer = phone.offer({.size = 1 << 20, .pauseAfter = 4096, .pauseFor = 60s});
    KDEPayloadLink link(QStringLiteral("127.0.0.1"), offer->port(), computerIdentity(), phone.certificate().der, clock);
    QCoro::Task<std::optional<PayloadLinkError>> downloading = link.download(1 << 20, target);
    ASSERT_TRUE(pollUntil([&] { return offer->paused(); }));
    link.cancel();
    const PayloadOutcome outcome = finish(std::move(downloading));
    // Both levels must be set, finished and with an error, before the double dereference below is
    // allowed.
    ASSERT_TRUE(outcome && *outcome);
    // Cancelling may surface as a broken connection or as a short transfer; either is accepted,
    // but a timeout or success is not.
    EXPECT_TRUE(std::holds_alternative<link_error::ConnectionFailed>(**outcome)
                || std::holds_alternative<link_error::IncompleteTransfer>(**outcome));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));
}
