#include "LinkedPhoneFixture.h"
#include "PhotoFiles.h"

#include "support/PhoneSFTPServer.h"
#include "network/SFTPPhotoListing.h"

#include <QDirIterator>
#include <QImageReader>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace Qt::StringLiterals;
namespace de = device_event;

namespace {

const QString connectText = u"Connect your phone to browse its photos."_s;
const QString silentText =
    u"Your phone didn’t respond.  Open KDE Connect on the phone, enable file access for Nimbrel, then tap Refresh."_s;
const QString cannotShareText =
    u"This phone can’t share photos right now.  Make sure Nimbrel has file access on your phone, then try again."_s;
const QString reachText =
    u"Couldn’t reach your phone’s photos.  Make sure it’s unlocked and on the same Wi-Fi, then try again."_s;

PhotoLibrary unavailable(const QString& text)
{
    return PhotoLibrary {photo_library_status::Unavailable {text}, {}};
}
const PhotoLibrary loading {photo_library_status::Loading {}, {}};

QStringList logged;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logged.append(message);
}

// A server held still by a test, answering again should the transport give up
// waiting on it, so that a run that fails still ends.
PhoneSFTPServer* heldServer = nullptr;
void releaseWhenGivenUp(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    keepMessage(type, context, message);
    if (heldServer && message.contains(u"still running"_s))
        heldServer->answerAgain();
}

// The handshake against a phone that answers as the test says.
class PhotoHandshakes : public LinkedPhoneFixture {
protected:
    QList<PhotoLibrary> libraries() const
    {
        QList<PhotoLibrary> found;
        for (const de::PhotosUpdated& update : eventsOf<de::PhotosUpdated>())
            found.append(update.library);
        return found;
    }
    // The phone reads the request to start browsing and answers with `body`;
    // blocks, as the phone's side does.
    bool answerOnPhone(const QJsonObject& body)
    {
        const std::optional<QJsonObject> request = readUntil(*link->connection, u"kdeconnect.sftp.request"_s, 2s);
        return request && request->value(u"body"_s).toObject() == QJsonObject {{u"startBrowsing"_s, true}}
            && phoneSends(phonePacket(u"kdeconnect.sftp"_s, body));
    }
    bool phoneAnswers(const QJsonObject& body)
    {
        Background<bool> side([&] { return answerOnPhone(body); });
        return side.wait().value_or(false);
    }
};

// The same phone with its SFTP server running.
class PhotosOverSFTP : public PhotoHandshakes {
protected:
    void SetUp() override
    {
        if (const auto reason = PhoneSFTPServer::unavailableReason())
            GTEST_SKIP() << "no real SFTP server: " << reason->toStdString();
        PhotoHandshakes::SetUp();
        if (!HasFatalFailure())
            startServer(phone.certificate().key);
    }
    void startServer(const std::shared_ptr<EVP_PKEY>& hostKey)
    {
        server = std::make_unique<PhoneSFTPServer>(hostKey);
        ASSERT_TRUE(server->isRunning()) << server->log().toStdString();
        camera = server->storage() + u"/DCIM/Camera"_s;
    }
    // Refresh, the phone answering with its server: the library that came.
    PhotoLibrary browse()
    {
        const qsizetype before = eventsOf<de::PhotosUpdated>().size();
        const QJsonObject body = server->mountAnswer();
        start(device_command::RefreshPhotos {});
        EXPECT_TRUE(phoneAnswers(body));
        EXPECT_TRUE(waitForEvent<de::PhotosUpdated>(before + 2, 30s));
        const QList<PhotoLibrary> seen = libraries();
        EXPECT_EQ(seen.value(before), loading);
        return seen.value(before + 1);
    }
    QString idOf(const QString& name) const { return SFTPPhotoListing::photoId(camera + u'/' + name); }

    std::unique_ptr<PhoneSFTPServer> server;
    QString camera;
};

} // namespace

TEST_F(PhotoHandshakes, EveryFailureOfTheHandshakeIsShownWithItsText)
{
    // No answer: 15 s after the last request, not after the first.
    run(device_command::RefreshPhotos {});
    ASSERT_TRUE(phoneReads(u"kdeconnect.sftp.request"_s));
    pass(10s);
    run(device_command::RefreshPhotos {});
    ASSERT_TRUE(phoneReads(u"kdeconnect.sftp.request"_s));
    pass(14s);
    EXPECT_EQ(libraries(), (QList<PhotoLibrary> {loading, loading}));
    pass(2s);
    EXPECT_EQ(libraries(), (QList<PhotoLibrary> {loading, loading, unavailable(silentText)}));

    // The phone's own reason, or the general one when it gave none.
    events.clear();
    const QList<std::pair<QString, QString>> reasons {{u"  \n"_s, cannotShareText},
                                                      {u" No storage permission\n"_s, u"No storage permission"_s}};
    for (const auto& [message, shown] : reasons) {
        run(device_command::RefreshPhotos {});
        ASSERT_TRUE(phoneAnswers({{u"errorMessage"_s, message}}));
        ASSERT_TRUE(spinUntil([&] { return libraries().size() == 2; }, patience));
        EXPECT_EQ(libraries().last(), unavailable(shown));
        pass(16s); // an answered request has no time-out
        EXPECT_EQ(libraries().size(), 2);
        events.clear();
    }

    // Without a link nothing is asked.
    link->connection->close();
    ASSERT_TRUE(waitForEvent<de::ReachabilityChanged>());
    run(device_command::RefreshPhotos {});
    EXPECT_EQ(libraries(), QList<PhotoLibrary> {unavailable(connectText)});
    EXPECT_EQ(finish(transport->fullResolutionPhoto(u"sftp-000000000000000000000000"_s)),
              std::make_optional(std::optional<QUrl>()));
}

TEST_F(PhotosOverSFTP, ListsThePhotosAndFetchesThumbnailsAndFiles)
{
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    const QByteArray photo = jpeg({400, 200});
    writeFile(camera + u"/IMG_1.jpg"_s, photo, 1'700'000'000);
    writeFile(camera + u"/IMG_2.jpg"_s, jpeg({30, 20}), 1'700'000'100);

    const PhotoLibrary library = browse();
    EXPECT_EQ(library.status, PhotoLibrary::Status(photo_library_status::Ready {}));
    ASSERT_EQ(library.items.size(), 2);
    EXPECT_EQ(library.items[0].fileName, u"IMG_2.jpg"_s);
    const QString id = idOf(u"IMG_1.jpg"_s);
    EXPECT_EQ(library.items[1].id, id);

    run(device_command::FetchRemoteThumbnail {id});
    ASSERT_EQ(eventsOf<de::PhotoThumbnailReady>().size(), 1);
    const QString thumbnail = eventsOf<de::PhotoThumbnailReady>()[0].thumbnailURL.toLocalFile();
    EXPECT_TRUE(thumbnail.startsWith(folder.file(u"cache/PhonePhotos/"_s))) << thumbnail.toStdString();
    EXPECT_EQ(QImage(thumbnail).size(), QSize(320, 160));

    run(device_command::FetchRemoteFile {id});
    run(device_command::FetchRemoteFile {u"sftp-000000000000000000000000"_s});
    EXPECT_EQ(eventsOf<de::PhotoFileFailed>(), QList<de::PhotoFileFailed> {{u"sftp-000000000000000000000000"_s}});
    ASSERT_EQ(eventsOf<de::PhotoFileReady>().size(), 1);
    const QUrl viewed = eventsOf<de::PhotoFileReady>()[0].localURL;
    EXPECT_EQ(contents(viewed), photo);

    const std::optional<std::optional<QUrl>> imported = finish(transport->fullResolutionPhoto(id), 30s);
    ASSERT_TRUE(imported && *imported);
    EXPECT_NE(**imported, viewed);
    EXPECT_EQ(contents(**imported), photo);

    qInstallMessageHandler(previous);
    for (const QString& line : std::as_const(logged))
        EXPECT_FALSE(line.contains(server->password())) << line.toStdString();

    // Forgetting the phone takes every copy with it.
    run(device_command::Disconnect {});
    ASSERT_TRUE(spinUntil([&] { return !QFile::exists(viewed.toLocalFile()); }, patience));
    EXPECT_FALSE(QFile::exists((*imported)->toLocalFile()));
    EXPECT_FALSE(QFile::exists(thumbnail));
}

TEST_F(PhotosOverSFTP, AServerWithAnyOtherHostKeyIsRefused)
{
    startServer(mintCertificate(phone.deviceId()).key);
    writeFile(camera + u"/IMG_1.jpg"_s, jpeg({10, 10}), 1'700'000'000);
    EXPECT_EQ(browse(), unavailable(reachText));
}

TEST_F(PhotosOverSFTP, ASessionThePhoneClosedIsReopenedOnce)
{
    writeFile(camera + u"/a.jpg"_s, jpeg({50, 40}), 1'700'000'000);
    writeFile(camera + u"/b.jpg"_s, jpeg({50, 40}), 1'700'000'001);
    ASSERT_EQ(browse().items.size(), 2);
    server->dropConnections();

    // The phone is asked again, its new password opens a new session.
    const QJsonObject body = server->mountAnswer();
    Background<bool> reopened([&] { return answerOnPhone(body); });
    run(device_command::FetchRemoteThumbnail {idOf(u"a.jpg"_s)});
    EXPECT_EQ(reopened.wait(), std::optional(true));
    EXPECT_EQ(eventsOf<de::PhotoThumbnailReady>().size(), 1);
    EXPECT_EQ(eventsOf<de::PhotosUpdated>().size(), 2); // a reopen shows nothing

    // Closed again and the phone silent: the fetch gives up after its wait, once.
    server->dropConnections();
    start(device_command::FetchRemoteFile {idOf(u"b.jpg"_s)});
    EXPECT_TRUE(phoneReads(u"kdeconnect.sftp.request"_s));
    EXPECT_TRUE(driveUntil([&] { return !eventsOf<de::PhotoFileFailed>().isEmpty(); }, 1s));
    EXPECT_FALSE(phoneReads(u"kdeconnect.sftp.request"_s, 300ms));
}

// The server stops answering while a fetch waits inside libssh for it: the
// transport cuts the connection as it goes, so the fetch ends, its caller is
// answered and nothing half-written stays, all within the transport's wait.
TEST_F(PhotosOverSFTP, AFetchHeldInsideLibsshEndsWithTheTransport)
{
    writeFile(camera + u"/IMG_1.jpg"_s, jpeg({400, 200}), 1'700'000'000);
    ASSERT_EQ(browse().items.size(), 1);
    server->stopAnswering();
    auto fetched = std::make_shared<std::optional<std::optional<QUrl>>>();
    transport->fullResolutionPhoto(idOf(u"IMG_1.jpg"_s)).then([fetched](std::optional<QUrl> file) {
        *fetched = file;
    });
    // Every thread asleep, the fetch unanswered: the worker waits in libssh.
    ASSERT_TRUE(still());
    ASSERT_FALSE(fetched->has_value());

    logged.clear();
    heldServer = server.get();
    const QtMessageHandler previous = qInstallMessageHandler(releaseWhenGivenUp);
    transport.reset();
    qInstallMessageHandler(previous);
    heldServer = nullptr;

    EXPECT_EQ(*fetched, std::make_optional(std::optional<QUrl>()));
    for (const QString& line : std::as_const(logged))
        EXPECT_FALSE(line.contains(u"still running"_s)) << line.toStdString();
    QDirIterator files(folder.file(u"cache/PhonePhotos"_s), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        EXPECT_FALSE(files.next().endsWith(u".part"_s)) << files.filePath().toStdString();
}

// The server takes the connection but never greets it, so the session waits
// in libssh's handshake: the transport cuts the connect as it goes, and ends
// within its wait instead of after libssh's own time-out.
TEST_F(PhotosOverSFTP, AConnectHeldBeforeTheHandshakeEndsWithTheTransport)
{
    server->stopGreeting();
    const QJsonObject body = server->mountAnswer();
    start(device_command::RefreshPhotos {});
    ASSERT_TRUE(phoneAnswers(body));
    // The kernel's table of connections wakes nothing here: it is read again and again.
    ASSERT_TRUE(pollUntil([&] { return server->openConnections() == 1; }));
    // Every thread asleep, nothing browsed: the worker waits for the greeting.
    ASSERT_TRUE(still());
    ASSERT_EQ(libraries(), QList<PhotoLibrary> {loading});

    logged.clear();
    heldServer = server.get();
    const QtMessageHandler previous = qInstallMessageHandler(releaseWhenGivenUp);
    transport.reset();
    qInstallMessageHandler(previous);
    heldServer = nullptr;

    for (const QString& line : std::as_const(logged))
        EXPECT_FALSE(line.contains(u"still running"_s)) << line.toStdString();
    EXPECT_EQ(server->openConnections(), 0);
}

using PhotoScratch = TransportFixture;

TEST_F(PhotoScratch, WhatAnEarlierRunFetchedIsGoneAtStart)
{
    const QString old = folder.file(u"cache/PhonePhotos/FullRes/sftp-000000000000000000000000.jpg"_s);
    writeFile(old, "old", 1'700'000'000);
    makeTransport();
    EXPECT_FALSE(QFile::exists(old));
}
