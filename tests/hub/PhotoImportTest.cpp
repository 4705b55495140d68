#include "HubFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using nimbrel::testing::HubFixture;

namespace {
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
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return importing.isReady(); }, 10s));
    EXPECT_EQ(f.state().photoImportProgress.peek(), (PhotoImportProgress {2, 1, 1, QStringLiteral("IMG.jpg"), true, false}));
    EXPECT_EQ(f.state().lastPhotoImportSignal.peek(), (PhotoImportSignal {1, 1, 1, false}));
    const QString folder = *f.state().lastImportFolder.peek();
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("IMG.jpg"))));

    ASSERT_TRUE(writeFile(older));
    auto again = hub.importNewPhotos();
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return again.isReady(); }, 10s));
    EXPECT_EQ(f.state().photoImportProgress.peek()->imported, 1) << "only the one that failed";
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("IMG (1).jpg")))) << "nothing is overwritten";

    auto nothing = hub.importNewPhotos();
    EXPECT_TRUE(nothing.isReady());
    EXPECT_EQ(f.state().lastPhotoImportSignal.peek()->token, 2) << "nothing new: no import, no signal";
}
