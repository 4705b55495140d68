/*
 * Drives the composed program on the demo phone, first through the hub and then through its main
 * window. The first test asks the hub for photos, files, a message's clip and media commands, and
 * reads the results from the hub's observable state. The second shows the sections and previews in
 * four looks and saves pictures of them. Both have to pair and then wait for the photo and file
 * lists, since nothing can be asked of the phone before they have arrived. Answers come through
 * the event loop, so each request is followed by a wait on the state it changes.
 */
#include "DemoProgram.h"

#include "base/Files.h"
#include "ui/common/PreviewWindow.h"
#include "ui/files/FileRow.h"
#include "ui/files/PhotosPane.h"
#include "ui/kit/ImageCache.h"
#include "ui/messages/AttachmentBubble.h"
#include "ui/messages/ConversationRow.h"
#include "ui/messages/MessageBubble.h"
#include "ui/kit/Theme.h"
#include "ui/main-window/MainWindow.h"
#include "ui/main-window/RootView.h"
#include "ui/main-window/WindowChecks.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using nimbrel::testing::finish;
using nimbrel::testing::spinUntil;

namespace nimbrel {
namespace {

// Seconds with the milliseconds kept as a fraction, the form in which a player's position is asked
// for: 1500 ms gives 1.5.
double secondsOf(const QDateTime& time)
{
    return double(time.toMSecsSinceEpoch()) / 1000.0;
}

// What the Photos, Files, Messages and Media sections ask of the hub, asked
// of the program as it is put together on the demo phone: every answer is a
// phone's.
TEST(DemoPhoneSections, PhotosFilesPartsAndMediaWorkAsOnAPhone)
{
    nimbrel::testing::DemoProgram demo;
    ASSERT_TRUE(demo.bus.busRunning());
    ASSERT_TRUE(demo.start());
    ASSERT_TRUE(demo.pairDemoPhone());
    ConnectionService& hub = demo.app->hub();
    const HubState& state = hub.state();
    ASSERT_TRUE(
        spinUntil([&] { return state.photos.peek().items.size() == 15 && !state.files.peek().isEmpty(); }, nimbrel::testing::patience));

    // Photos: a preview's file, a fetched one, and an import of them all.
    const PhotoItem first = state.photos.peek().items.first();
    const auto made = finish(hub.demoPhotoFile(*first.demoAssetName, first.id));
    ASSERT_TRUE(made && *made);
    // Decoding the file shows more than that it exists: an unreadable picture would give a null
    // image.
    EXPECT_FALSE(QImage((*made)->toLocalFile(), "JPEG").isNull());
    const auto fetched = finish(hub.materializePhotoFile(first));
    ASSERT_TRUE(fetched);
    // Stops the test here if the result holds something other than a file's address, as std::get
    // would throw below.
    ASSERT_TRUE(std::holds_alternative<QUrl>(*fetched));
    EXPECT_TRUE(QFileInfo(std::get<QUrl>(*fetched).toLocalFile()).isFile());
    hub.importNewPhotos();
    ASSERT_TRUE(spinUntil([&] { return state.lastPhotoImportSignal.peek().has_value(); }, nimbrel::testing::patience));
    // The import covers the whole list, so its count has to equal the 15 photos waited for above.
    EXPECT_EQ(state.lastPhotoImportSignal.peek()->imported, 15);
    EXPECT_EQ(state.lastPhotoImportSignal.peek()->failed, 0);

    // Files: the received rows are files on disk, and a file sent is listed.
    qsizetype onDisk = 0;
    // Adds 1 for each row that has a local file of exactly the size listed. A missing file has
    // size 0 and so doesn't count for a row that lists more than that.
    for (const FileTransfer& row : state.files.peek())
        onDisk += row.localURL && QFileInfo(row.localURL->toLocalFile()).size() == row.byteSize;
    EXPECT_EQ(onDisk, 3);
    const QString notes = demo.folder.file(u"notes.txt"_s);
    ASSERT_TRUE(files::writeAtomically(notes, "notes"));
    hub.sendFiles({QUrl::fromLocalFile(notes)});
    // The sent file is looked for at the front of the list, ahead of the rows already there.
    ASSERT_TRUE(spinUntil([&] { return state.files.peek().first().fileName == u"notes.txt"; }, nimbrel::testing::patience));
    EXPECT_EQ(state.files.peek().first().direction, TransferDirection::toPhone);

    // Messages: the trip's clip comes whole into the open conversation.
    hub.openConversation(u"m-trip"_s);
    ASSERT_TRUE(spinUntil([&] { return !state.openConversation.peek().isEmpty(); }, nimbrel::testing::patience));
    // With no attachment, value(0) gives an empty one instead of failing, and the check of its two
    // ids on the next line catches that.
    const MessageAttachment clip = state.openConversation.peek().last().attachments.value(0);
    ASSERT_TRUE(clip.partId && clip.uniqueIdentifier);
    hub.requestAttachment(u"m-trip"_s, *clip.partId, *clip.uniqueIdentifier, clip.mime);
    // Reads the state anew at each poll. The clip above is a copy and would never show the arrived
    // file.
    const auto clipArrived = [&] { return state.openConversation.peek().last().attachments.value(0).localURL.has_value(); };
    ASSERT_TRUE(spinUntil(clipArrived, nimbrel::testing::patience));

    // Media: the position runs on while playing and stands once paused.
    const auto player = [&] { return *state.media.peek().player(state.media.peek().currentPlayerName); };
    ASSERT_TRUE(player().isPlaying);
    const double now = secondsOf(demo.clock.now());
    // The time goes in as seconds and the position comes out in milliseconds, so ten seconds of
    // playing are 10,000.
    EXPECT_EQ(player().position(now + 10) - player().position(now), 10'000);
    hub.phone().command(device_command::MediaControl {player().name, media_action::Pause {}});
    ASSERT_TRUE(spinUntil([&] { return !player().isPlaying; }, nimbrel::testing::patience));
    EXPECT_GE(player().positionMs, 64'000) << "held where it had come to, a second or more after the pairing";
    // A paused player ignores the clock: asked 100 seconds later, it still gives the stored
    // position.
    EXPECT_EQ(player().position(now + 100), player().positionMs);
}

// The demo's Files, Photos and Media, a file's and a photo's preview, and the
// trip's clip opened from its bubble, in the program as it is put together, in light and dark, at the window's first
// size and a large one: pictures a person can look at, with no text cut.
TEST(DemoPhoneSections, Screenshots)
{
    nimbrel::testing::DemoProgram demo;
    ASSERT_TRUE(demo.bus.busRunning());
    ASSERT_TRUE(demo.start());
    ASSERT_TRUE(demo.pairDemoPhone());
    const HubState& state = demo.app->hub().state();
    ASSERT_TRUE(
        spinUntil([&] { return state.photos.peek().items.size() == 15 && !state.files.peek().isEmpty(); }, nimbrel::testing::patience));
    MainWindow& window = demo.app->shell().mainWindow();
    window.show();
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
    QDir().mkpath(folder);
    // Handling events can start image decodes, and a finished decode needs events again before it
    // is painted. Four rounds let such chains run out, and the last call handles what the final
    // wait left.
    const auto settle = [&] {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            window.images().waitForDecodes();
        }
        QCoreApplication::processEvents();
    };
    // Settles before the picture is taken, so images still being decoded don't come out blank, and
    // checks the same widget's controls afterwards.
    const auto shoot = [&](QWidget& shown, const QString& name) {
        settle();
        EXPECT_TRUE(shown.grab().save(folder + u'/' + name + u".png"_s));
        nimbrel::testing::expectOnlyKitControls(shown);
    };
    // The preview window is shared by all callers, so being visible and loaded is not enough: it
    // must also show the file asked for, not an earlier one.
    const auto previewOf = [](const QUrl& file) {
        return QTest::qWaitFor([&] {
            const PreviewWindow* preview = PreviewWindow::existing();
            return preview && preview->isVisible() && preview->isLoaded() && preview->shownFile() == file;
        });
    };
    // Two sizes in light and dark make four looks. Each saves three sections and two previews,
    // which gives 20 pictures, and the clip at the end adds two.
    for (const QSize size : {QSize(658, 460), QSize(1280, 860)}) {
        for (const bool dark : {false, true}) {
            // Gives names such as "demo-files-658x460-light.png", so no look overwrites another's
            // pictures.
            const QString look = u"-%1x%2-"_s.arg(size.width()).arg(size.height()) + (dark ? u"dark"_s : u"light"_s);
            window.theme().forceScheme(dark);
            window.resize(size);
            for (const auto& [section, name] : {std::pair(AppSection::files, u"files"_s),
                                                std::pair(AppSection::photos, u"photos"_s),
                                                std::pair(AppSection::media, u"media"_s)}) {
                window.showSection(section);
                shoot(window, u"demo-"_s + name + look);
                nimbrel::testing::expectWholeTexts(*window.rootView()->pane(), qPrintable(name + look));
            }

            window.showSection(AppSection::files);
            settle();
            // Looked up again in each look. The loop doesn't stop at a match, so the last video
            // row is kept, and a list without one leaves the null that is asserted below.
            FileRow* clip = nullptr;
            for (FileRow* row : window.rootView()->pane()->findChildren<FileRow*>())
                clip = row->transfer().kind == FileKind::video ? row : clip;
            ASSERT_TRUE(clip && clip->transfer().localURL);
            // The row is given the keyboard focus first, as if reached with Tab, and Space then
            // opens its preview.
            clip->setFocus(Qt::TabFocusReason);
            QTest::keyClick(clip, Qt::Key_Space);
            ASSERT_TRUE(previewOf(*clip->transfer().localURL));
            shoot(*PreviewWindow::existing(), u"demo-file-preview"_s + look);
            PreviewWindow::existing()->end();

            window.showSection(AppSection::photos);
            settle();
            auto* photos = qobject_cast<PhotosPane*>(window.rootView()->pane());
            ASSERT_TRUE(photos);
            photos->openPhoto(state.photos.peek().items.first().id);
            // Two waits, in this order: the pane first has to publish the photo's file, which is
            // then read to know what the preview should be showing.
            ASSERT_TRUE(QTest::qWaitFor([&] { return photos->quickLookUrl().peek().has_value(); }));
            ASSERT_TRUE(previewOf(*photos->quickLookUrl().peek()));
            shoot(*PreviewWindow::existing(), u"demo-photo-preview"_s + look);
            PreviewWindow::existing()->end();
        }
    }

    // A click on the trip's clip, in the last look, fetches it whole and opens it.
    window.showSection(AppSection::messages);
    settle();
    ConversationRow* noor = nullptr;
    for (ConversationRow* row : window.rootView()->pane()->findChildren<ConversationRow*>())
        noor = row->shown().contact.name == u"Noor Haddad" ? row : noor;
    ASSERT_TRUE(noor);
    QTest::mouseClick(noor, Qt::LeftButton, {}, noor->rect().center());
    AttachmentBubble* film = nullptr;
    // The bubbles appear some time after the click, so each poll settles and searches afresh.
    // Hidden parts are passed over, because a click needs a part that is on screen.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        settle();
        for (MessageBubble* bubble : window.rootView()->pane()->findChildren<MessageBubble*>()) {
            for (AttachmentBubble* part : bubble->parts())
                film = part->kindLabel() == u"Video" && part->isVisible() ? part : film;
        }
        return film != nullptr;
    }));
    QTest::mouseClick(film, Qt::LeftButton, {}, film->rect().center());
    // The clip has to be fetched before it can load, so this waits up to ten seconds. The file's
    // address isn't known beforehand, which is why the kind is checked instead.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const PreviewWindow* preview = PreviewWindow::existing();
        return preview && preview->isVisible() && preview->isLoaded()
            && preview->shownKind() == PreviewContent::Kind::video;
    }, 10000));
    // The size and scheme in these two names are written out and hold because the loops above end
    // with 1280x860 in dark. Changing their order means changing the names.
    shoot(window, u"demo-trip-1280x860-dark"_s);
    shoot(*PreviewWindow::existing(), u"demo-trip-clip-1280x860-dark"_s);
    PreviewWindow::existing()->end();
}

} // namespace
} // namespace nimbrel
