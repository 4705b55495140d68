/*
 * Checks the file preview from the bytes on disk to the finished window. PreviewContent decides
 * what a file is and loads it within limits; a QuickLookPresenter watches one host's observable
 * address and shows that file in a preview window shared by the hosts. When a preview ends, the
 * host's address is emptied, which is how the host learns of it. The tests set addresses, wait
 * until that very file is loaded, and then look at focus, contents, opened files and grabbed
 * pictures.
 */
#include "ui/common/PreviewBodies.h"
#include "ui/common/PreviewContent.h"
#include "ui/common/PreviewMedia.h"
#include "ui/common/PreviewWindow.h"
#include "ui/common/QuickLookPresenter.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/TextLabel.h"
#include "ui/main-window/WindowChecks.h"
#include "support/JunkPictures.h"
#include "support/RecordingShell.h"
#include "support/TempFolder.h"
#include "support/WrittenFile.h"
#include "support/TestVideo.h"
#include "support/ThemeFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using Kind = PreviewContent::Kind;
using nimbrel::testing::writeFile;

namespace {

// The top left quarter is yellow and the rest is the given colour, so the picture has a visible
// orientation: at 400 by 200, the yellow part is 200 by 100.
QByteArray png(QSize size, QColor colour = Qt::darkCyan)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(0, 0), size / 2), Qt::yellow);
    // The painter has to let go of the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A second of silence as a WAV file: 8 kHz, 16-bit, mono.
QByteArray wav()
{
    // Writes the lowest byte first, as WAV requires: 8000 is 0x1F40 and comes out in two bytes as
    // 40 1F.
    const auto le = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xff);
        return out;
    };
    // 8000 samples of two bytes each make one second.
    const QByteArray samples(16000, '\0');
    // The RIFF size counts everything after its own field: 36 bytes of header and 16000 of
    // samples, 16036 in all. The format fields are PCM, one channel, 8000 samples and 16000 bytes
    // a second, two bytes a sample, 16 bits.
    return "RIFF" + le(quint32(36 + samples.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4)
        + le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(quint32(samples.size()), 4) + samples;
}

// Two hosts in one window, each with its own state and presenter, and a field that can take focus.
struct Hosts {
    nimbrel::testing::ThemeFixture look;
    nimbrel::testing::RecordingShell shell;
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    // Setting an address asks for a preview, and an empty one means this host shows nothing. Each
    // presenter works on its own host's address, so the tests can tell whose preview ended.
    Observable<std::optional<QUrl>> firstUrl;
    Observable<std::optional<QUrl>> secondUrl;
    QuickLookPresenter* firstPresenter = new QuickLookPresenter(look.theme, shell, first, firstUrl);
    QuickLookPresenter* secondPresenter = new QuickLookPresenter(look.theme, shell, second, secondUrl);

    Hosts()
    {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(first);
        column->addWidget(second);
        window.show();
        // The focus checks need an active window. The result of the wait is dropped, so a window
        // that does not become active in time is not reported here.
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }
    // Looked up afresh on each call, and null as long as no preview window exists, which loaded
    // allows for.
    PreviewWindow* preview() const { return PreviewWindow::existing(); }
    bool loaded(const QUrl& file) const
    {
        // The file is compared as well as the loaded flag, because the window may still hold the
        // finished preview of the file before.
        return QTest::qWaitFor([&] { return preview() && preview()->shownFile() == file && preview()->isLoaded(); });
    }
};

} // namespace

TEST(PreviewContent, WhatAFileIsComesFromItsBytesAndStaysWithinBounds)
{
    nimbrel::testing::TempFolder folder;
    const QString video = folder.file(u"clip.mp4"_s);
    nimbrel::testing::writeTestVideo(video, 320, 240);
    // Ten bytes over the limit, so the text must be cut and marked as cut.
    const QByteArray longText(PreviewContent::maxTextBytes + 10, 'a');
    // Lists that make FFmpeg open what they name, under the names of sound and
    // video; behind an empty ID3 tag, which the desktop takes for MP3 sound
    // and FFmpeg skips before it looks for a format.
    const QByteArray tag("ID3\x03\0\0\0\0\0\0", 10);
    // The lists name a real clip that can be played, so a loader that followed them would find
    // something to show. The name is encoded as the file system has it.
    const QByteArray named = QFile::encodeName(video);
    const QByteArray hls = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile://" + named + "\n#EXT-X-ENDLIST\n";
    const QByteArray concat = "file '" + named + "'\n";
    const QByteArray ffconcat = "ffconcat version 1.0\nfile '" + named + "'\n";
    struct Case {
        QString name;
        QByteArray bytes;
        Kind kind;
    };
    // A name alone does not make a kind: a PNG without an extension is still an image, while plain
    // words named as video or picture come out as other, not as text. The PNG claiming a side of
    // 60000 must be turned down although its name and type fit.
    const Case cases[] = {
        {u"wide.png"_s, png({400, 200}), Kind::image},
        {u"noextension"_s, png({10, 10}), Kind::image},
        {u"notes.txt"_s, "plain words\n", Kind::text},
        {u"long.txt"_s, longText, Kind::text},
        {u"x.mp4"_s, "a text file named like a video\n", Kind::other},
        {u"x.jpg"_s, "a text file named like a picture\n", Kind::other},
        {u"huge.png"_s, nimbrel::testing::pngClaiming(60000), Kind::other},
        {u"junk.jpg"_s, QByteArray(2000, '\xff'), Kind::other},
        {u"data.bin"_s, QByteArray("\x00\x01\x02\x03\x04\x05", 6).repeated(100), Kind::other},
        {u"voice.wav"_s, wav(), Kind::audio},
        {u"voice.mp3"_s, tag + hls, Kind::other},
        {u"song.mp3"_s, tag + ffconcat, Kind::other},
        {u"voice.m4a"_s, tag + concat, Kind::other},
        {u"voice.aac"_s, ffconcat, Kind::other},
        {u"clip.mov"_s, hls, Kind::other},
        {u"clip.mkv"_s, tag + ffconcat, Kind::other},
    };
    for (const Case& c : cases) {
        // The same small room is given for every case, while byteSize must still report the whole
        // file.
        const PreviewContent content = PreviewContent::load(writeFile(folder, c.name, c.bytes), {100, 100});
        EXPECT_EQ(content.kind, c.kind) << c.name.toStdString();
        EXPECT_EQ(content.fileName, c.name);
        EXPECT_EQ(content.byteSize, c.bytes.size());
    }
    const PreviewContent wide = PreviewContent::load(folder.file(u"wide.png"_s), {100, 100});
    // 400 by 200 has to shrink to a quarter to fit a width of 100, which gives a height of 50.
    EXPECT_EQ(wide.picture.size(), QSize(100, 50)) << "fitted at the size shown";
    const PreviewContent cut = PreviewContent::load(folder.file(u"long.txt"_s), {100, 100});
    EXPECT_TRUE(cut.textCut);
    // Each letter is one byte, so the number of characters can be compared with the byte limit.
    EXPECT_EQ(cut.text.size(), PreviewContent::maxTextBytes);
    const PreviewContent clip = PreviewContent::load(video, {160, 160});
    EXPECT_EQ(clip.kind, Kind::video);
    // The 320 by 240 frame is halved to fit 160, which keeps its shape.
    EXPECT_EQ(clip.picture.size(), QSize(160, 120)) << "its poster frame first";
}

TEST(QuickLookPresenter, AHostThatShowsAFileTakesOverAndEveryEndEmptiesTheHostsState)
{
    Hosts hosts;
    nimbrel::testing::TempFolder folder;
    const QUrl a = QUrl::fromLocalFile(writeFile(folder, u"a.txt"_s, "a"));
    const QUrl b = QUrl::fromLocalFile(writeFile(folder, u"b.txt"_s, "b"));
    // Focus is placed before the first preview, as this is where it must return after Space closes
    // the window further down.
    hosts.first->setFocus();
    hosts.firstUrl.set(a);
    ASSERT_TRUE(hosts.loaded(a));
    EXPECT_TRUE(hosts.preview()->isVisible());

    // The second host takes the window over: the first learns its preview ended.
    hosts.secondUrl.set(b);
    ASSERT_TRUE(hosts.loaded(b));
    EXPECT_EQ(hosts.firstUrl.peek(), std::nullopt);
    EXPECT_EQ(hosts.secondUrl.peek(), b);

    // A host emptying its own state leaves the window open.
    hosts.secondUrl.set(std::nullopt);
    // Lets any close that was put off happen before the window is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(hosts.preview()->isVisible());

    // Space closes it, and focus goes back where it was when the preview came.
    hosts.secondUrl.set(a);
    // The window was still open, showing b for no host, and now takes a new file for the second
    // one.
    ASSERT_TRUE(hosts.loaded(a));
    QTest::keyClick(hosts.preview(), Qt::Key_Space);
    EXPECT_FALSE(hosts.preview()->isVisible());
    EXPECT_EQ(hosts.secondUrl.peek(), std::nullopt);
    // Waited for, because focus may come back some event turns after the window has closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hosts.window.focusWidget() == hosts.first; }));

    // Focus the user moved meanwhile stays where the user put it.
    hosts.firstUrl.set(b);
    ASSERT_TRUE(hosts.loaded(b));
    // Moved while the preview is open, so closing must not put focus back on the first field.
    hosts.second->setFocus();
    hosts.preview()->close();
    EXPECT_EQ(hosts.firstUrl.peek(), std::nullopt);
    // Gives a late focus change the chance to run, so that the check after it would notice one.
    QCoreApplication::processEvents();
    EXPECT_EQ(hosts.window.focusWidget(), hosts.second);

    // A host going away closes what it showed without being told.
    hosts.secondUrl.set(a);
    ASSERT_TRUE(hosts.loaded(a));
    // The presenter is deleted while its file is on show, and the window must be hidden by the
    // time delete returns.
    delete hosts.secondPresenter;
    EXPECT_FALSE(hosts.preview()->isVisible());
}

TEST(PreviewWindow, OtherFilesOpenOnlyWhenAsked)
{
    Hosts hosts;
    nimbrel::testing::TempFolder folder;
    // Bytes that are neither readable text nor a known picture or sound, so the window offers a
    // button in place of the contents.
    const QUrl file = QUrl::fromLocalFile(writeFile(folder, u"archive.bin"_s, QByteArray(3000, '\x01')));
    hosts.firstUrl.set(file);
    ASSERT_TRUE(hosts.loaded(file));
    EXPECT_EQ(hosts.preview()->shownKind(), Kind::other);
    EXPECT_TRUE(hosts.shell.filesOpened.isEmpty()) << "nothing launched unasked";
    ActionButton* open = hosts.preview()->bodies().openButton();
    QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
    EXPECT_EQ(hosts.shell.filesOpened, QList {file});
    // Ends the preview while the host, shell and theme are still alive; Hosts goes at the end of
    // the test.
    hosts.preview()->end();
}

TEST(PreviewWindow, APictureIsDecodedToTheRoomUnderTheTitleAndPaintedAsItIs)
{
    Hosts hosts;
    nimbrel::testing::TempFolder folder;
    const QUrl file = QUrl::fromLocalFile(writeFile(folder, u"IMG_1.png"_s, png({3000, 3000})));
    // Before the window was ever shown, and again once it is.
    for (int time = 0; time < 2; ++time) {
        // The same address can be set again in the second round because ending the preview emptied
        // it, so it counts as a change.
        hosts.firstUrl.set(file);
        ASSERT_TRUE(hosts.loaded(file));
        // The room is turned into device pixels before it is compared with the decoded picture. A
        // square picture in a room wider than tall is bound by the height: 600 by 400 at a ratio
        // of 2 would give 800 by 800.
        const QSize room = hosts.preview()->bodies().picture()->size() * hosts.preview()->devicePixelRatioF();
        EXPECT_EQ(hosts.preview()->bodies().picture()->picture().size(), QSize(room.height(), room.height()))
            << "as tall as the room, no taller";
        hosts.preview()->end();
    }
}

TEST(PreviewWindow, Screenshots)
{
    nimbrel::testing::TempFolder folder;
    const QString video = folder.file(u"holiday.mp4"_s);
    nimbrel::testing::writeTestVideo(video, 640, 360);
    const QString text = writeFile(folder, u"notes.txt"_s,
                               "Shopping\n- bread\n- coffee beans\n- lemons\n\nCall the garage about the brakes.\n");
    const QString picture = writeFile(folder, u"IMG_2041.png"_s, png({1200, 800}));
    // Its contents are not text, and its last extension names no known kind, so this one shows the
    // body for other files.
    const QString other = writeFile(folder, u"backup.zip.part"_s, QByteArray(123456, '\x02'));
    const QString shots = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
    // Creates missing parent folders too and is content with a folder that is already there.
    QDir().mkpath(shots);
    for (const bool dark : {false, true}) {
        // New hosts for each scheme, so the second round begins with empty addresses and a theme
        // of its own.
        Hosts hosts;
        hosts.look.portal.set(dark, std::nullopt);
        // The four files follow each other without an end between them, so the window also has to
        // change from one kind of body to the next.
        for (const auto& [path, name] : {std::pair(picture, u"image"_s), std::pair(video, u"video"_s),
                                         std::pair(text, u"text"_s), std::pair(other, u"other"_s)}) {
            const QUrl file = QUrl::fromLocalFile(path);
            hosts.firstUrl.set(file);
            ASSERT_TRUE(hosts.loaded(file));
            // A fixed size keeps the shots alike, and the events let the new layout settle before
            // the grab.
            hosts.preview()->resize(620, 440);
            QCoreApplication::processEvents();
            if (name == u"video"_s) {
                // Checked before the wait for a duration: the poster must be there without waiting
                // for the player.
                EXPECT_TRUE(hosts.preview()->bodies().media()->showsPoster());
                // The player module, opened at this first video, reads the clip.
                EXPECT_TRUE(QTest::qWaitFor([&] { return hosts.preview()->bodies().media()->duration() > 0; }));
            }
            // Scheme and kind are both in the name, as in preview-video-dark.png, so the eight
            // shots do not overwrite each other.
            const QString shot = shots + u"/preview-"_s + name + (dark ? u"-dark"_s : u"-light"_s) + u".png"_s;
            EXPECT_TRUE(hosts.preview()->grab().toImage().save(shot));
            // Run for each kind while its body is on show, and in both schemes.
            nimbrel::testing::expectOnlyKitControls(*hosts.preview());
        }
        hosts.preview()->end();
    }
}
