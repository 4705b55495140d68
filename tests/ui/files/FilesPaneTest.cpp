/*
 * Tests the pane of transferred files as a user meets it: preview, save, reveal, remove and delete
 * from the keys, drops, seen marks and how rows are drawn. Each test builds its own fixture, acts
 * on the pane, and reads the outcome from the recorded commands, the revealed files, the pane's
 * state, the disk or a picture of the window. Recorded commands pile up over a test, so the list
 * is emptied before an act whose command must be told from earlier ones. What finishes later is
 * polled for with a timeout.
 */
#include "FilesFixture.h"
#include "support/OtherProgram.h"

#include "support/DrawnTexts.h"
#include "support/XPointer.h"
#include "ui/kit/TextLabel.h"
#include "transport/DemoFolder.h"
#include "transport/DemoSampleFiles.h"
#include "ui/common/PreviewBodies.h"
#include "ui/common/PreviewMedia.h"
#include "ui/kit/KeyedList.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::FilesFixture;
using nimbrel::testing::TempFolder;
using nimbrel::testing::movePointer;
using nimbrel::testing::pressLeftButton;
using nimbrel::testing::releaseLeftButton;

namespace {
// Looks through everything sent since the list was last cleared, in whatever order; a match says
// nothing of how often or when the command went.
bool hasCommand(const FilesFixture& f, const DeviceCommand& command)
{
    return f.transport.sentCommands.contains(command);
}
} // namespace

TEST(FilesPane, PreviewOpensFromTheKeysAndGivesFocusBackWhenClosed)
{
    FilesFixture f;
    f.openOn(AppSection::files);
    const FileTransfer notes = f.received(u"notes.txt"_s, "first line\nsecond line\n");
    const FileTransfer other = f.received(u"other.txt"_s, "another file\n");
    f.showFiles({notes, other});
    FileRow* row = f.row(notes.id);
    ASSERT_TRUE(row);
    row->setFocus(Qt::TabFocusReason);
    f.key(row, Qt::Key_Space);
    ASSERT_TRUE(f.waitForPreview());
    EXPECT_EQ(f.preview()->shownFile(), *notes.localURL);
    EXPECT_EQ(f.preview()->shownKind(), PreviewContent::Kind::text);
    EXPECT_EQ(f.filesPane().quickLookUrl().peek(), notes.localURL);

    // Another file swaps the one shown, in the same window.
    f.filesPane().focusedRowId().set(other.id);
    f.settle();
    f.key(f.row(other.id), Qt::Key_Return);
    // waitForPreview would be content with the first file, which may still be showing and loaded,
    // so this wait names the file it is after.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.preview()->shownFile() == *other.localURL && f.preview()->isLoaded(); }));

    // Esc ends it: the pane's binding empties and the row has the focus again.
    f.key(f.preview(), Qt::Key_Escape);
    EXPECT_FALSE(f.preview()->isVisible());
    EXPECT_EQ(f.filesPane().quickLookUrl().peek(), std::nullopt);
    // focusWidget() gives the window's own focused child even when the window is not the active
    // one, so the check does not hang on which window the desktop has activated.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.window->focusWidget() == f.row(other.id); }));

    // A double click previews too; a row whose file is gone says so and offers to remove it.
    QTest::mouseDClick(f.row(notes.id), Qt::LeftButton, {}, f.row(notes.id)->rect().center());
    ASSERT_TRUE(f.waitForPreview());
    f.preview()->end();
    ASSERT_TRUE(QFile::remove(notes.localURL->toLocalFile()));
    f.key(f.row(notes.id), Qt::Key_Space);
    AlertCard* gone = f.alert();
    ASSERT_TRUE(gone);
    EXPECT_FALSE(f.preview()->isVisible());
    // Emptied so that the removal found below must have been sent after the alert came up.
    f.transport.sentCommands.clear();
    f.press(gone, u"Remove from List"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return hasCommand(f, DeviceCommand(device_command::RemoveFileRowLocally {notes.id}));
    }));
}

TEST(FilesPane, SaveACopyCopiesUnderTheSafeNameAndSaysWhenItCannot)
{
    FilesFixture f;
    f.openOn(AppSection::files);
    FileTransfer photo = f.received(u"photo.jpg"_s, QByteArray(4096, 'x'));
    // Changed after the file was written: the row's id and path still say photo.jpg, and only the
    // listed name carries folder steps and a control character.
    photo.fileName = u"../../etc/\x01photo.jpg"_s; // as the phone named it
    f.showFiles({photo});
    FileRow* row = f.row(photo.id);
    ASSERT_TRUE(row);
    row->setFocus(Qt::TabFocusReason);

    TempFolder elsewhere;
    f.saveAnswer = QUrl::fromLocalFile(elsewhere.file(u"copy.jpg"_s));
    f.key(row, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(elsewhere.file(u"copy.jpg"_s)); }));
    // One suggestion so far. Of ../../etc/\x01photo.jpg the part after the last slash is
    // \x01photo.jpg, and without the control character that leaves photo.jpg.
    EXPECT_EQ(f.suggestedNames, QList {u"photo.jpg"_s}) << "no folder part, no control character";
    QFile copy(elsewhere.file(u"copy.jpg"_s));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray(4096, 'x'));

    // Onto itself: nothing copied, and the way to see it.
    f.saveAnswer = photo.localURL;
    f.key(f.row(photo.id), Qt::Key_S, Qt::ControlModifier);
    AlertCard* here = f.alert();
    ASSERT_TRUE(here);
    f.press(here, u"Show in the file manager"_s);
    // One reveal with one file in it: the outer list counts the calls, the inner one the files of
    // a call.
    EXPECT_EQ(f.shell.revealed, QList<QList<QUrl>> {{*photo.localURL}});

    // Where it cannot be written (a "folder" that is a file, refused even to root): it says so, nothing is lost.
    TempFolder blocked;
    const QString kept = blocked.file(u"not-a-folder"_s);
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    // The path asks for a folder where a file stands, so neither creating the folder nor opening
    // the copy can succeed.
    f.saveAnswer = QUrl::fromLocalFile(kept + u"/copy.jpg"_s);
    f.key(f.row(photo.id), Qt::Key_S, Qt::ControlModifier);
    AlertCard* failed = f.alert();
    ASSERT_TRUE(failed);
    EXPECT_EQ(f.alertTitle(failed), u"Couldn't save the file"_s);
    QFile stays(kept);
    ASSERT_TRUE(stays.open(QIODevice::ReadOnly));
    EXPECT_EQ(stays.readAll(), "old");
    EXPECT_TRUE(QFile::exists(photo.localURL->toLocalFile()));
}

TEST(FilesPane, RevealRemoveAndDeleteFromTheKeysMoveFocusToTheNeighbour)
{
    FilesFixture f;
    f.openOn(AppSection::files);
    const FileTransfer a = f.received(u"a.txt"_s, "a");
    const FileTransfer b = f.received(u"b.txt"_s, "b");
    const FileTransfer c = f.received(u"c.txt"_s, "c");
    f.showFiles({a, b, c});

    f.filesPane().focusedRowId().set(b.id);
    f.settle();
    f.key(f.row(b.id), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(f.shell.revealed, QList<QList<QUrl>> {{*b.localURL}});
    f.key(f.row(b.id), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    // Still the one reveal from before: a further modifier makes it another shortcut.
    EXPECT_EQ(f.shell.revealed.size(), 1) << "Ctrl alone";

    // Delete drops the row, the file stays, and the row below takes the focus.
    f.key(f.row(b.id), Qt::Key_Delete);
    EXPECT_TRUE(hasCommand(f, DeviceCommand(device_command::RemoveFileRowLocally {b.id})));
    EXPECT_TRUE(QFile::exists(b.localURL->toLocalFile()));
    // The focus is checked before the list without b is handed over, so it moves with the key and
    // not with the new list.
    EXPECT_EQ(f.filesPane().focusedRowId().peek(), c.id);
    f.showFiles({a, c});

    // Ctrl+Backspace asks; deleting takes file and row, and focus goes to the row above the last.
    f.transport.sentCommands.clear();
    f.key(f.row(c.id), Qt::Key_Backspace, Qt::ControlModifier);
    AlertCard* ask = f.alert();
    ASSERT_TRUE(ask);
    EXPECT_EQ(f.alertTitle(ask), u"Delete “c.txt” from this computer?"_s);
    EXPECT_TRUE(QFile::exists(c.localURL->toLocalFile())) << "nothing before the answer";
    f.press(ask, u"Delete File"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return hasCommand(f, DeviceCommand(device_command::RemoveFileRowLocally {c.id}));
    }));
    EXPECT_FALSE(QFile::exists(c.localURL->toLocalFile()));
    EXPECT_EQ(f.filesPane().focusedRowId().peek(), a.id);
}

TEST(FilesPane, DropsSendLocalFilesOnlyAndOnlyWhileTheyCanGo)
{
    FilesFixture f;
    f.openOn(AppSection::files);
    const FileTransfer a = f.received(u"a.txt"_s, "a");
    FilesPane& pane = f.filesPane();
    // Hands the pane the data a drop would carry, without any drag events, and gives back whether
    // the pane took it. The window settles before the answer is returned.
    const auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const bool accepted = pane.handleDrop(data);
        f.settle();
        return accepted;
    };
    // The path after the host is that of a real file, so a missing file cannot be the reason for
    // refusing.
    EXPECT_FALSE(drop({QUrl(u"https://example.com"_s + a.localURL->toLocalFile())})) << "a web link naming a local path";
    EXPECT_FALSE(drop({*a.localURL, QUrl(u"https://example.com/x"_s)})) << "one web link refuses the whole drop";
    EXPECT_TRUE(f.transport.sentSharedFiles.isEmpty());
    // Shows that the pane was able to send: the two refusals above were about the links, not about
    // its state.
    ASSERT_TRUE(f.filesPane().canSendFiles());
    EXPECT_TRUE(pane.acceptDrops());
    EXPECT_TRUE(drop({*a.localURL}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.transport.sentSharedFiles.size() == 1; }));

    // A share of two files still under way; the nullopt below takes it away again, so the last
    // refusal is due to reachability alone.
    f.hubState().fileShareProgress.set(FileShareProgress {.total = 2, .isFinished = false});
    EXPECT_FALSE(drop({*a.localURL})) << "busy";
    f.hubState().fileShareProgress.set(std::nullopt);
    f.apply(device_event::ReachabilityChanged {false});
    EXPECT_FALSE(drop({*a.localURL})) << "offline";
    EXPECT_EQ(f.transport.sentSharedFiles.size(), 1);
}

TEST(FilesPane, AFileDraggedFromAnotherProgramIsSent)
{
    FilesFixture f;
    f.openOn(AppSection::files);
    // In the corner, so that the other program's window, placed 40 points past this one's right
    // edge, leaves the pane uncovered.
    f.window->move(0, 0);
    const FileTransfer file = f.received(u"notes.txt"_s, "the notes");
    FilesPane& pane = f.filesPane();
    ASSERT_TRUE(pane.canSendFiles());
    // The drag reaches the pane over the X server, from the other program.
    struct Arrivals : QObject {
        int count = 0;
        // Only counts: returning false leaves the event to the pane, which still has to answer the
        // drag itself.
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::DragMove || event->type() == QEvent::DragEnter;
            return false;
        }
    } arrivals;
    pane.installEventFilter(&arrivals);

    nimbrel::testing::OtherProgram source(file.localURL->toLocalFile(), QPoint(f.window->frameGeometry().right() + 40, 40));
    // Nothing moves before the other program reports the step before: its window must be up before
    // its middle is asked for, and its drag begun before the pointer travels on.
    ASSERT_TRUE(source.said("shown"));
    const QPoint from = source.middle();
    ASSERT_TRUE(movePointer(from) && pressLeftButton() && movePointer(from + QPoint(20, 20)));
    ASSERT_TRUE(source.said("dragging"));
    const QPoint onto = pane.mapToGlobal(pane.rect().center());
    // Two moves, ending on the pane's centre, so that the pointer still moves once it is over the
    // pane.
    ASSERT_TRUE(movePointer(onto - QPoint(8, 0)) && movePointer(onto));
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrivals.count > 0; }, 30000));
    f.settle(); // the pane's answer is on its way to the other program before the button goes up
    ASSERT_TRUE(releaseLeftButton());

    ASSERT_TRUE(QTest::qWaitFor([&] { return f.transport.sentSharedFiles.size() == 1; }, 30000));
    // The name comes without its folder, and "the notes" is nine bytes long.
    EXPECT_EQ(f.transport.sentSharedFiles[0], (QPair<QString, qint64> {u"notes.txt"_s, 9}));
    EXPECT_TRUE(source.said("dropped")) << source.output().constData();
}

TEST(FilesPane, ReceivedRowsCountAsSeenOnlyWhileTheWindowShowsThem)
{
    FilesFixture f;
    MainWindow& window = f.openOn(AppSection::files);
    const FileTransfer a = f.received(u"a.txt"_s, "a");
    f.showFiles({a});
    EXPECT_TRUE(f.hubState().seenFileIds.peek().contains(a.id));

    window.hide();
    f.settle();
    const FileTransfer b = f.received(u"b.txt"_s, "b");
    f.showFiles({b, a});
    // Two received files, of which only a has been seen, leave one.
    EXPECT_EQ(FileTransfer::unseenReceivedCount(f.hubState().files.peek(), f.hubState().seenFileIds.peek()), 1)
        << "the sidebar keeps its count while the window is away";
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.hubState().seenFileIds.peek().contains(b.id); }));
}

TEST(FilesPane, ALongNameIsCutInItsMiddleAndKeepsItsExtension)
{
    FilesFixture f;
    f.openOn(AppSection::files);
    // Narrow enough that the name cannot fit on its row.
    f.window->resize(658, 460);
    const QString name = u"Minutes of the annual general meeting of the harbour rowing club, final draft.pdf"_s;
    f.showFiles({f.received(name, "minutes")});
    TextLabel* label = nullptr;
    // The label keeps the whole name as its text and only the painting is cut, so the label is
    // found by the full name and then judged by what it draws.
    for (TextLabel* shown : f.row(u"recv-"_s + name)->findChildren<TextLabel*>())
        label = shown->text() == name ? shown : label;
    ASSERT_TRUE(label);
    const QStringList drawn = nimbrel::testing::textsDrawn(*label);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_TRUE(drawn.first().contains(QChar(0x2026))) << "too long for the row: " << qPrintable(drawn.first());
    EXPECT_TRUE(drawn.first().startsWith(u"Minutes of")) << qPrintable(drawn.first());
    EXPECT_TRUE(drawn.first().endsWith(u"final draft.pdf")) << qPrintable(drawn.first());
    f.screenshot(u"files-long-name-light"_s, name);
}

// The demo phone's received files open in the preview as what they are, as a phone's do.
TEST(FilesPane, TheDemoPhonesReceivedFilesPreviewAsWhatTheyAre)
{
    FilesFixture f;
    f.openOn(AppSection::files);
    // Lives inside the fixture's folder, so it is declared after the fixture and goes before it.
    DemoFolder demo(f.folder.file(u"cache"_s));
    const QList<FileTransfer> rows = withSampleFiles(f.world.files, demo);
    f.showFiles(rows);
    const QHash<FileKind, PreviewContent::Kind> shown {{FileKind::image, PreviewContent::Kind::image},
                                                       {FileKind::video, PreviewContent::Kind::video},
                                                       {FileKind::audio, PreviewContent::Kind::audio}};
    int opened = 0;
    for (const FileTransfer& row : rows) {
        // Rows of files sent to the phone have nothing here to open.
        if (row.direction != TransferDirection::fromPhone)
            continue;
        SCOPED_TRACE(row.fileName.toStdString());
        FileRow* widget = f.row(row.id);
        ASSERT_TRUE(widget);
        widget->setFocus(Qt::TabFocusReason);
        f.key(widget, Qt::Key_Space);
        // The file is part of the wait because the window may still hold the row before; for the
        // first row there may be no window yet, hence the null check.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return f.preview() && f.preview()->isLoaded() && f.preview()->shownFile() == *row.localURL;
        }));
        EXPECT_EQ(f.preview()->shownKind(), shown.value(row.kind));
        if (row.kind != FileKind::image) { // the player reads the clip and the chime
            EXPECT_TRUE(QTest::qWaitFor([&] { return f.preview()->bodies().media()->duration() > 0; }));
        }
        EXPECT_TRUE(f.preview()->grab().save(
            QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots/files-demo-preview-") + rawText(row.kind) + u".png"_s));
        f.preview()->end();
        ++opened;
    }
    // Without the count the test would pass even if the list held no received file.
    EXPECT_EQ(opened, 3);
}

// Switched while the pane shows, every icon and tile takes the new scheme, as
// a pane built in it draws them.
TEST(FilesPane, EveryIconFollowsALiveSwitchOfTheScheme)
{
    // A picture, a video, a text and a PDF sent the other way. They are made anew for each
    // fixture, since the files lie in that fixture's folder; fixed names, sizes and ages keep the
    // two pictures comparable.
    const auto rows = [](FilesFixture& f) {
        FileTransfer photo = f.received(u"IMG_2041.jpg"_s, QByteArray(2400, 'j'), 3);
        photo.kind = FileKind::image;
        FileTransfer clip = f.received(u"Beach.avi"_s, QByteArray(2400, 'v'), 8);
        clip.kind = FileKind::video;
        return QList<FileTransfer> {photo, clip, f.received(u"notes.txt"_s, "notes", 30),
                                    f.sent(u"Quarterly report.pdf"_s, 3000, 90)};
    };
    const auto picture = [](FilesFixture& f) {
        f.settle();
        return f.pane().grab().toImage();
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "to light" : "to dark");
        // Outlives the first fixture, whose window is gone before the second one is built.
        QImage afterSwitch;
        {
            FilesFixture switched;
            switched.openOn(AppSection::files, dark);
            switched.showFiles(rows(switched));
            switched.window->theme().forceScheme(!dark);
            afterSwitch = picture(switched);
            switched.screenshot(u"files-switched-to-"_s + (dark ? u"light"_s : u"dark"_s));
        }
        FilesFixture built;
        built.openOn(AppSection::files, !dark);
        built.showFiles(rows(built));
        // Every pixel counts, so one icon left in the old scheme fails the test.
        EXPECT_TRUE(picture(built) == afterSwitch);
    }
}

TEST(FilesPane, Screenshots)
{
    for (const bool dark : {false, true}) {
        FilesFixture f;
        f.openOn(AppSection::files, dark);
        const QString scheme = dark ? u"-dark"_s : u"-light"_s;
        f.screenshot(u"files-empty"_s + scheme);
        FileTransfer photo = f.received(u"IMG_2041.jpg"_s, QByteArray(2400000, 'j'), 3);
        photo.kind = FileKind::image;
        f.showFiles({photo, f.received(u"notes.txt"_s, "notes", 30), f.sent(u"Quarterly report.pdf"_s, 300000, 90)});
        f.hubState().fileShareProgress.set(
            FileShareProgress {.total = 3, .completed = 1, .currentFileName = u"holiday.mov"_s});
        f.filesPane().focusedRowId().set(photo.id);
        f.screenshot(u"files-rows"_s + scheme);
        // Two sent and one failed make up the three: a finished share that lost a file.
        f.hubState().fileShareProgress.set(FileShareProgress {.total = 3, .completed = 2, .failed = 1, .isFinished = true});
        f.key(f.row(photo.id), Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_TRUE(f.alert());
        f.screenshot(u"files-delete-alert"_s + scheme);
    }
}
