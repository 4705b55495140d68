// The service's own rules against an SFTP server in memory, where timing must
// be held still or nothing may reach a server.
#include "network/SFTPBrowseService.h"

#include "network/SFTPPhotoListing.h"

#include "FakeSFTPConnection.h"
#include "support/TestVideo.h"
#include "support/ManualClock.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>
#include <gtest/gtest.h>

#include <semaphore>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::FakeSFTPConnection;
using nimbrel::testing::FakeSFTPFiles;

namespace {

// phoneWith files its names under this folder and idOf builds its paths from it, so an id matches
// a listed photo only while both use the same string.
const QString camera = u"/sd/DCIM/Camera"_s;

// Encoded for real, so the bytes decode as a 40 by 30 picture. The last test also serves them
// under a video's name.
QByteArray jpeg()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return buffer.data();
}

// An empty list of names gives a phone without even the camera folder, since the folder's entry
// first appears when a name is appended. The video tests start from that and add their own file.
FakeSFTPFiles phoneWith(const QStringList& names)
{
    FakeSFTPFiles files;
    for (const QString& name : names) {
        // The listed size is a fixed 10, not the length of the JPEG stored below; the video tests
        // list the true size instead.
        files.folders[camera].append({.name = name, .byteSize = 10});
        files.files.insert(camera + u'/' + name, jpeg());
    }
    return files;
}

SFTPResolvedMount mountOf(QStringList roots)
{
    SFTPResolvedMount mount {.host = u"127.0.0.1"_s, .port = 1739, .user = u"kdeconnect"_s, .password = u"pw"_s};
    for (const QString& root : roots)
        mount.roots.append({root, root});
    return mount;
}

// Drives the task for up to 20 seconds. On a timeout it records a failure and returns an empty T,
// which for an optional looks like an answer of nothing: an EXPECT_FALSE around it would pass, but
// the test still fails.
template <typename T>
T finished(QCoro::Task<T>&& task)
{
    auto result = nimbrel::testing::finish(std::move(task), std::chrono::seconds(20));
    EXPECT_TRUE(result) << "did not finish";
    return result ? std::move(*result) : T {};
}

// A task without a result has no value to hand back, so its end is noted in a flag that the event
// loop is spun for.
void finished(QCoro::Task<>&& task)
{
    bool done = false;
    task.then([&done] { done = true; });
    EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return done; }, std::chrono::seconds(20)));
}

// The service with a connector that makes fake connections and keeps them for the test.
struct Rig {
    // The service takes its cache folder and clock from the rig. `files` is called once per
    // connection, so a reopened session gets contents of its own, while `onList` is copied into
    // every connection and whatever it captures by reference is shared between them.
    explicit Rig(std::function<FakeSFTPFiles()> files, std::function<void(const QString&)> onList = {})
        : service(cache.path(), clock, [] () -> QCoro::Task<std::optional<SFTPResolvedMount>> { co_return std::nullopt; },
                  [this, files = std::move(files), onList = std::move(onList)](const SFTPResolvedMount&, const QByteArray&,
                                                                               const std::shared_ptr<SocketCell>&) {
                      auto connection = std::make_shared<FakeSFTPConnection>(files(), onList);
                      // Connections are made off the test's thread, which meanwhile may be reading
                      // the same lists through made().
                      std::lock_guard lock(mutex);
                      connectedOn.append(QThread::currentThread());
                      connections.append(connection);
                      return SFTPConnectResult {.connection = connection};
                  },
                  {})
    {
    }

    // Returns a copy taken under the lock, in the order the connections were made, so a test can
    // index it while the worker goes on.
    QList<std::shared_ptr<FakeSFTPConnection>> made()
    {
        std::lock_guard lock(mutex);
        return connections;
    }
    QString photosFolder() const { return cache.path() + u"/PhonePhotos"_s; }

    // The order of these members matters. The service is declared last: the folder and clock it is
    // built with exist before it, and it is destroyed first, while the mutex and lists its
    // connector writes to are still there.
    nimbrel::testing::TempFolder cache;
    nimbrel::testing::ManualClock clock;
    std::mutex mutex;
    QList<QThread*> connectedOn;
    QList<std::shared_ptr<FakeSFTPConnection>> connections;
    SFTPBrowseService service;
};

// Ids come from the full remote path, so this fits only files in the camera folder.
QString idOf(const QString& name)
{
    return SFTPPhotoListing::photoId(camera + u'/' + name);
}

} // namespace

// The second open starts while the first is in its last listing: the first
// answers nothing, closes what it opened and leaves the second's session alone.
TEST(SFTPBrowseServiceRules, AnOpenOvertakenDuringItsLastListingStoresNothing)
{
    std::binary_semaphore release(0);
    std::atomic<bool> listing = false;
    // Counts over both connections: the first open's listing sees 0 and blocks, the second's sees
    // 1 and passes straight through.
    std::atomic<int> lists = 0;
    Rig rig([] { return phoneWith({u"a.jpg"_s}); }, [&](const QString&) {
        if (lists++ == 0) { // the first open's only listing
            listing = true;
            // The flag is set on the worker, so the event loop waiting on the test's thread is
            // woken to look at it.
            nimbrel::testing::wakeEventLoop();
            release.acquire();
        }
    });
    const SFTPResolvedMount mount = mountOf({u"/sd"_s});

    auto first = rig.service.open(mount, "pin");
    // Without this wait the second open could overtake the first before it had connected, and the
    // case of a listing under way would not be reached.
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return listing.load(); }, std::chrono::seconds(10)));
    // Started before the release, so the first open is already overtaken when its listing returns.
    auto second = rig.service.open(mount, "pin");
    release.release();

    EXPECT_EQ(finished(std::move(first)), std::nullopt);
    const auto library = finished(std::move(second));
    ASSERT_TRUE(library);
    EXPECT_EQ(library->items.size(), 1);
    const auto made = rig.made();
    // The first open was listing before the second began, so made[0] is the first's connection and
    // made[1] the second's.
    ASSERT_EQ(made.size(), 2);
    EXPECT_FALSE(made[0]->isConnected());
    EXPECT_TRUE(made[1]->isConnected());
    EXPECT_TRUE(finished(rig.service.thumbnail(idOf(u"a.jpg"_s))));
    EXPECT_EQ(made[1]->opened, 1); // the stored session is the second one
}

// The transport ends at quit while a listing is on the service's worker: the
// open answers nothing and closes its connection before the service goes,
// rather than resuming into the freed service or staying suspended for ever.
TEST(SFTPBrowseServiceRules, DestroyedWhileItsWorkerListsItAnswersNothingFirst)
{
    std::binary_semaphore release(0);
    std::atomic<bool> listing = false;
    // Held outside the service, so the connection can still be asked for its state once the
    // service is gone.
    std::shared_ptr<FakeSFTPConnection> made;
    nimbrel::testing::TempFolder cache;
    nimbrel::testing::ManualClock clock;
    // Built by hand rather than with a Rig, because the service has to be destroyed while
    // everything its connector refers to lives on.
    auto service = std::make_unique<SFTPBrowseService>(
        cache.path(), clock, []() -> QCoro::Task<std::optional<SFTPResolvedMount>> { co_return std::nullopt; },
        [&](const SFTPResolvedMount&, const QByteArray&, const std::shared_ptr<SocketCell>&) {
            auto onList = [&](const QString&) {
                listing = true;
                nimbrel::testing::wakeEventLoop();
                release.acquire();
            };
            made = std::make_shared<FakeSFTPConnection>(phoneWith({u"a.jpg"_s}), onList);
            return SFTPConnectResult {.connection = made};
        },
        SFTPBrowseService::Limits {});
    const SFTPResolvedMount mount = mountOf({u"/sd"_s});
    // The outer optional tells whether the open answered at all, the inner one what it answered.
    // An outer value holding nullopt is the result wanted here.
    std::optional<std::optional<PhotoLibrary>> answer;
    // The lambda outlives its coroutine, which reads its captures.
    auto body = [&]() -> QCoro::Task<> { answer = co_await service->open(mount, QByteArray("pin")); };
    auto open = body();
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return listing.load(); }, std::chrono::seconds(10)));
    // This comes before the reset because the destructor runs on this same thread: while it waited
    // for the worker, nobody could let the listing go.
    release.release();
    service.reset();
    // No event loop is spun between the reset and this check, so the answer must have arrived by
    // the time the destructor returned.
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, std::nullopt);
    EXPECT_FALSE(made->isConnected());
}

TEST(SFTPBrowseServiceRules, AnswersFromTheFoldersItCouldList)
{
    const QString noFolder = u"This phone didn’t share a photos folder.  Enable file access for Nimbrel on your phone and try again."_s;
    const QString unreachable = u"Couldn’t reach your phone’s photos.  Make sure it’s unlocked and on the same Wi-Fi, then try again."_s;
    // The first two rows have the same empty phone and differ in the root alone: "sd" is turned
    // down before any connection is made, "/sd" is connected to once and then fails to list. The
    // third lists "/sd", finds just a text file, and is Ready with no items.
    const struct {
        const char* what;
        QStringList roots;
        FakeSFTPFiles files;
        PhotoLibrary expected;
        int connections;
    } cases[] = {
        {"relative roots: no folder, no connection", {u"sd"_s}, {}, {.status = photo_library_status::Unavailable {noFolder}}, 0},
        {"no folder could be listed", {u"/sd"_s}, {}, {.status = photo_library_status::Unavailable {unreachable}}, 1},
        {"folders without photos", {u"/sd"_s}, {.folders = {{u"/sd"_s, {{.name = u"notes.txt"_s}}}}},
         {.status = photo_library_status::Ready {}}, 1},
    };
    for (const auto& c : cases) {
        Rig rig([files = c.files] { return files; });
        EXPECT_EQ(finished(rig.service.open(mountOf(c.roots), "pin")), c.expected) << c.what;
        EXPECT_EQ(rig.made().size(), c.connections) << c.what;
        // SSH work never runs on the thread that drives the service.
        for (QThread* thread : std::as_const(rig.connectedOn))
            EXPECT_NE(thread, QThread::currentThread());
    }
}

TEST(SFTPBrowseServiceRules, ScratchFoldersGoWithTheirSessionAndThePhone)
{
    Rig rig([] { return phoneWith({u"a.jpg"_s}); });
    const SFTPResolvedMount mount = mountOf({u"/sd"_s});
    ASSERT_TRUE(finished(rig.service.open(mount, "pin")));
    const auto thumbnail = finished(rig.service.thumbnail(idOf(u"a.jpg"_s)));
    ASSERT_TRUE(thumbnail);
    // The session's own scratch folder, kept to tell it from the next session's.
    const QString firstFolder = QFileInfo(thumbnail->toLocalFile()).path();

    // Shown thumbnails outlive a lost link; the next session gets a fresh folder.
    finished(rig.service.close(false));
    EXPECT_TRUE(QFileInfo::exists(thumbnail->toLocalFile()));
    ASSERT_TRUE(finished(rig.service.open(mount, "pin")));
    // Opening the new session is what removes the old folder; closing left it in place.
    EXPECT_FALSE(QFileInfo::exists(firstFolder));
    const auto second = finished(rig.service.thumbnail(idOf(u"a.jpg"_s)));
    ASSERT_TRUE(second);
    EXPECT_NE(QFileInfo(second->toLocalFile()).path(), firstFolder);
    const auto copy = finished(rig.service.fullFile(idOf(u"a.jpg"_s), false));
    ASSERT_TRUE(copy);
    // 0700 on both the parent and the folder of the copy: other users of the computer can neither
    // list nor enter them.
    EXPECT_EQ(nimbrel::testing::modeOf(rig.photosFolder()), 0700);
    EXPECT_EQ(nimbrel::testing::modeOf(QFileInfo(copy->toLocalFile()).path()), 0700);

    // Forgetting the phone takes every copy, and work it overtakes answers nothing.
    finished(rig.service.forgetPhone());
    EXPECT_FALSE(QFileInfo::exists(rig.photosFolder()));
    // The same id gave a thumbnail a moment ago, so it is the forgotten session that leaves it
    // without an answer.
    EXPECT_FALSE(finished(rig.service.thumbnail(idOf(u"a.jpg"_s))));

    // What an earlier run left goes at start-up.
    ASSERT_TRUE(QDir().mkpath(rig.photosFolder() + u"/Thumbnails-OLD"_s));
    // Takes the cache folder, not the photos folder, and removes the whole photos folder inside
    // it, whatever the subfolders are called.
    SFTPBrowseService::purgeScratch(rig.cache.path());
    EXPECT_FALSE(QFileInfo::exists(rig.photosFolder()));
}

TEST(SFTPBrowseServiceRules, RefusesScratchFoldersThatAreNotItsOwn)
{
    Rig rig([] { return phoneWith({u"a.jpg"_s}); });
    nimbrel::testing::TempFolder elsewhere;
    ASSERT_TRUE(QDir().mkpath(rig.photosFolder()));
    // Made private first, so that the link below is the one thing wrong with the folder.
    QFile::setPermissions(rig.photosFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::link(elsewhere.path(), rig.photosFolder() + u"/FullRes"_s));
    // Opening still succeeds; the refusal comes when a full copy is asked for.
    ASSERT_TRUE(finished(rig.service.open(mountOf({u"/sd"_s}), "pin")));

    EXPECT_FALSE(finished(rig.service.fullFile(idOf(u"a.jpg"_s), false)));
    // An empty target shows that nothing was written through the link.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());

    // A folder others may read is not private: nothing is written there either.
    QFile::setPermissions(rig.photosFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadOther | QFile::ExeOther);
    // The mode is now 0705. Passing true sends the copy to Import, where no link stands in the
    // way, so the parent's mode alone must cause the refusal.
    EXPECT_FALSE(finished(rig.service.fullFile(idOf(u"a.jpg"_s), true)));
    EXPECT_FALSE(QFileInfo::exists(rig.photosFolder() + u"/Import"_s));
}

TEST(SFTPBrowseServiceRules, MountErrorsAreWordedForTheUser)
{
    const QString cannotShare = u"This phone can’t share photos right now.  Make sure Nimbrel has file access on your phone, then try again."_s;
    EXPECT_EQ(SFTPBrowseService::photosUnavailableText(sftp_mount_error::PhoneReported {u"  Storage denied \n"_s}),
              u"Storage denied"_s);
    // Trimming leaves nothing of this message, so the general text stands in, the same as for a
    // phone that names no roots.
    EXPECT_EQ(SFTPBrowseService::photosUnavailableText(sftp_mount_error::PhoneReported {u" \n"_s}), cannotShare);
    EXPECT_EQ(SFTPBrowseService::photosUnavailableText(sftp_mount_error::NoRoots {}), cannotShare);
}

TEST(SFTPBrowseServiceRules, VideosGetTheirFirstPictureUpright)
{
    nimbrel::testing::TempFolder temp;
    // Filmed upright: stored landscape, with a display matrix that turns it.
    const QByteArray video = nimbrel::testing::writeTestVideo(temp.file(u"clip.mp4"_s), 640, 360, -90);
    Rig rig([video] {
        FakeSFTPFiles files = phoneWith({});
        files.folders[camera].append({.name = u"clip.mp4"_s, .byteSize = video.size()});
        files.files.insert(camera + u"/clip.mp4"_s, video);
        return files;
    });
    ASSERT_TRUE(finished(rig.service.open(mountOf({u"/sd"_s}), "pin")));
    const auto thumbnail = finished(rig.service.thumbnail(idOf(u"clip.mp4"_s)));
    ASSERT_TRUE(thumbnail);
    const QImage picture(thumbnail->toLocalFile());
    EXPECT_EQ(picture.size(), QSize(180, 320));
    // The centre pixel is compared with wide margins, since video and thumbnail compression both
    // shift colours a little.
    EXPECT_GT(qRed(picture.pixel(90, 160)), 200); // the video's red, not black
    EXPECT_LT(qGreen(picture.pixel(90, 160)), 60);
}

// FFmpeg probes content: only the containers phones record are opened, so a
// picture or a list named like a video (one pointing at a video on this
// computer) opens nothing.
TEST(SFTPBrowseServiceRules, AVideoNameOpensNothingButAVideo)
{
    nimbrel::testing::TempFolder temp;
    const QString local = temp.file(u"local.mp4"_s);
    // A real, playable video: if a list were followed, a thumbnail would come out and the check
    // below would fail.
    nimbrel::testing::writeTestVideo(local, 64, 48);
    // A plain picture, an HLS playlist and an FFmpeg concat script, the last two naming the local
    // video by its path.
    const QByteArray lists[] = {
        jpeg(),
        "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile://" + QFile::encodeName(local) + "\n#EXT-X-ENDLIST\n",
        "ffconcat version 1.0\nfile '" + QFile::encodeName(local) + "'\n",
    };
    for (const QByteArray& list : lists) {
        Rig rig([list] {
            FakeSFTPFiles files = phoneWith({});
            files.folders[camera].append({.name = u"clip.mp4"_s, .byteSize = list.size()});
            files.files.insert(camera + u"/clip.mp4"_s, list);
            return files;
        });
        // Listing goes by the file's name, so the open succeeds and the content is first judged
        // when the thumbnail is made.
        ASSERT_TRUE(finished(rig.service.open(mountOf({u"/sd"_s}), "pin")));
        EXPECT_FALSE(finished(rig.service.thumbnail(idOf(u"clip.mp4"_s)))) << list.constData();
    }
}
