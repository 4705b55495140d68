#include "protocol/KDEUploadLink.h"

#include "LinkFixture.h"
#include "support/DescriptorWatch.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"

#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace std::chrono_literals;

namespace {

using Outcome = std::optional<std::optional<UploadLinkError>>; // outer: finished in time
const Outcome succeeded {std::optional<UploadLinkError>()};

const UploadLinkTiming quick {.accept = 800ms, .idle = 300ms};

// A file of `size` payload bytes, opened for reading.
int openFile(const TempFolder& folder, qint64 size)
{
    const QString path = folder.file(QStringLiteral("upload.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(payloadBytes(0, size)) != size)
        return -1;
    file.close();
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
}


std::unique_ptr<KDEUploadLink> uploadLink(const StandInPhone& phone, UploadLinkTiming timing = quick,
                                          PortRange ports = {})
{
    return std::make_unique<KDEUploadLink>(computerIdentity(), phone.certificate().der, QStringLiteral("127.0.0.1"),
                                           ports, timing);
}

} // namespace

TEST(KDEUploadLink, SendsTheFileAndEndsWithACloseAlertAtOnce)
{
    for (const qint64 size : {qint64(3 * 1024 * 1024 + 5), qint64(0)}) {
        StandInPhone phone;
        TempFolder folder;
        auto link = uploadLink(phone);
        ASSERT_TRUE(link->boundPort());
        const int fd = openFile(folder, size);
        const nimbrel::testing::DescriptorWatch fdWatch(fd);
        Background<StandInPhone::Fetched> phoneJob([&] { return phone.fetchUpload(*link->boundPort()); });
        EXPECT_EQ(finish(link->upload(fd, size)), succeeded) << size;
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
    const StandInPhone impostor(QStringLiteral("impostor00000000impostor00000000"));
    struct Case {
        const char* name;
        std::function<bool(quint16)> attempt; // true when refused as it should be
    };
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
        auto link = uploadLink(phone, {.accept = 5000ms, .idle = 2000ms});
        const quint16 port = *link->boundPort();
        Background<std::pair<bool, StandInPhone::Fetched>> phoneJob([&] {
            const bool refused = c.attempt(port);
            return std::pair(refused, phone.fetchUpload(port));
        });
        EXPECT_EQ(finish(link->upload(openFile(folder, 1000), 1000)), succeeded) << c.name;
        const auto result = phoneJob.wait();
        ASSERT_TRUE(result) << c.name;
        EXPECT_TRUE(result->first) << c.name;
        EXPECT_EQ(result->second.drain.data, payloadBytes(0, 1000)) << c.name;
    }
}

TEST(KDEUploadLink, GivesUpWithoutAGoodConnection)
{
    for (const bool phoneTries : {false, true}) {
        StandInPhone phone;
        TempFolder folder;
        // When the phone tries, its certificate is one byte off the pin.
        KDEUploadLink link(computerIdentity(), oneByteOff(phone.certificate().der), QStringLiteral("127.0.0.1"), {},
                           quick);
        const quint16 port = *link.boundPort();
        Background<bool> phoneJob([&] {
            auto connection = phoneTries ? phone.dial(port) : nullptr;
            return !connection || (connection->startTls(false) && connection->closedWithoutData());
        });
        const int fd = openFile(folder, 10);
        const nimbrel::testing::DescriptorWatch fdWatch(fd);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(finish(link.upload(fd, 10)), Outcome(link_error::AcceptTimedOut {}));
        EXPECT_GE(millisecondsSince(start), 750);
        EXPECT_EQ(phoneJob.wait(), std::optional<bool>(true));
        EXPECT_TRUE(fdWatch.closed());
    }
}

TEST(KDEUploadLink, EndsAbruptlyWhenTheFileFallsShort)
{
    StandInPhone phone;
    TempFolder folder;
    auto link = uploadLink(phone);
    Background<StandInPhone::Fetched> phoneJob([&] { return phone.fetchUpload(*link->boundPort()); });
    EXPECT_EQ(finish(link->upload(openFile(folder, 100000), 100010)), Outcome(link_error::IncompleteTransfer {}));
    const std::optional<StandInPhone::Fetched> fetched = phoneJob.wait();
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->drain.data, payloadBytes(0, 100000));
    // No close alert: the phone must not take the cut-off file for a whole one.
    EXPECT_TRUE(fetched->drain.ended);
    EXPECT_FALSE(fetched->drain.closeAlert);
}

TEST(KDEUploadLink, TimesOutWhenThePhoneStopsReading)
{
    StandInPhone phone;
    TempFolder folder;
    auto link = uploadLink(phone);
    const qint64 size = 64 * 1024 * 1024;
    Background<bool> phoneJob([&] {
        auto connection = phone.dial(*link->boundPort());
        if (!connection || !connection->startTls(false))
            return false;
        connection->holdUnread(5s);
        return true;
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(finish(link->upload(openFile(folder, size), size)), Outcome(link_error::TimedOut {}));
    EXPECT_LT(millisecondsSince(start), 3000);
    EXPECT_EQ(phoneJob.wait(), std::optional<bool>(true));
}

TEST(KDEUploadLink, CancelEndsItWithinASecond)
{
    const qint64 size = 64 * 1024 * 1024;
    for (const bool phoneConnects : {false, true}) {
        StandInPhone phone;
        TempFolder folder;
        auto link = uploadLink(phone, {});
        Background<bool> phoneJob([&] {
            auto connection = phoneConnects ? phone.dial(*link->boundPort()) : nullptr;
            if (connection && connection->startTls(false))
                connection->holdUnread(5s);
            return true;
        });
        const auto start = std::chrono::steady_clock::now();
        QTimer::singleShot(300ms, [&] { link->cancel(); });
        EXPECT_EQ(finish(link->upload(openFile(folder, size), size)), Outcome(link_error::ConnectionFailed {}));
        EXPECT_LT(millisecondsSince(start), 1300);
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
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_port = htons(port);
        if (::bind(holder, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 && ::listen(holder, 1) == 0)
            held = port;
    }
    ASSERT_NE(held, 0);

    auto next = uploadLink(phone, quick, PortRange {held, 1764});
    ASSERT_TRUE(next->boundPort());
    EXPECT_GT(*next->boundPort(), held);

    auto none = uploadLink(phone, quick, PortRange {held, held});
    EXPECT_EQ(none->boundPort(), std::nullopt);
    TempFolder folder;
    const int fd = openFile(folder, 1);
    const nimbrel::testing::DescriptorWatch fdWatch(fd);
    EXPECT_EQ(finish(none->upload(fd, 1)), Outcome(link_error::BindFailed {}));
    EXPECT_TRUE(fdWatch.closed());
    ::close(holder);
}
