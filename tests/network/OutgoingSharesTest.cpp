#include "LinkedPhoneFixture.h"

#include "protocol/PayloadLimits.h"
#include "support/DescriptorWatch.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace Qt::StringLiterals;
namespace de = device_event;

namespace {


class SharesToThePhone : public LinkedPhoneFixture {
protected:
    // A file of `size` bytes opened for reading: payload bytes, or a hole
    // (zeros that take no disk) for the large ones.
    int openFile(qint64 size, bool sparse = false)
    {
        // The counter gives each call its own file, since several uploads can be open at once.
        const QString path = folder.file(u"upload-%1.bin"_s.arg(++files_));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return -1;
        // Both ways must give exactly `size` bytes; a short write counts as failure and yields -1,
        // as a failed open does.
        if (sparse ? !file.resize(size) : file.write(payloadBytes(0, size)) != size)
            return -1;
        file.close();
        // This descriptor is independent of the QFile above and outlives it. It belongs to the
        // caller until it is passed to shareFile.
        return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    }
    QCoro::Task<bool> shareFile(const QString& name, qint64 size, int fd)
    {
        return transport->shareFile(name, size, fd);
    }
    // The port an announced file waits on, from the phone's side.
    static std::optional<quint16> announcedPort(const std::optional<QJsonObject>& packet)
    {
        // Nothing is returned only when there is no packet; a packet that names no port gives 0.
        if (!packet)
            return std::nullopt;
        return quint16(packet->value(u"payloadTransferInfo"_s).toObject().value(u"port"_s).toInt());
    }

private:
    int files_ = 0;
};

} // namespace

TEST_F(SharesToThePhone, LinksTextsAndClipboardTextReachThePhoneAsTheyAre)
{
    struct Case {
        const char* name;
        // A function and not a task, because a QCoro task starts running when it is made: a table
        // of tasks would send everything at once, before the loop checks the first.
        std::function<QCoro::Task<bool>()> send;
        QString type;
        QJsonObject body;
    };
    const QList<Case> cases {
        {"link", [&] { return transport->share({ShareTarget::Kind::url, u"https://example.org/a?b=c"_s}); },
         u"kdeconnect.share.request"_s, {{u"url"_s, u"https://example.org/a?b=c"_s}}},
        {"text", [&] { return transport->share({ShareTarget::Kind::text, u" two words "_s}); },
         u"kdeconnect.share.request"_s, {{u"text"_s, u" two words "_s}}},
        {"empty text", [&] { return transport->share({ShareTarget::Kind::text, QString()}); },
         u"kdeconnect.share.request"_s, {{u"text"_s, QString()}}},
        {"clipboard", [&] { return transport->sendClipboard(u"copied\nlines"_s); }, u"kdeconnect.clipboard"_s,
         {{u"content"_s, u"copied\nlines"_s}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(finish(c.send()), std::optional(true)) << c.name;
        const std::optional<QJsonObject> packet = phoneReads(c.type);
        ASSERT_TRUE(packet) << c.name;
        // Comparing whole bodies shows that the spaces around " two words " survive and that an
        // empty text is still sent, with its field present.
        EXPECT_EQ(packet->value(u"body"_s).toObject(), c.body) << c.name;
        EXPECT_FALSE(packet->contains(u"payloadSize"_s)) << c.name;
    }

    // An empty clipboard is not sent, and nothing goes without a link.
    EXPECT_EQ(finish(transport->sendClipboard(QString())), std::optional(false));
    link->connection->close();
    // The transport learns of the closed link only as its events are handled. Without this wait
    // the sends below could still find the link up.
    ASSERT_TRUE(waitForEvent<de::ReachabilityChanged>());
    EXPECT_EQ(finish(transport->share({ShareTarget::Kind::text, u"late"_s})), std::optional(false));
    EXPECT_EQ(finish(transport->sendClipboard(u"late"_s)), std::optional(false));
}

TEST_F(SharesToThePhone, FilesReachThePhoneWhole)
{
    struct Case {
        QString name;
        qint64 size;
        bool sparse;
        FileKind kind;
    };
    // The phone reads to the end of the stream, and counts what it got.
    const QList<Case> cases {{u"notes.pdf"_s, 3 * 1024 * 1024 + 5, false, FileKind::document},
                             {u"film.mp4"_s, qint64(1) << 30, true, FileKind::video}};
    // The first size is 3145733 bytes, five more than 3 MiB, so the file does not end on a round
    // block. The second is a 1 GiB hole, checked by its byte count and not by its contents.
    for (const Case& c : cases) {
        const int fd = openFile(c.size, c.sparse);
        const nimbrel::testing::DescriptorWatch fdWatch(fd);
        ASSERT_GE(fd, 0);
        // Started before the send, since shareFile does not finish until someone fetches the file.
        // An offer with the wrong name or size ends this side early with nothing.
        Background<std::optional<StandInPhone::Fetched>> phoneSide([&]() -> std::optional<StandInPhone::Fetched> {
            const std::optional<QJsonObject> offer = readUntil(*link->connection, u"kdeconnect.share.request"_s);
            const std::optional<quint16> port = announcedPort(offer);
            if (!port || offer->value(u"body"_s).toObject() != QJsonObject {{u"filename"_s, c.name}}
                || offer->value(u"payloadSize"_s).toInteger() != c.size)
                return std::nullopt;
            return phone.fetchUpload(*port, 30s, !c.sparse);
        });
        EXPECT_EQ(finish(shareFile(c.name, c.size, fd), 60s), std::optional(true)) << c.name.toStdString();
        const std::optional<std::optional<StandInPhone::Fetched>> fetched = phoneSide.wait(60s);
        ASSERT_TRUE(fetched && *fetched) << c.name.toStdString();
        const StandInPhone::Fetched& got = **fetched;
        EXPECT_EQ(got.drain.received, c.size);
        // In TLS the close alert marks a deliberate end of the stream, which tells a whole file
        // from a connection that was merely cut.
        EXPECT_TRUE(got.drain.closeAlert);
        if (!c.sparse) {
            EXPECT_EQ(got.drain.data, payloadBytes(0, c.size));
        }
        EXPECT_TRUE(fdWatch.closed());

        const QList<de::FilesUpdated> updates = eventsOf<de::FilesUpdated>();
        ASSERT_FALSE(updates.isEmpty());
        // The newest transfer comes first: in the second round the list holds two rows and this
        // one must be film.mp4.
        const FileTransfer& row = updates.last().files.first();
        EXPECT_TRUE(row.id.startsWith(u"sent-"_s));
        // Dropping the five characters of "sent-" leaves the rest of the id, which must hold no
        // lower-case letters.
        EXPECT_EQ(row.id.sliced(5), row.id.sliced(5).toUpper());
        EXPECT_EQ(row.fileName, c.name);
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(row.byteSize, c.size);
        EXPECT_EQ(row.direction, TransferDirection::toPhone);
        EXPECT_FALSE(row.localURL);
    }
    EXPECT_EQ(eventsOf<de::FilesUpdated>().last().files.size(), 2);
}

TEST_F(SharesToThePhone, SizesOutOfRangeAreRefusedAndTheDescriptorClosed)
{
    // One value below each edge of the range and one above it. The file itself has a single byte
    // each time, so it is the stated size that gets refused, and no phone needs to take part.
    for (const qint64 size : {qint64(0), qint64(-1), maximumPayloadBytes + 1}) {
        const int fd = openFile(1);
        const nimbrel::testing::DescriptorWatch fdWatch(fd);
        EXPECT_EQ(finish(shareFile(u"x.bin"_s, size, fd)), std::optional(false)) << size;
        EXPECT_TRUE(fdWatch.closed()) << size;
    }
    // 8 GiB is still offered; the phone that breaks off fails the upload and no row is made.
    const int fd = openFile(maximumPayloadBytes, true);
    const nimbrel::testing::DescriptorWatch fdWatch(fd);
    Background<bool> phoneSide([&] {
        const std::optional<quint16> port = announcedPort(readUntil(*link->connection, u"kdeconnect.share.request"_s));
        std::unique_ptr<PhoneConnection> connection = port ? phone.dial(*port) : nullptr;
        // The phone dials and begins TLS before it breaks off, so the upload fails under way and
        // not for want of a caller.
        if (!connection || !connection->startTls(false))
            return false;
        connection->close(false);
        return true;
    });
    EXPECT_EQ(finish(shareFile(u"big.bin"_s, maximumPayloadBytes, fd), 30s), std::optional(false));
    EXPECT_EQ(phoneSide.wait(), std::optional(true));
    EXPECT_TRUE(fdWatch.closed());
    // This covers the three refused sizes as well, as the events are not cleared in between.
    EXPECT_TRUE(eventsOf<de::FilesUpdated>().isEmpty());
}

TEST_F(SharesToThePhone, AtMostFourUploadsRunAndForgettingThePhoneEndsThem)
{
    // Each upload has a shared slot that stays empty while it runs and then holds its result. The
    // callback keeps its own pointer, so the slot stays valid when the vector grows.
    std::vector<std::shared_ptr<std::optional<bool>>> answers;
    const auto startUpload = [&] {
        auto answer = std::make_shared<std::optional<bool>>();
        shareFile(u"f.bin"_s, 10, openFile(10)).then([answer](bool sent) { *answer = sent; });
        answers.push_back(answer);
    };
    QList<quint16> ports;
    for (int i = 0; i < 4; ++i) {
        startUpload();
        // Reading the announcement proves that this upload is running before the next begins. Its
        // port is not dialled yet, so it goes on holding one of the four places.
        const std::optional<quint16> port = announcedPort(phoneReads(u"kdeconnect.share.request"_s));
        ASSERT_TRUE(port);
        ports.append(*port);
    }
    const int fifth = openFile(10);
    const nimbrel::testing::DescriptorWatch fifthWatch(fifth);
    EXPECT_EQ(finish(shareFile(u"f.bin"_s, 10, fifth)), std::optional(false));
    EXPECT_TRUE(fifthWatch.closed());

    // One ends, and a place is free again.
    Background<qint64> fetched([&] { return phone.fetchUpload(ports.takeFirst(), 5s).drain.received; });
    EXPECT_EQ(fetched.wait(), std::optional(qint64(10)));
    // The phone can have all ten bytes before the computer has settled the upload, and the place
    // is only known to be free once the answer is in.
    ASSERT_TRUE(spinUntil([&] { return answers[0]->has_value(); }, patience));
    EXPECT_EQ(*answers[0], std::optional(true));
    startUpload();
    EXPECT_TRUE(announcedPort(phoneReads(u"kdeconnect.share.request"_s)));

    run(device_command::Disconnect {});
    EXPECT_TRUE(spinUntil([&] { return std::ranges::all_of(answers, [](const auto& a) { return a->has_value(); }); }, patience));
    // Slot 0 already holds true from the fetched upload. Slots 1 to 3 and the one started later,
    // slot 4, were still waiting for the phone and must end as false.
    for (std::size_t i = 1; i < answers.size(); ++i)
        EXPECT_EQ(*answers[i], std::optional(false)) << i;
}
