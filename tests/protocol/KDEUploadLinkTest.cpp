/*
 * Plays the phone against a link that listens on a port and serves one file over TLS to the peer
 * whose address and certificate it was given. The port is bound when the link is constructed, so a
 * test can read boundPort() and start the phone in a Background job before or while upload() runs.
 * The two sides must run at the same time, because each waits for the other. Deadlines stand on a
 * ManualClock that moves only in finishOnClock. Several tests also watch the file's descriptor,
 * which upload() must close whether it succeeds or fails.
 */
#include "protocol/KDEUploadLink.h"

#include "LinkFixture.h"
#include "support/ClockDrive.h"
#include "support/DescriptorWatch.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"

#include <QFile>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace std::chrono_literals;

namespace {

using UploadOutcome = std::optional<std::optional<UploadLinkError>>; // outer: finished in time
const UploadOutcome uploadSucceeded {std::optional<UploadLinkError>()};


// A file of `size` payload bytes, opened for reading.
int openFile(const TempFolder& folder, qint64 size)
{
    // Returns -1 if the file can't be written in full. The descriptor is meant to be passed to
    // upload(), which takes it over; no test closes it.
    const QString path = folder.file(QStringLiteral("upload.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(payloadBytes(0, size)) != size)
        return -1;
    // Closing flushes what QFile still buffers. Without it the descriptor opened next could see a
    // shorter file than `size`.
    file.close();
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
}


// Its deadlines stand on `clock`, which stands still unless the test moves it.
std::unique_ptr<KDEUploadLink> uploadLink(const StandInPhone& phone, const Clock& clock, PortRange ports = {})
{
    return std::make_unique<KDEUploadLink>(computerIdentity(), phone.certificate().der, QStringLiteral("127.0.0.1"),
                                           clock, ports);
}

} // namespace

TEST(KDEUploadLink, SendsTheFileAndEndsWithACloseAlertAtOnce)
{
    // 3145733 bytes leave a partial last block; zero bytes must still give a full handshake and a
    // proper close alert.
    for (const qint64 size : {qint64(3 * 1024 * 1024 + 5), qint64(0)}) {
        StandInPhone phone;
        TempFolder folder;
        ManualClock clock;
    auto link = uploadLink(phone, clock);
        ASSERT_TRUE(link->boundPort());
        const int fd = openFile(folder, size);
        // Made while the descriptor is still open. After the upload its number alone would say
        // little, since the system reuses numbers.
        const nimbrel::testing::DescriptorWatch fdWatch(fd);
        Background<StandInPhone::Fetched> phoneJob([&] { return phone.fetchUpload(*link->boundPort()); });
        EXPECT_EQ(finish(link->upload(fd, size)), uploadSucceeded) << size;
        const std::optional<StandInPhone::Fetched> fetched = phoneJob.wait();
        ASSERT_TRUE(fetched && fetched->tls) << size;
        EXPECT_EQ(fetched->serverCertificate, computerCertificate().der);
        EXPECT_EQ(fetched->drain.data, payloadBytes(0, size)) << size;
        // The phone reads to the end of the stream: it must come with the last byte.
        EXPECT_TRUE(fetched->drain.ended && fetched->drain.closeAlert) << size;
        EXPECT_TRUE(fdWatch.closed());
    }
}

TEST(KDEUploadLink, ClosesWrongPeersAndKeepsWaitingForThePhone)
{
    StandInPhone phone;
    // Another identity than the phone's, so its certificate can't match the pin although its TLS
    // is otherwise in order.
    const StandInPhone impostor(QStringLiteral("impostor00000000impostor00000000"));
    struct Case {
        const char* name;
        std::function<bool(quint16)> attempt; // true when refused as it should be
    };
    // The refusals show at different points. A wrong address is cut off before TLS, a wrong
    // certificate completes startTls() and then sees the connection close without data, and a
    // missing certificate makes startTls() itself fail.
    const Case cases[] = {
        {"another address, closed before any TLS byte",
         [&](quint16 port) {
             auto connection = phone.dial(port, QStringLiteral("127.0.0.2"));
             return connection && connection->closedWithoutData();
         }},
        {"a certificate other than the pin",
         [&](quint16 port) {
             auto connection = impostor.dial(port);
             return connection && connection->startTls(false) && connection->closedWithoutData();
         }},
        {"no certificate", [&](quint16 port) {
             auto connection = phone.dial(port);
             return connection && !connection->startTls(false, false);
         }},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        ManualClock clock;
        auto link = uploadLink(phone, clock);
        const quint16 port = *link->boundPort();
        // The bad attempt comes first and the real fetch follows on the same port, both within a
        // single upload() call. A link that gave up or stopped listening after the refusal would
        // fail the fetch.
        Background<std::pair<bool, StandInPhone::Fetched>> phoneJob([&] {
            const bool refused = c.attempt(port);
            return std::pair(refused, phone.fetchUpload(port));
        });
        EXPECT_EQ(finish(link->upload(openFile(folder, 1000), 1000)), uploadSucceeded) << c.name;
        const auto result = phoneJob.wait();
        ASSERT_TRUE(result) << c.name;
        EXPECT_TRUE(result->first) << c.name;
        EXPECT_EQ(result->second.drain.data, payloadBytes(0, 1000)) << c.name;
    }
}

TEST(KDEUploadLink, GivesUpWithoutAGoodConnection)
{
    // The first round has no visitor at all, the second has one that is refused. Both must end
    // alike in AcceptTimedOut: a rejected certificate is not reported as the upload's own error.
    for (const bool phoneTries : {false, true}) {
        StandInPhone phone;
        TempFolder folder;
        // When the phone tries, its certificate is one byte off the pin.
        ManualClock clock;
        KDEUploadLink link(computerIdentity(), oneByteOff(phone.certificate().der), QStringLiteral("127.0.0.1"), clock);
        const quint16 port = *link.boundPort();
        Background<bool> phoneJob([&] {
            auto connection = phoneTries ? phone.dial(port) : nullptr;
            return !connection || (connection->startTls(false) && connection->closedWithoutData());
        });
        const int fd = openFile(folder, 10);
        const nimbrel::testing::DescriptorWatch fdWatch(fd);
        // Started before the phone's job is waited for, because the link must be accepting in
        // order to turn the phone away.
        QCoro::Task<std::optional<UploadLinkError>> uploading = link.upload(fd, 10);
        // The phone is turned away while the link still waits; then the clock moves.
        EXPECT_EQ(phoneJob.wait(), std::optional<bool>(true));
        const std::chrono::nanoseconds began = clock.sinceBoot();
        EXPECT_EQ(finishOnClock(std::move(uploading), clock, 1s), UploadOutcome(link_error::AcceptTimedOut {}));
        // Measured after the refusal, so a link that let the bad connection shorten its wait would
        // fail here.
        EXPECT_GE(clock.sinceBoot() - began, UploadLinkTiming {}.accept);
        EXPECT_TRUE(fdWatch.closed());
    }
}

TEST(KDEUploadLink, EndsAbruptlyWhenTheFileFallsShort)
{
    StandInPhone phone;
    TempFolder folder;
    ManualClock clock;
    auto link = uploadLink(phone, clock);
    Background<StandInPhone::Fetched> phoneJob([&] { return phone.fetchUpload(*link->boundPort()); });
    // The file holds 100000 bytes but 100010 are announced, so the link reaches the end of the
    // file ten bytes short.
    EXPECT_EQ(finish(link->upload(openFile(folder, 100000), 100010)), UploadOutcome(link_error::IncompleteTransfer {}));
    const std::optional<StandInPhone::Fetched> fetched = phoneJob.wait();
    ASSERT_TRUE(fetched);
    // The bytes that did exist still arrive unchanged; the failure shows in how the stream ends.
    EXPECT_EQ(fetched->drain.data, payloadBytes(0, 100000));
    // No close alert: the phone must not take the cut-off file for a whole one.
    EXPECT_TRUE(fetched->drain.ended);
    EXPECT_FALSE(fetched->drain.closeAlert);
}

TEST(KDEUploadLink, TimesOutWhenThePhoneStopsReading)
{
    StandInPhone phone;
    TempFolder folder;
    ManualClock clock;
    auto link = uploadLink(phone, clock);
    // 64 MiB, because a small file could fit into the sockets' buffers and the upload would then
    // finish although nobody reads.
    const qint64 size = 64 * 1024 * 1024;
    // Set by the phone's job and polled by the test, hence atomic.
    std::atomic<bool> holding {false};
    Background<bool> phoneJob([&] {
        auto connection = phone.dial(*link->boundPort());
        if (!connection || !connection->startTls(false))
            return false;
        // Raised only after the handshake, so that the clock moves when the link is already
        // sending and the idle limit is the one under test.
        holding = true;
        connection->holdUnread(60s); // until the link hangs up
        return true;
    });
    QCoro::Task<std::optional<UploadLinkError>> uploading = link->upload(openFile(folder, size), size);
    ASSERT_TRUE(pollUntil([&] { return holding.load(); }));
    const std::chrono::nanoseconds held = clock.sinceBoot();
    EXPECT_EQ(finishOnClock(std::move(uploading), clock, 1s), UploadOutcome(link_error::TimedOut {}));
    // An upload that gave up before the idle limit had run out since the phone began holding would
    // fail here.
    EXPECT_GE(clock.sinceBoot() - held, UploadLinkTiming {}.idle);
    EXPECT_EQ(phoneJob.wait(), std::optional<bool>(true));
}

// Waiting for the phone, or stalled by one that stopped reading.
TEST(KDEUploadLink, CancelEndsItWhereverItWaits)
{
    const qint64 size = 64 * 1024 * 1024;
    // Without a phone the link is cancelled while it waits for a connection; with one, while its
    // writes are blocked by unread data.
    for (const bool phoneConnects : {false, true}) {
        StandInPhone phone;
        TempFolder folder;
        ManualClock clock;
        auto link = uploadLink(phone, clock);
        std::atomic<bool> holding {false};
        Background<bool> phoneJob([&] {
            auto connection = phoneConnects ? phone.dial(*link->boundPort()) : nullptr;
            if (connection && connection->startTls(false)) {
                holding = true;
                connection->holdUnread(60s); // until the link hangs up
            }
            return true;
        });
        QCoro::Task<std::optional<UploadLinkError>> uploading = link->upload(openFile(folder, size), size);
        // With no phone there is nothing to wait for, and polling would fail since `holding` stays
        // false.
        ASSERT_TRUE(!phoneConnects || pollUntil([&] { return holding.load(); }));
        link->cancel();
        // The same error in both rounds. The clock has not moved, so no deadline could have ended
        // the upload instead.
        EXPECT_EQ(finish(std::move(uploading)), UploadOutcome(link_error::ConnectionFailed {})) << phoneConnects;
        phoneJob.wait();
    }
}

TEST(KDEUploadLink, TakesTheFirstFreePortOfItsRange)
{
    StandInPhone phone;
    // Holds the first free port of the payload range, as a busy neighbour would.
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    quint16 held = 0;
    for (quint16 port = 1739; port <= 1764 && held == 0; ++port) {
        // The address stays zero, which is INADDR_ANY: the port is taken on every local IPv4
        // address, whichever one the link binds to.
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_port = htons(port);
        // Listening matters as well as binding: on Linux a listening socket keeps its port even
        // from sockets that ask for address reuse.
        if (::bind(holder, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 && ::listen(holder, 1) == 0)
            held = port;
    }
    // Zero means that none of the 26 ports could be held, and the checks below would have no busy
    // port to start from.
    ASSERT_NE(held, 0);

    ManualClock clock;
    auto next = uploadLink(phone, clock, PortRange {held, 1764});
    ASSERT_TRUE(next->boundPort());
    // Greater, not exactly one more: with 1739 held the link should get 1740, but some other
    // program may have that port too.
    EXPECT_GT(*next->boundPort(), held);

    // A range of one busy port. Constructing the link still works and boundPort() is empty; the
    // error appears when upload() is called, which must close the descriptor even though it sends
    // nothing.
    auto none = uploadLink(phone, clock, PortRange {held, held});
    EXPECT_EQ(none->boundPort(), std::nullopt);
    TempFolder folder;
    const int fd = openFile(folder, 1);
    const nimbrel::testing::DescriptorWatch fdWatch(fd);
    EXPECT_EQ(finish(none->upload(fd, 1)), UploadOutcome(link_error::BindFailed {}));
    EXPECT_TRUE(fdWatch.closed());
    ::close(holder);
}
