/*
 * Checks how the hub fetches thumbnails and full photo files: how many requests run at once, who
 * shares a fetch and how a wait ends. Requests are read from the commands HeldTransport records.
 * For thumbnails a request lasts as long as its send is held. For files the send returns at once
 * and the result comes later as a PhotoFileReady event, which resolves the waiting tasks. Timeouts
 * run on the manual clock, so no test really waits a minute.
 */
#include "HeldTransport.h"
#include "HubFixture.h"

#include "base/Files.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using nimbrel::testing::HeldTransport;
using nimbrel::testing::HubFixtureOf;

namespace {
// A photo that is only on the phone, since localURL is left unset. Number 1 gives the id "sftp-1"
// and the name "IMG_1.jpg".
PhotoItem photo(int n)
{
    PhotoItem item;
    item.id = QStringLiteral("sftp-%1").arg(n);
    item.fileName = QStringLiteral("IMG_%1.jpg").arg(n);
    return item;
}
} // namespace

TEST(PhotoFetches, AtMostFourThumbnailsAreAskedForAtOnceAndEachEndStartsOneMore)
{
    HubFixtureOf<HeldTransport> f;
    ConnectionService& hub = f.make();
    f.pair();
    f.transport.commands.clear();
    f.transport.holding = true;
    // Of six requests four start and two queue. The second ask for photo 1 and the one for a video
    // change neither number.
    for (int n = 1; n <= 6; ++n)
        hub.requestThumbnail(photo(n));
    hub.requestThumbnail(photo(1));
    PhotoItem video = photo(7);
    video.isVideo = true;
    hub.requestThumbnail(video);
    EXPECT_EQ(f.transport.heldCount(), 4);
    EXPECT_EQ(f.state().pendingThumbnailQueue.peek().size(), 2);
    // One answer frees a place and the longest waiting photo, 5, takes it: four are held again and
    // the queue drops from two to one.
    f.transport.release();
    EXPECT_EQ(f.transport.heldCount(), 4);
    EXPECT_EQ(f.transport.commands.last(), DeviceCommand(device_command::FetchRemoteThumbnail {QStringLiteral("sftp-5")}));
    EXPECT_EQ(f.state().pendingThumbnailQueue.peek().size(), 1);
    // A release can start another held send, so this goes on until none is left. Six commands in
    // total confirm that the repeat and the video were not fetched.
    while (f.transport.heldCount() > 0)
        f.transport.release();
    EXPECT_EQ(f.transport.commands.size(), 6);
    EXPECT_EQ(f.state().inFlightThumbnailCount.peek(), 0);
}

TEST(PhotoFetches, WaitersGetTheFileOrLearnWhyNot)
{
    HubFixtureOf<HeldTransport> f;
    ConnectionService& hub = f.make();
    f.pair();
    f.apply(device_event::PhotosUpdated {PhotoLibrary {photo_library_status::Ready {}, {photo(1), photo(2), photo(3)}}});
    f.transport.commands.clear();
    auto first = hub.materializePhotoFile(photo(1));
    auto second = hub.materializePhotoFile(photo(1));
    EXPECT_EQ(f.transport.commands.size(), 1) << "one fetch per photo at a time";
    const QUrl file = QUrl::fromLocalFile(f.folder.file(QStringLiteral("IMG_1.jpg")));
    // The file has to exist on disk, because the last ask below is answered from localURL, and
    // that counts only while its file is there.
    ASSERT_TRUE(files::writeAtomically(file.toLocalFile(), "jpeg"));
    f.apply(device_event::PhotoFileReady {QStringLiteral("sftp-1"), file});
    ASSERT_TRUE(first.isReady() && second.isReady());
    EXPECT_EQ(nimbrel::testing::finish(std::move(first)), PhotoFileResult(file));
    EXPECT_EQ(f.state().photos.peek().items.first().localURL, file);
    EXPECT_EQ(nimbrel::testing::finish(hub.materializePhotoFile(photo(1))), PhotoFileResult(file)) << "no second fetch";

    // The wait lasts 60 seconds: still open at 59, over one second later. The failure is also kept
    // in the state, not just told to the waiter.
    auto timed = hub.materializePhotoFile(photo(2));
    f.clock.advance(59s);
    EXPECT_FALSE(timed.isReady());
    f.clock.advance(1s);
    EXPECT_EQ(nimbrel::testing::finish(std::move(timed)), PhotoFileResult(PhotoFetchError::timedOut));
    EXPECT_EQ(f.state().photoFileFetchState.peek().value(QStringLiteral("sftp-2")), PhotoFetchState::failed);

    // A new library and a reset both end a wait, each with its own reason, so a caller is not left
    // hanging.
    auto superseded = hub.materializePhotoFile(photo(3));
    f.apply(device_event::PhotosUpdated {PhotoLibrary {}});
    EXPECT_EQ(nimbrel::testing::finish(std::move(superseded)), PhotoFileResult(PhotoFetchError::superseded));
    auto disconnected = hub.materializePhotoFile(photo(3));
    hub.resetDeviceState();
    EXPECT_EQ(nimbrel::testing::finish(std::move(disconnected)), PhotoFileResult(PhotoFetchError::disconnected));
}

TEST(PhotoFetches, ALocalFileThatIsGoneCountsAsNoneSoTheNextAskFetches)
{
    HubFixtureOf<HeldTransport> f;
    ConnectionService& hub = f.make();
    f.pair();
    const QUrl file = QUrl::fromLocalFile(f.folder.file(QStringLiteral("IMG_1.jpg")));
    ASSERT_TRUE(files::writeAtomically(file.toLocalFile(), "jpeg"));
    f.apply(device_event::PhotosUpdated {PhotoLibrary {photo_library_status::Ready {}, {photo(1)}}});
    f.apply(device_event::PhotoFileReady {QStringLiteral("sftp-1"), file});
    // A copy such as a caller may hold: its localURL goes on naming the file after that has been
    // deleted.
    const PhotoItem fetched = f.state().photos.peek().items.first();
    ASSERT_EQ(fetched.localURL, file);
    f.transport.commands.clear();

    ASSERT_TRUE(QFile::remove(file.toLocalFile())); // the cache was cleared
    ASSERT_TRUE(nimbrel::testing::finish(hub.fetchPhotoFile(fetched)));
    EXPECT_EQ(f.state().photos.peek().items.first().localURL, std::nullopt) << "the dead file is dropped";
    EXPECT_EQ(f.transport.commands, QList {DeviceCommand(device_command::FetchRemoteFile {QStringLiteral("sftp-1")})});

    // Waiting for it asks nothing more while that fetch runs, and gets the new file.
    const QUrl again = QUrl::fromLocalFile(f.folder.file(QStringLiteral("IMG_1 (1).jpg")));
    // Asked with the outdated copy, this joins the running fetch. The second file is not created
    // in this test; its URL is passed on as the event gave it.
    auto waiting = hub.materializePhotoFile(fetched);
    EXPECT_EQ(f.transport.commands.size(), 1);
    f.apply(device_event::PhotoFileReady {QStringLiteral("sftp-1"), again});
    EXPECT_EQ(nimbrel::testing::finish(std::move(waiting)), PhotoFileResult(again));
}
