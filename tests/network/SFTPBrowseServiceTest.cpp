#include "network/SFTPBrowseService.h"

#include "network/SFTPPhotoListing.h"
#include "network/SFTPSession.h"

#include "PhotoFiles.h"
#include "support/TestVideo.h"
#include "support/ManualClock.h"
#include "support/PhoneSFTPServer.h"
#include "support/StandInPhone.h"
#include "support/TempFolder.h"
#include "support/TestCertificate.h"
#include "support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::PhoneSFTPServer;
using nimbrel::testing::contents;
using nimbrel::testing::jpeg;
using nimbrel::testing::writeFile;

// A phone with its SFTP server (a real sshd) and the service under test.
// Tests against a real server skip, saying why, where none can run.
namespace {

// Compared as part of a whole PhotoLibrary, so it must match the service's message to the letter,
// curly apostrophes and double spaces included.
const QString reachText = u"Couldn’t reach your phone’s photos.  Make sure it’s unlocked and on the same Wi-Fi, then try again."_s;

// Waits up to 60 seconds. A timeout records a failure and yields an empty T, so an EXPECT_FALSE on
// the result cannot hide a task that hung.
template <typename T>
T finished(QCoro::Task<T>&& task)
{
    auto result = nimbrel::testing::finish(std::move(task), std::chrono::seconds(60));
    EXPECT_TRUE(result) << "did not finish";
    return result ? std::move(*result) : T {};
}

// A task without a result has no value to show that it ended, so its continuation sets a flag that
// spinUntil watches.
void finished(QCoro::Task<>&& task)
{
    bool done = false;
    task.then([&done] { done = true; });
    EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return done; }, std::chrono::seconds(60)));
}

class SFTPBrowseServiceTest : public ::testing::Test {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, so the tests may use server
    // and camera without checking them.
    void SetUp() override
    {
        if (const auto reason = PhoneSFTPServer::unavailableReason())
            GTEST_SKIP() << "no real SFTP server: " << reason->toStdString();
        // The server's host key is the key of the phone certificate, which makes phone.der the
        // right pin for it.
        server = std::make_unique<PhoneSFTPServer>(phone.key);
        ASSERT_TRUE(server->isRunning()) << server->log().toStdString();
        camera = server->storage() + u"/DCIM/Camera"_s;
    }

    // Built anew on each call from the server's current values, so a mount asked for after
    // changePassword() carries the new password.
    SFTPResolvedMount mount() const
    {
        return {.host = u"127.0.0.1"_s, .port = server->port(), .user = server->user(),
                .password = server->password(), .roots = {{server->storage(), u"Internal storage"_s}}};
    }

    // Creates the service on the first call only; limits passed later are ignored. A test that
    // needs its own limits must call this before opened().
    SFTPBrowseService& service(SFTPBrowseService::Limits limits = {})
    {
        if (!service_) {
            // Plays the part of asking the phone again: it counts the request, then gives the
            // current mount or, for a phone that stays silent, nothing.
            auto askForMount = [this]() -> QCoro::Task<std::optional<SFTPResolvedMount>> {
                ++mountRequests;
                co_return answerMountRequests ? std::optional(mount()) : std::nullopt;
            };
            service_ = std::make_unique<SFTPBrowseService>(
                cache.path(), clock, askForMount,
                [](const SFTPResolvedMount& mount, const QByteArray& pin, const std::shared_ptr<SocketCell>& cut) {
                    // A real connection, so the host key check and the login are part of what
                    // these tests cover.
                    return SFTPSession::connect(mount, pin, cut);
                },
                limits);
        }
        return *service_;
    }

    // Hashes the full remote path with the function the listing uses, so a test can name a photo
    // without searching the library for it.
    QString idOf(const QString& name) const { return SFTPPhotoListing::photoId(camera + u'/' + name); }

    // Opens with the given pin. A refused server still yields a library, with its reason in the
    // status, so callers check the status themselves.
    PhotoLibrary opened(const QByteArray& pin)
    {
        auto library = finished(service().open(mount(), pin));
        EXPECT_TRUE(library);
        return library.value_or(PhotoLibrary {});
    }

    nimbrel::testing::TestCertificate phone = nimbrel::testing::mintCertificate(u"phone"_s);
    std::unique_ptr<PhoneSFTPServer> server;
    QString camera;
    nimbrel::testing::TempFolder cache;
    nimbrel::testing::ManualClock clock;
    // Stays 0 through opened(), which hands over a mount itself; it grows when the service asks
    // for one to reconnect.
    int mountRequests = 0;
    bool answerMountRequests = true;
    // Declared last and so destroyed first, while the counters its mount callback uses still
    // exist.
    std::unique_ptr<SFTPBrowseService> service_;
};

} // namespace

TEST_F(SFTPBrowseServiceTest, ListsTheCameraFolderAndFetchesThumbnailsAndFiles)
{
    // Stored 400 x 200 with a quarter turn, the photo stands 200 x 400. Fitting 400 to 320 is a
    // factor of 0.8, hence the 160 x 320 expected below.
    const QByteArray photo = jpeg({400, 200}, QImageIOHandler::TransformationRotate90);
    nimbrel::testing::TempFolder made;
    const QByteArray video = nimbrel::testing::writeTestVideo(made.file(u"clip.mp4"_s), 320, 240);
    // The times rise from file to file, so the clip must be listed before the photo. The two
    // newest files must not appear at all.
    writeFile(camera + u"/IMG_1.JPG"_s, photo, 1'700'000'000);
    writeFile(camera + u"/clip.mp4"_s, video, 1'700'000'100);
    writeFile(camera + u"/notes.txt"_s, "text", 1'700'000'200);
    writeFile(server->storage() + u"/DCIM/elsewhere.jpg"_s, photo, 1'700'000'300); // Camera wins

    const PhotoLibrary library = opened(phone.der);
    EXPECT_EQ(library.status, PhotoLibrary::Status(photo_library_status::Ready {}));
    ASSERT_EQ(library.items.size(), 2);
    EXPECT_EQ(library.items[0].fileName, u"clip.mp4"_s);
    EXPECT_EQ(library.items[1], (PhotoItem {.id = idOf(u"IMG_1.JPG"_s), .fileName = u"IMG_1.JPG"_s,
                                            .takenAt = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC),
                                            .byteSize = photo.size(), .hasPhoneMtime = true}));

    const auto thumbnail = finished(service().thumbnail(idOf(u"IMG_1.JPG"_s)));
    ASSERT_TRUE(thumbnail);
    const QString thumbnailFolder = QFileInfo(thumbnail->toLocalFile()).path();
    EXPECT_TRUE(thumbnailFolder.startsWith(cache.path() + u"/PhonePhotos/Thumbnails-"_s)) << thumbnailFolder.toStdString();
    // Only the user may enter the folder.
    EXPECT_EQ(nimbrel::testing::modeOf(thumbnailFolder), 0700);
    EXPECT_EQ(QImageReader(thumbnail->toLocalFile()).format(), "jpeg");
    EXPECT_EQ(QImage(thumbnail->toLocalFile()).size(), QSize(160, 320)); // turned upright, 320 on its long side
    const auto poster = finished(service().thumbnail(idOf(u"clip.mp4"_s))); // read where FFmpeg seeks
    ASSERT_TRUE(poster);
    EXPECT_EQ(QImage(poster->toLocalFile()).size(), QSize(320, 240));
    // An id that belongs to no listed photo gets no thumbnail.
    EXPECT_FALSE(finished(service().thumbnail(u"sftp-000000000000000000000000"_s)));

    // The flag picks the folder: false keeps the copy in FullRes, true in Import. The file is
    // named after the id, with the extension in lower case.
    const auto copy = finished(service().fullFile(idOf(u"IMG_1.JPG"_s), false));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->toLocalFile(), cache.path() + u"/PhonePhotos/FullRes/"_s + idOf(u"IMG_1.JPG"_s) + u".jpg"_s);
    EXPECT_EQ(contents(*copy), photo);
    const auto imported = finished(service().fullFile(idOf(u"clip.mp4"_s), true));
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->toLocalFile(), cache.path() + u"/PhonePhotos/Import/"_s + idOf(u"clip.mp4"_s) + u".mp4"_s);
    EXPECT_EQ(contents(*imported), video);

    // A copy is fetched once: gone from the phone, it is still answered.
    QFile::remove(camera + u"/IMG_1.JPG"_s);
    EXPECT_EQ(finished(service().fullFile(idOf(u"IMG_1.JPG"_s), false)), copy);
    // The copy in FullRes does not serve an import: this one has to read the phone, where the
    // photo is gone.
    EXPECT_FALSE(finished(service().fullFile(idOf(u"IMG_1.JPG"_s), true)));
    // Only the clip is there, so the failed import left no partial file. Hidden files are counted
    // too.
    EXPECT_EQ(QDir(cache.path() + u"/PhonePhotos/Import"_s).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(SFTPBrowseServiceTest, RefusesAServerWithAnyOtherHostKey)
{
    writeFile(camera + u"/IMG_1.jpg"_s, jpeg({10, 10}), 1'700'000'000);
    // The same name but a newly made key, so nothing but the key can give the server away.
    const auto stranger = nimbrel::testing::mintCertificate(u"phone"_s);
    const PhotoLibrary library = opened(stranger.der);
    EXPECT_EQ(library, (PhotoLibrary {.status = photo_library_status::Unavailable {reachText}}));
    EXPECT_FALSE(finished(service().thumbnail(idOf(u"IMG_1.jpg"_s))));
}

namespace {
// At namespace scope because a Qt message handler is a plain function and cannot capture a local
// list.
QStringList logged;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logged.append(message);
}
} // namespace

TEST_F(SFTPBrowseServiceTest, ReopensOnceWhenThePhoneClosedTheSession)
{
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    // Collects both the old and the new password, to search the log for each at the end.
    QStringList passwords {server->password()};
    writeFile(camera + u"/a.jpg"_s, jpeg({50, 40}), 1'700'000'000);
    writeFile(camera + u"/b.jpg"_s, jpeg({50, 40}), 1'700'000'001);
    opened(phone.der);
    ASSERT_TRUE(finished(service().thumbnail(idOf(u"a.jpg"_s))));
    EXPECT_EQ(mountRequests, 0);

    // Idle sessions end on the phone, and the next answer carries a new password.
    server->dropConnections();
    passwords.append(server->changePassword());
    EXPECT_TRUE(finished(service().thumbnail(idOf(u"b.jpg"_s))));
    EXPECT_EQ(mountRequests, 1);
    // b.jpg has only a thumbnail so far, so the full file must come over the reopened session and
    // not from the cache.
    EXPECT_TRUE(finished(service().fullFile(idOf(u"b.jpg"_s), false))); // the new session stays
    EXPECT_EQ(mountRequests, 1);

    // A phone that does not answer again: the fetch fails after one try.
    server->dropConnections();
    answerMountRequests = false;
    // a.jpg was never fetched in full either; no cached copy can answer in place of the phone.
    EXPECT_FALSE(finished(service().fullFile(idOf(u"a.jpg"_s), false)));
    EXPECT_EQ(mountRequests, 2);

    qInstallMessageHandler(previous);
    EXPECT_TRUE(logged.join(u'\n').contains(u"reopening"_s)); // the log was heard
    for (const QString& password : passwords)
        EXPECT_FALSE(logged.join(u'\n').contains(password));
}

TEST_F(SFTPBrowseServiceTest, AnInvalidationDuringADownloadLeavesNothing)
{
    // 64 MiB, enough for the download to be still under way when the invalidation comes.
    writeFile(camera + u"/big.mp4"_s, nimbrel::testing::payloadBytes(0, 64 << 20), 1'700'000'000);
    opened(phone.der);
    auto download = service().fullFile(idOf(u"big.mp4"_s), false);
    finished(service().invalidate(false));
    // The interrupted task still ends, with no file, so whoever awaits it is not left hanging.
    EXPECT_FALSE(finished(std::move(download)));
    EXPECT_EQ(QDir(cache.path() + u"/PhonePhotos/FullRes"_s).entryList(QDir::Files | QDir::Hidden), QStringList {});
}

TEST_F(SFTPBrowseServiceTest, FullFilesStopAtTheLimit)
{
    writeFile(camera + u"/exact.jpg"_s, nimbrel::testing::payloadBytes(0, 100'000), 1'700'000'000);
    writeFile(camera + u"/over.jpg"_s, nimbrel::testing::payloadBytes(0, 100'001), 1'700'000'001);
    // Creates the service with the small limit before opened() would create it with the defaults.
    // The limit is inclusive: 100,000 bytes pass, 100,001 do not.
    service({.fullFileBytes = 100'000});
    opened(phone.der);
    EXPECT_TRUE(finished(service().fullFile(idOf(u"exact.jpg"_s), false)));
    EXPECT_FALSE(finished(service().fullFile(idOf(u"over.jpg"_s), false)));
    EXPECT_EQ(QDir(cache.path() + u"/PhonePhotos/FullRes"_s).entryList(QDir::Files | QDir::Hidden),
              QStringList {idOf(u"exact.jpg"_s) + u".jpg"_s});
}

TEST_F(SFTPBrowseServiceTest, OneThumbnailPerPhotoAtATime)
{
    writeFile(camera + u"/a.jpg"_s, jpeg({2000, 1500}), 1'700'000'000);
    opened(phone.der);
    // The task starts when it is called, so this request is under way when the second one for the
    // same photo comes. The second ends empty and leaves the first undisturbed.
    auto first = service().thumbnail(idOf(u"a.jpg"_s));
    EXPECT_FALSE(finished(service().thumbnail(idOf(u"a.jpg"_s))));
    EXPECT_TRUE(finished(std::move(first)));
}

// Long downloads step aside on the worker: a thumbnail asked for meanwhile comes first.
TEST_F(SFTPBrowseServiceTest, ThumbnailsDoNotWaitBehindADownload)
{
    writeFile(camera + u"/big.mp4"_s, nimbrel::testing::payloadBytes(0, 64 << 20), 1'700'000'000);
    writeFile(camera + u"/a.jpg"_s, jpeg({200, 100}), 1'700'000'001);
    opened(phone.der);
    // Failures are recorded as well, so a failed fetch shows up in the comparison instead of as a
    // timeout.
    QStringList order;
    // Asked for first, so the thumbnail can only finish first if the download makes room for it.
    auto download = service().fullFile(idOf(u"big.mp4"_s), false);
    download.then([&](std::optional<QUrl> copy) { order.append(copy ? u"download"_s : u"failed download"_s); });
    auto thumbnail = service().thumbnail(idOf(u"a.jpg"_s));
    thumbnail.then([&](std::optional<QUrl> made) { order.append(made ? u"thumbnail"_s : u"no thumbnail"_s); });
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return order.size() == 2; }, std::chrono::seconds(60)));
    EXPECT_EQ(order, (QStringList {u"thumbnail"_s, u"download"_s}));
}
