/*
 * Tests the photo section: photos grouped by day, opened, saved, imported and dragged out, with
 * thumbnails asked for as cells come into sight. Apart from the test that makes drag files
 * directly, each opens the window, delivers a library and then selects the section, all through
 * one helper. The tests play the phone's answers as device events and check the commands sent and
 * what the cells, banner and preview show. A photo that is not here must be fetched first, and an
 * open and a drag send the same fetch, so what happens when the file comes depends on which of the
 * two still waits.
 */
#include "FilesFixture.h"
#include "support/DrawnTexts.h"

#include "model/PhotoDayGroup.h"
#include "protocol/IncomingFileShare.h"
#include "transport/DemoFolder.h"
#include "ui/files/PhotoDragFile.h"
#include "ui/files/PhotoThumbnail.h"
#include "ui/files/PhotosPane.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/KeyedList.h"
#include "support/JunkPictures.h"

#include <QDir>
#include <QScrollBar>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::FilesFixture;
using nimbrel::testing::TempFolder;

namespace {

// The window on Photos, the demo phone's photos written where the demo writes them.
struct PhotosFixture : FilesFixture {
    // Members are built after the base, so the base's temporary folder exists by now; it also
    // outlives this one.
    DemoFolder demoFolder {folder.file(u"cache"_s)};

    PhotosFixture() { demoPhotos = &demoFolder; }

    void openPhotos(const PhotoLibrary& library, bool dark = false)
    {
        openOn(AppSection::files, dark); // paired first, so that the section's first picture has the library
        apply(device_event::PhotosUpdated {library});
        state().select(AppSection::photos);
        settle();
    }
    PhotosPane& photosPane() const { return *qobject_cast<PhotosPane*>(&pane()); }
    QStringList dayLabels() const
    {
        // A day's key starts with "day:" and has its label after the first newline, so a key
        // ending in a newline and Today gives Today. Other keys of the grid are passed over.
        QStringList labels;
        for (const QString& key : photosPane().grid()->keys()) {
            if (key.startsWith(u"day:"_s))
                labels.append(key.section(u'\n', 1));
        }
        return labels;
    }
};

// n gives both the id and the name: photo(2) is sftp-2 and IMG_2.jpg. Without a time given, the
// photo is taken at the real present, not at the fixture's clock. No file is attached, so opening
// it means fetching it.
PhotoItem photo(int n, qint64 bytes = 1000, QDateTime takenAt = QDateTime::currentDateTimeUtc())
{
    PhotoItem item;
    item.id = u"sftp-%1"_s.arg(n);
    item.fileName = u"IMG_%1.jpg"_s.arg(n);
    item.takenAt = takenAt;
    item.byteSize = bytes;
    return item;
}

PhotoLibrary ready(QList<PhotoItem> items)
{
    return PhotoLibrary {photo_library_status::Ready {}, std::move(items)};
}

} // namespace

TEST(PhotosPane, TheDemoPhotosShowByDayAndOpenAndSaveThroughTheirCopies)
{
    PhotosFixture f;
    const PhotoLibrary& demo = PhotoLibrary::demoLibrary(f.clock);
    f.openPhotos(demo);
    // The expected labels come from the grouping itself: the test checks that the grid shows the
    // groups in their order, not how days are told apart.
    const QList<PhotoDayGroup> groups = PhotoDayGroup::groups(demo.items, f.clock.now(), DayCalendar::current());
    QStringList expected;
    for (const PhotoDayGroup& group : groups)
        expected.append(group.label);
    EXPECT_EQ(f.dayLabels(), expected);
    EXPECT_TRUE(f.dayLabels().contains(u"Today"_s));
    EXPECT_TRUE(f.shows(u"TODAY"_s)) << "the day's label in capitals";

    const PhotoItem first = groups.first().items.first();
    PhotoThumbnail* cell = f.photosPane().cell(first.id);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cell->showsPicture(); })) << "the demo's tile";
    EXPECT_TRUE(f.transport.sentCommands.isEmpty()) << "no thumbnail asked for a demo photo";

    // Space opens the demo's JPEG copy in the preview.
    cell->setFocus(Qt::TabFocusReason);
    f.key(cell, Qt::Key_Space);
    ASSERT_TRUE(f.waitForPreview());
    EXPECT_EQ(f.preview()->shownKind(), PreviewContent::Kind::image);
    EXPECT_TRUE(f.preview()->shownFile().toLocalFile().startsWith(f.folder.file(u"cache"_s)));
    f.preview()->end();

    // Ctrl+S saves that copy under the photo's safe name.
    TempFolder saved;
    f.saveAnswer = QUrl::fromLocalFile(saved.file(u"kept.jpg"_s));
    f.key(cell, Qt::Key_S, Qt::ControlModifier);
    // Waits for content, not just for the name. Each poll makes a new QFileInfo, as one object may
    // keep the size it read first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(saved.file(u"kept.jpg"_s)).size() > 0; }));
    EXPECT_EQ(f.suggestedNames, QList {IncomingFileShare::safeFileName(first.fileName)});
}

TEST(PhotosPane, ImportsAskFirstPastFiftyItemsOrOneGibibyte)
{
    struct Case {
        int count;
        qint64 totalBytes;
        bool asks;
    };
    // Both limits are tried from either side: 50 items of exactly 2^30 bytes go ahead, a 51st item
    // asks though the total is 51 bytes, and one byte over 2^30 asks with 50. One item of 3 GiB
    // shows that size alone is enough.
    const Case cases[] = {{50, 1ll << 30, false}, {51, 51, true}, {50, (1ll << 30) + 1, true}, {1, 3ll << 30, true}};
    for (const Case& c : cases) {
        PhotosFixture f;
        QList<PhotoItem> items;
        // The first items take one byte more until the remainder is used up, so the sizes add up
        // exactly: 2^30 over 50 items is 21474836 each, and 24 of them get the extra byte.
        for (int n = 0; n < c.count; ++n)
            items.append(photo(n, c.totalBytes / c.count + (n < c.totalBytes % c.count ? 1 : 0)));
        f.openPhotos(ready(items));
        // The header's count is worked out on the worker, and comes.
        const auto counted = [&f, &c] {
            auto* button = f.named<BorderedButton>(u"Import new photos"_s);
            return button && button->face().title == QLocale().toString(c.count);
        };
        EXPECT_TRUE(QTest::qWaitFor(counted)) << c.count;
        f.photosPane().startImport();
        f.settle();
        // Looked up without waiting: alert() would use up its whole timeout in the case that asks
        // nothing.
        const bool asked = !f.window->findChildren<AlertCard*>().isEmpty();
        EXPECT_EQ(asked, c.asks) << c.count << " items of " << c.totalBytes << " bytes";
        EXPECT_EQ(f.hubState().photoImportProgress.peek().has_value(), !c.asks) << "an import started at once";
        if (c.count == 1) {
            AlertCard* card = f.alert();
            // 3 times 2^30 is 3221225472 bytes, so 3.2 GB in steps of a thousand; in steps of 1024
            // it would read 3.0.
            EXPECT_EQ(f.alertTitle(card), u"Import 1 items (3.2 GB) to your computer?"_s) << "decimal sizes";
            EXPECT_TRUE(card->defaultButton() && card->defaultButton()->accessibleName() == u"Import 1 Item"_s);
        }
    }
}

TEST(PhotosPane, TheBannerStopsARunningImportAndShowsTheFolderOfAFinishedOne)
{
    PhotosFixture f;
    f.openPhotos(ready({photo(1), photo(2)}));
    f.hubState().photoImportProgress.set(PhotoImportProgress {.total = 2, .imported = 1, .currentFileName = u"IMG_2.jpg"_s});
    f.settle();
    // One is done, so the one under way is the second: the number shown is one more than those
    // imported.
    EXPECT_TRUE(f.shows(u"Importing IMG_2.jpg (2 of 2)…"_s));
    // A long name is cut in its middle: how far the import has come stays in sight.
    f.window->resize(658, 460);
    const QString longName = u"IMG_20260704_183512_on_the_harbour_wall_with_everyone_at_sunset.HEIC"_s;
    f.hubState().photoImportProgress.set(PhotoImportProgress {.total = 2, .imported = 1, .currentFileName = longName});
    f.settle();
    const QString status = u"Importing "_s + longName + u" (2 of 2)…"_s;
    // The label is looked for by the full status, which stays its text even when the drawing is
    // cut.
    TextLabel* line = nullptr;
    for (TextLabel* shown : f.pane().findChildren<TextLabel*>())
        line = shown->text() == status ? shown : line;
    ASSERT_TRUE(line);
    const QString drawn = nimbrel::testing::textsDrawn(*line).join(QString());
    EXPECT_TRUE(drawn.startsWith(u"Importing IMG_")) << qPrintable(drawn);
    EXPECT_TRUE(drawn.endsWith(u"(2 of 2)…")) << qPrintable(drawn);
    // An uncut line would pass the two checks above as well.
    EXPECT_LT(drawn.size(), status.size()) << "cut to the banner's width";
    f.screenshot(u"photos-import-long-name-light"_s, status);
    TextButton* stop = f.named<TextButton>(u"Stop"_s);
    ASSERT_TRUE(stop);
    f.click(stop);
    EXPECT_TRUE(f.hubState().photoImportCancelled.peek());

    const QString folder = f.folder.file(u"data/Downloads/Nimbrel Photos"_s);
    f.hubState().lastImportFolder.set(folder);
    f.hubState().photoImportProgress.set(PhotoImportProgress {.total = 2, .imported = 2, .isFinished = true});
    f.settle();
    EXPECT_TRUE(f.shows(u"Imported 2 items"_s));
    TextButton* reveal = f.named<TextButton>(u"Show in the file manager"_s);
    ASSERT_TRUE(reveal);
    f.click(reveal);
    EXPECT_EQ(f.shell.revealed, QList<QList<QUrl>> {{QUrl::fromLocalFile(folder)}});
}

TEST(PhotosPane, APhotoNotHereIsFetchedThenOpensByItself)
{
    PhotosFixture f;
    PhotoItem item = photo(1);
    f.openPhotos(ready({item, photo(2)}));
    f.photosPane().openPhoto(item.id);
    f.settle();
    EXPECT_TRUE(f.transport.sentCommands.contains(DeviceCommand(device_command::FetchRemoteFile {item.id})));
    EXPECT_EQ(f.photosPane().cell(item.id)->tooltipText(), u"Loading…"_s);

    // A failed fetch says so; a click asks again.
    f.apply(device_event::PhotoFileFailed {item.id});
    f.settle();
    EXPECT_EQ(f.photosPane().cell(item.id)->tooltipText(), u"Couldn’t load - click to retry"_s);
    // Emptied because the first fetch was the same command and would satisfy the check after the
    // click.
    f.transport.sentCommands.clear();
    f.click(f.photosPane().cell(item.id));
    EXPECT_TRUE(f.transport.sentCommands.contains(DeviceCommand(device_command::FetchRemoteFile {item.id})));

    // It arrives: the preview opens without another click.
    const FileTransfer file = f.received(u"IMG_1.jpg"_s, "not really a jpeg");
    // Bytes that are no picture will do: the preview has to open on this file and finish loading,
    // not show an image.
    f.apply(device_event::PhotoFileReady {item.id, *file.localURL});
    ASSERT_TRUE(f.waitForPreview());
    EXPECT_EQ(f.preview()->shownFile(), *file.localURL);
    f.preview()->end();

    // Cleared from the disk since: the next open fetches it again, not a loop of "tap again".
    ASSERT_TRUE(QFile::remove(file.localURL->toLocalFile()));
    f.transport.sentCommands.clear();
    f.photosPane().openPhoto(item.id);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return f.transport.sentCommands.contains(DeviceCommand(device_command::FetchRemoteFile {item.id}));
    }));
}

TEST(PhotosPane, ThumbnailsAreAskedForTheCellsInSightFirst)
{
    PhotosFixture f;
    QList<PhotoItem> items;
    const QDateTime start = f.clock.now();
    // One photo a minute back from now: a higher n is an older photo, and the last, 2999 minutes
    // back, belongs at the very end of the grid.
    for (int n = 0; n < 3000; ++n)
        items.append(photo(n, 1000, start.addSecs(-60 * n)));
    f.openPhotos(ready(items));
    const auto asked = [&f] {
        QStringList ids;
        for (const DeviceCommand& command : f.transport.sentCommands) {
            if (const auto* fetch = std::get_if<device_command::FetchRemoteThumbnail>(&command))
                ids.append(fetch->photoId);
        }
        return ids;
    };
    // Made: in sight, or just beyond its edge.
    const auto inSight = [&f](const QString& id) { return f.photosPane().cell(id) != nullptr; };
    const QStringList first = asked();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_LT(first.size(), 100) << "not the whole library";
    for (int n = 100; n < 3000; ++n)
        EXPECT_FALSE(first.contains(items[n].id)) << "out of sight: " << n;

    // Scrolled to the end at once: what is asked next is what is in sight there, none of what was passed.
    KeyedList* grid = f.photosPane().grid();
    f.transport.sentCommands.clear();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    f.settle();
    const QStringList next = asked();
    ASSERT_FALSE(next.isEmpty());
    EXPECT_LT(next.size(), 100);
    for (const QString& id : next)
        EXPECT_TRUE(inSight(id)) << id.toStdString() << " is in sight";
    EXPECT_TRUE(next.contains(items.last().id)) << "the oldest photo, at the end";
    // The 200 left out at either end make room for cells near the two places that were shown, so
    // only photos well between them are ruled out.
    for (int n = 200; n < 2800; ++n)
        EXPECT_FALSE(next.contains(items[n].id)) << "passed by: " << n;
}

TEST(PhotosPane, ADraggedPhotoIsAFileOfItsSafeNameInAPrivateFolder)
{
    TempFolder cache;
    TempFolder phone;
    const QString source = phone.file(u"IMG_9.jpg"_s);
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("the phone's bytes") == 17);
    file.close();
    // A step to the parent, a folder inside the name, control characters, and a name of 304
    // characters, longer than the 255 bytes Linux file systems commonly allow.
    const QString names[] = {u"../x.jpg"_s, u"a/b.JPG"_s, u"\x01\x02photo.jpg"_s, QString(300, u'n') + u".jpg"_s};
    QSet<QString> folders;
    for (const QString& name : names) {
        const std::optional<QString> dragged = makePhotoDragFile(source, name, cache.file(QString()));
        ASSERT_TRUE(dragged) << name.toStdString();
        const QFileInfo info(*dragged);
        EXPECT_EQ(info.fileName(), IncomingFileShare::safeFileName(name));
        EXPECT_TRUE(info.absolutePath().startsWith(cache.file(u"drags"_s)));
        struct stat mode {};
        ASSERT_EQ(::stat(QFile::encodeName(info.absolutePath()).constData(), &mode), 0);
        // The mask keeps the permission bits and drops the file type; 0700 lets the owner in and
        // no group or others.
        EXPECT_EQ(mode.st_mode & 0777, 0700u);
        // A set holds equal paths once, so four names need four different folders.
        folders.insert(info.absolutePath());
        QFile copy(*dragged);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), "the phone's bytes");
    }
    EXPECT_EQ(folders.size(), 4) << "a fresh folder for every drag";
}

TEST(PhotosPane, Screenshots)
{
    for (const bool dark : {false, true}) {
        PhotosFixture f;
        const QString scheme = dark ? u"-dark"_s : u"-light"_s;
        f.openPhotos(PhotoLibrary::demoLibrary(f.clock), dark);
        f.window->resize(760, 900); // the whole demo library, without a scroll bar
        // Decoding first, then a wait until no cell lacks its picture. The outcome is not checked:
        // after a timeout the screenshot is taken as things stand.
        f.decodeAll();
        (void)QTest::qWaitFor([&] {
            for (PhotoThumbnail* cell : f.pane().findChildren<PhotoThumbnail*>()) {
                if (!cell->showsPicture())
                    return false;
            }
            return true;
        });
        f.screenshot(u"photos-grid"_s + scheme);
        // From here on the same window is taken through one state after another, each set on top
        // of the last.
        f.hubState().photoImportProgress.set(PhotoImportProgress {.total = 15, .imported = 6, .currentFileName = u"IMG_0412.jpg"_s});
        f.screenshot(u"photos-importing"_s + scheme);
        // 12 imported and 3 failed make up the 15.
        f.hubState().photoImportProgress.set(PhotoImportProgress {.total = 15, .imported = 12, .failed = 3, .isFinished = true});
        f.screenshot(u"photos-import-failed"_s + scheme);
        f.apply(device_event::PhotosUpdated {PhotoLibrary {photo_library_status::Loading {}, {}}});
        f.screenshot(u"photos-loading"_s + scheme);
        f.apply(device_event::PhotosUpdated {PhotoLibrary {photo_library_status::Unavailable {u"Turn on file sharing in KDE Connect on your phone."_s}, {}}});
        f.screenshot(u"photos-unavailable"_s + scheme);
        // Three cells in three states: the first is left waiting for its file, the second is a
        // video that was not opened, the third has failed.
        QList<PhotoItem> fetching = {photo(1), photo(2), photo(3)};
        fetching[1].isVideo = true;
        f.apply(device_event::PhotosUpdated {ready(fetching)});
        f.photosPane().openPhoto(u"sftp-1"_s);
        f.photosPane().openPhoto(u"sftp-3"_s);
        f.apply(device_event::PhotoFileFailed {u"sftp-3"_s});
        f.screenshot(u"photos-fetching"_s + scheme);
    }
}

TEST(PhotosPane, APressThatDragsAsksForTheFileAndIsNoClick)
{
    PhotosFixture f;
    PhotoItem item = photo(1);
    f.openPhotos(ready({item, photo(2)}));
    PhotoThumbnail* cell = f.photosPane().cell(item.id);
    ASSERT_TRUE(cell);
    const QPoint middle = cell->rect().center();

    // Ten points or less is still a click: it opens, which asks for the file.
    QTest::mousePress(cell, Qt::LeftButton, {}, middle);
    // 6 across and 8 down is exactly 10 in a straight line, though 14 when the two are added. The
    // event is built by hand to carry the left button as held; the button that caused it is none,
    // as Qt has it for moves.
    QMouseEvent near(QEvent::MouseMove, QPointF(middle + QPoint(6, 8)), cell->mapToGlobal(QPointF(middle + QPoint(6, 8))),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(cell, &near);
    QTest::mouseRelease(cell, Qt::LeftButton, {}, middle + QPoint(6, 8));
    f.settle();
    EXPECT_FALSE(cell->awaitsDragFile());
    EXPECT_TRUE(f.transport.sentCommands.contains(DeviceCommand(device_command::FetchRemoteFile {item.id})));

    // Past ten points it is a drag: the file is asked for, and the release opens nothing.
    PhotoThumbnail* other = f.photosPane().cell(u"sftp-2"_s);
    ASSERT_TRUE(other);
    f.transport.sentCommands.clear();
    QTest::mousePress(other, Qt::LeftButton, {}, middle);
    // 8 and 8 is about 11.3 in a straight line, just past the limit.
    QMouseEvent far(QEvent::MouseMove, QPointF(middle + QPoint(8, 8)), other->mapToGlobal(QPointF(middle + QPoint(8, 8))),
                    Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(other, &far);
    f.settle();
    EXPECT_TRUE(other->awaitsDragFile());
    EXPECT_TRUE(f.transport.sentCommands.contains(DeviceCommand(device_command::FetchRemoteFile {u"sftp-2"_s})));
    EXPECT_EQ(other->tooltipText(), u"Loading…"_s);
    QTest::mouseRelease(other, Qt::LeftButton, {}, middle + QPoint(8, 8));
    f.settle();
    EXPECT_FALSE(other->awaitsDragFile()) << "released before the file came: no drag begins";
    // The file comes only after the release, when neither a drag nor an open is waiting for it.
    const FileTransfer file = f.received(u"IMG_2.jpg"_s, "bytes");
    f.apply(device_event::PhotoFileReady {u"sftp-2"_s, *file.localURL});
    f.settle();
    EXPECT_FALSE(f.preview() && f.preview()->isVisible()) << "a drag that was let go is no open";
}

TEST(PhotosPane, JunkThumbnailsShowThePlaceholder)
{
    PhotosFixture f;
    // The first claims a size far beyond its bytes, the second has a picture's name and no picture
    // in it.
    const std::pair<QString, QByteArray> junk[] = {{u"huge.png"_s, nimbrel::testing::pngClaiming(60000)},
                                                   {u"noise.jpg"_s, QByteArray(5000, '\x7f')}};
    QList<PhotoItem> items;
    for (int n = 0; n < 2; ++n) {
        const FileTransfer thumb = f.received(junk[n].first, junk[n].second);
        PhotoItem item = photo(n);
        item.thumbnailURL = thumb.localURL;
        items.append(item);
    }
    f.openPhotos(ready(items));
    // Decoding has to be over first, or a missing picture would only mean that it had not come
    // yet.
    f.decodeAll();
    for (const PhotoItem& item : items) {
        ASSERT_TRUE(f.photosPane().cell(item.id));
        EXPECT_FALSE(f.photosPane().cell(item.id)->showsPicture()) << item.id.toStdString();
    }
    EXPECT_LT(f.images().cachedBytes(), 1 << 20) << "nothing of the claimed size was made";
}
