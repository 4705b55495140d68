/*
 * Runs imports from the phone's photo library into a folder and checks which photos are taken,
 * what the progress and the closing signal report, and what is offered next time. A PhotosUpdated
 * event supplies the library, then importNewPhotos() returns a task that generally needs the event
 * loop to finish, hence the spinUntil() calls. Results are read from the hub's state once the task
 * is ready. The photos of the first two tests already have a local file, so their outcome depends
 * on whether that file exists.
 */
#include "HubFixture.h"

#include "transport/DemoFolder.h"

#include <QDir>
#include <QImage>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using nimbrel::testing::HubFixture;

namespace {
// The file name is the same for all photos made here, whatever their path, so two of them collide
// in the import folder.
PhotoItem localPhoto(const QString& id, const QString& path, const QDateTime& takenAt)
{
    PhotoItem item;
    item.id = id;
    item.fileName = QStringLiteral("IMG.jpg");
    item.takenAt = takenAt;
    item.hasPhoneMtime = true;
    item.localURL = QUrl::fromLocalFile(path);
    return item;
}
// True only if all four bytes were accepted. The file is closed on return, before the hub gets to
// read it.
bool writeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("jpeg") == 4;
}
} // namespace

// An older photo that failed must be offered again even though a newer one arrived.
TEST(PhotoImport, APhotoThatDidNotArriveIsOfferedAgainNextTime)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair();
    const QString older = f.folder.file(QStringLiteral("older.jpg")); // not there yet
    const QString newer = f.folder.file(QStringLiteral("newer.jpg"));
    ASSERT_TRUE(writeFile(newer));
    const QDateTime now = f.clock.now();
    f.apply(device_event::PhotosUpdated {PhotoLibrary {photo_library_status::Ready {},
        {localPhoto(QStringLiteral("new"), newer, now), localPhoto(QStringLiteral("old"), older, now.addDays(-1))}}});

    auto importing = hub.importNewPhotos();
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return importing.isReady(); }, nimbrel::testing::patience));
    // Two photos to import, one arrived and one failed; the missing file does not stop the import
    // or mark it as cancelled.
    EXPECT_EQ(f.state().photoImportProgress.peek(), (PhotoImportProgress {2, 1, 1, QStringLiteral("IMG.jpg"), true, false}));
    EXPECT_EQ(f.state().lastPhotoImportSignal.peek(), (PhotoImportSignal {1, 1, 1, false}));
    const QString folder = *f.state().lastImportFolder.peek();
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("IMG.jpg"))));

    // With the file in place the older photo can arrive. It bears the same name as the one already
    // imported, so it has to get a new one beside it.
    ASSERT_TRUE(writeFile(older));
    auto again = hub.importNewPhotos();
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return again.isReady(); }, nimbrel::testing::patience));
    EXPECT_EQ(f.state().photoImportProgress.peek()->imported, 1) << "only the one that failed";
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("IMG (1).jpg")))) << "nothing is overwritten";

    // Ready without any spinning, because there is nothing to copy. The token went from 1 to 2
    // with the second import and stays there.
    auto nothing = hub.importNewPhotos();
    EXPECT_TRUE(nothing.isReady());
    EXPECT_EQ(f.state().lastPhotoImportSignal.peek()->token, 2) << "nothing new: no import, no signal";
}

TEST(PhotoImport, ACancelledImportStopsBeforeTheNextPhotoAndOffersTheRestAgain)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair();
    const QDateTime now = f.clock.now();
    QList<PhotoItem> items;
    // Taken one second apart, with photo 0 the newest.
    for (int n = 0; n < 3; ++n) {
        const QString path = f.folder.file(QStringLiteral("%1.jpg").arg(n));
        ASSERT_TRUE(writeFile(path));
        items.append(localPhoto(QString::number(n), path, now.addSecs(-n)));
    }
    f.apply(device_event::PhotosUpdated {PhotoLibrary {photo_library_status::Ready {}, items}});

    auto importing = hub.importNewPhotos();
    // The import has begun but copied nothing when this call comes. The result is three photos,
    // none imported and none failed: those left out by a cancel do not count as failures.
    hub.cancelPhotoImport();
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return importing.isReady(); }, nimbrel::testing::patience));
    EXPECT_EQ(f.state().photoImportProgress.peek(), (PhotoImportProgress {3, 0, 0, std::nullopt, true, true}));
    EXPECT_TRUE(f.state().lastPhotoImportSignal.peek()->wasCancelled);
    hub.cancelPhotoImport();
    EXPECT_TRUE(f.state().photoImportCancelled.peek()) << "a finished import is not cancelled again";

    // The earlier cancel must not carry over: a new import starts afresh and takes all three.
    auto again = hub.importNewPhotos();
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return again.isReady(); }, nimbrel::testing::patience));
    EXPECT_EQ(f.state().photoImportProgress.peek()->imported, 3);
    EXPECT_FALSE(f.state().photoImportProgress.peek()->wasCancelled);
}

TEST(PhotoImport, TheDemoPhonesPhotosArriveAsPicturesAndAreNotRemembered)
{
    HubFixture f;
    f.demo = true;
    DemoFolder demoPhotos(f.folder.file(QStringLiteral("cache")));
    // Like demo, this must be set before make(). With demo on, pair() also skips its wait for the
    // known senders.
    f.demoPhotos = &demoPhotos;
    ConnectionService& hub = f.make();
    f.pair();
    PhotoLibrary library = PhotoLibrary::demoLibrary(f.clock);
    library.items = library.items.mid(0, 2);
    f.apply(device_event::PhotosUpdated {library});

    auto importing = hub.importNewPhotos();
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return importing.isReady(); }, nimbrel::testing::patience));
    EXPECT_EQ(f.state().photoImportProgress.peek()->imported, 2);
    const QDir folder(*f.state().lastImportFolder.peek());
    for (const PhotoItem& item : library.items) {
        // A file that cannot be decoded gives a null image of size 0 x 0, so the size check also
        // shows that a real picture was written.
        QImage picture(folder.filePath(item.fileName));
        EXPECT_EQ(picture.size(), QSize(1600, 1200)) << item.fileName.toStdString();
    }
    // "data" is the folder that make() gives the hub for its own files, so a mark written to disk
    // would show up there.
    EXPECT_FALSE(QDir(f.folder.file(QStringLiteral("data"))).exists(QStringLiteral("PhotoImportMarks")))
        << "the demo's mark stays in memory";
    const auto file = nimbrel::testing::finish(hub.demoPhotoFile(*library.items[0].demoAssetName, library.items[0].id));
    // Both levels are checked before use: that the call gave an answer, and that the answer holds
    // a file.
    ASSERT_TRUE(file && *file);
    EXPECT_EQ(QFileInfo((*file)->toLocalFile()).absolutePath(), *demoPhotos.path()) << "in the demo's private folder";
}
