/*
 * Runs a long session with the real program on the demo phone, at two window sizes, using xdotool
 * clicks and keys and reading the outcome through the screen reader. The steps build on each other
 * in a single test: pairing leads to Messages, then to Photos, Files and Media, and Ctrl+Q ends
 * it. Helpers such as click() first wait through see(), then act on the reader's last read. Files,
 * windows and the drag from another program are checked outside the reader. The fixture holds the
 * desktop, while the test body fills in `process` and `pid`, which the helpers need.
 */
#include "Desktop.h"
#include "ProgramFixture.h"
#include "ScreenReader.h"
#include "XKeyboard.h"

#include "support/FakeNotificationServer.h"
#include "support/OtherProgram.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"
#include "support/WindowManagerReady.h"
#include "support/XPointer.h"
#include "ui/kit/ScreenSelection.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

using testing::ScreenReader;
using Nodes = QList<ScreenReader::Node>;
using Node = ScreenReader::Node;
using testing::count;

// Roles tell apart controls that share a name or text, such as a contact's row and other mentions
// of the same contact.
constexpr uint buttonRole = 43;     // ATSPI_ROLE_PUSH_BUTTON
constexpr uint textRole = 61;       // ATSPI_ROLE_TEXT, an editable field

// The parameter of the walk. The name also ends up in the test's name and in those of its
// screenshots, so it has to be unique and made of letters, digits or underscores.
struct WindowSize {
    const char* name;
    std::optional<QSize> size; // none: as the window first opens
};

// GoogleTest finds this by its name and argument type, and prints "large" in its messages instead
// of the raw bytes of the struct.
void PrintTo(const WindowSize& size, std::ostream* out)
{
    *out << size.name;
}

// A person's first hour with the program on the demo phone, at one window
// size: every step is done by keys and clicks on the real program in a desktop
// of its own, and checked by what a screen reader reads back.
class PersonsWalk : public ::testing::TestWithParam<WindowSize> {
protected:
    // Window manager, tray and notification server are all up before the test body starts the
    // program, so it finds a complete desktop from its first moment.
    void SetUp() override
    {
        if (!testing::toolsInstalled({"openbox", "tint2", "xdotool", "xwininfo"}))
            GTEST_SKIP();
        ASSERT_TRUE(program.ready());
        ASSERT_TRUE(reader.ready());
        windowManager.emplace(QStringLiteral("openbox"), QStringList {});
        ASSERT_TRUE(testing::waitForWindowManager()) << "openbox is up";
        tray.emplace(QStringLiteral("tint2"), QStringList {});
        // A tray program owns the selection of this name for its screen, so ownership shows that
        // tint2 is ready, which a started process alone would not.
        ASSERT_TRUE(testing::pollUntil([] { return screenSelectionOwned("_NET_SYSTEM_TRAY_S"); })) << "tint2 is up";
        ASSERT_TRUE(banners.start());
    }

    // Reads until `holds`; on a miss, prints what was read, so that a failure says what the person saw.
    bool see(const std::function<bool(const Nodes&)>& holds, std::chrono::milliseconds bound = 20s)
    {
        if (reader.waitUntil(pid, holds, bound))
            return true;
        // Told apart from an ordinary miss: if the program has died, its status and error output
        // explain more than the names read last.
        if (!alive()) {
            ADD_FAILURE() << "the program ended, status " << process->exitCode() << ": " << qPrintable(program.firstErrors());
            return false;
        }
        // Descriptions are printed too, because some steps check them, such as the last message on
        // a conversation's row.
        for (const Node& node : reader.last()) {
            if (!node.name.isEmpty() || !node.description.isEmpty())
                std::printf("  [%u]%s %s | %s\n", node.role, node.focused ? " (focused)" : "", qPrintable(node.name),
                            qPrintable(node.description));
        }
        return false;
    }
    bool seeShown(const QString& name)
    {
        return see([&](const Nodes& nodes) { return ScreenReader::shows(nodes, name); });
    }
    // Looks in the last read without making a new one, so it is meant to follow a see() that has
    // just succeeded.
    std::optional<Node> shown(const QString& name, std::optional<uint> role = {})
    {
        return ScreenReader::named(reader.last(), name, role);
    }
    // Clicks what the reader shows under this name, once it shows it.
    bool click(const QString& name, std::optional<uint> role = {}, int clicks = 1, int button = 1)
    {
        if (!see([&](const Nodes& nodes) { return ScreenReader::named(nodes, name, role).has_value(); }))
            return false;
        // The dereference relies on the wait above: the node was found in the read that ended it,
        // and shown() searches the last read with the same name and role.
        return testing::clickOn(*shown(name, role), button, clicks);
    }
    // Types into whatever holds the keyboard, so each step first puts the focus into the right
    // field.
    bool type(const QString& text) { return testing::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text}); }
    bool keys(const QStringList& names) { return testing::pressKeys(names); }
    // Uses `process` without a check, so it may be called only after the test body has set it.
    bool alive() const { return process->state() == QProcess::Running; }
    // The main window's frame on the screen, as the reader gives it.
    QRect window()
    {
        // Makes a new read, so it also follows a resize. It gives an empty rectangle while no main
        // window is shown, which matches no wanted size.
        const std::optional<Node> root = ScreenReader::named(reader.read(pid), QStringLiteral("Nimbrel"));
        return root ? root->extents : QRect();
    }
    // A small window of the program's that is no main window: an open menu.
    bool popupShown()
    {
        // The menu is known by its size alone: 220 by 40 passes, while a main window of 1400 by
        // 1000 does not. The lower bound on the width leaves out very narrow windows.
        return testing::viewableWindow({QStringLiteral("--pid"), QString::number(pid)}, [](QRect frame) {
                   return frame.width() < 400 && frame.height() < 200 && frame.width() > 40;
               }).has_value();
    }
    // The size's name is part of the file name, as in "walk-large-sent", so the two runs do not
    // overwrite each other. The result is not checked: a missing picture does not fail the walk.
    void shoot(const QString& step) { testing::screenshot(QStringLiteral("walk-%1-%2").arg(QLatin1String(GetParam().name), step)); }

    // Comes first because the reader and the notification server are built from its bus; being
    // destroyed last, it outlives both.
    testing::ProgramFixture program;
    ScreenReader reader {program.client(), program.busAddress()};
    std::optional<testing::DesktopProcess> windowManager;
    std::optional<testing::DesktopProcess> tray;
    testing::FakeNotificationServer banners {program.busAddress(), {QStringLiteral("actions"), QStringLiteral("body")}};
    // Points at the process that `program` started and does not own it.
    QProcess* process = nullptr;
    qint64 pid = 0;
};

TEST_P(PersonsWalk, ThroughMessagesPhotosFilesAndMediaOnTheDemoPhone)
{
    // Pairs the demo phone from the pairing view by keyboard; Continue goes on to Messages.
    program.setTransportPreference(QStringLiteral("demo"));
    // Kept for alive() and for the exit status at the end; see() consults it on a miss, so it has
    // to be set before the first wait.
    process = &program.start();
    const std::optional<qint64> owner = program.ownerPid();
    ASSERT_TRUE(owner) << qPrintable(program.firstErrors());
    pid = *owner;
    // The window must be up before it is resized, and the phone must be found before it can be
    // paired.
    ASSERT_TRUE(seeShown(QStringLiteral("Galaxy S24")));
    // The size named "first" holds none, so that run keeps whatever size the window opens with.
    if (const std::optional<QSize> size = GetParam().size) {
        // xdotool waits with --sync until a visible window with exactly this title exists, and
        // "%@" applies the new size to the windows it found.
        ASSERT_TRUE(testing::xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--name"), QStringLiteral("^Nimbrel$"), QStringLiteral("windowsize"),
                                      QStringLiteral("%@"), QString::number(size->width()), QString::number(size->height())}));
        // The resize is only a request to the window manager, so the size is polled until the
        // reader reports the wanted one.
        ASSERT_TRUE(testing::pollUntil([&] { return window().size() == *size; })) << window().width() << "x" << window().height();
    }
    ASSERT_TRUE(testing::pairDemoByKeyboard(reader, pid));
    ASSERT_TRUE(keys({QStringLiteral("Return")}));
    ASSERT_TRUE(seeShown(QStringLiteral("Search Messages")));
    // Taken after the resize and kept as the bounds that later controls are checked against.
    const QRect frame = window();

    {
        SCOPED_TRACE("a conversation with a picture, opened, left and opened again");
        ASSERT_TRUE(click(QStringLiteral("Noor Haddad"), buttonRole));
        ASSERT_TRUE(seeShown(QStringLiteral("Made it to the coast!")));
        ASSERT_TRUE(see([](const Nodes& nodes) { return ScreenReader::shows(nodes, QStringLiteral("Photo")); }));
        shoot(QStringLiteral("conversation"));
        // Leaving and opening again is a step of its own, because the second opening meets a view
        // that has been closed once already.
        ASSERT_TRUE(click(QStringLiteral("Back to conversations"), buttonRole));
        ASSERT_TRUE(seeShown(QStringLiteral("Search Messages")));
        ASSERT_TRUE(click(QStringLiteral("Noor Haddad"), buttonRole));
        ASSERT_TRUE(seeShown(QStringLiteral("Made it to the coast!")));
        ASSERT_TRUE(alive()) << "the program ended on the second opening";
        // The header's band hides what scrolls under it: no bubble's text is read above the transcript.
        const std::optional<Node> back = shown(QStringLiteral("Back to conversations"), buttonRole);
        ASSERT_TRUE(back);
        EXPECT_TRUE(frame.contains(back->extents.center()));
    }
    {
        SCOPED_TRACE("a text sent in the conversation");
        ASSERT_TRUE(click(QStringLiteral("Message"), textRole));
        ASSERT_TRUE(type(QStringLiteral("On my way")));
        ASSERT_TRUE(keys({QStringLiteral("Return")}));
        int mostBubbles = 0;
        // Exactly one bubble, first sending, then sent: never a second copy, never stuck.
        ASSERT_TRUE(see([&](const Nodes& nodes) {
            // Counted on each read, since the condition below would simply wait until a
            // short-lived second copy had gone; the maximum still remembers it.
            mostBubbles = std::max(mostBubbles, count(nodes, QStringLiteral("On my way")));
            return count(nodes, QStringLiteral("On my way")) == 1 && !ScreenReader::shows(nodes, QStringLiteral("Sending…"))
                && !ScreenReader::shows(nodes, QStringLiteral("Still sending…"));
        }));
        EXPECT_EQ(mostBubbles, 1);
        shoot(QStringLiteral("sent"));
        ASSERT_TRUE(click(QStringLiteral("Back to conversations"), buttonRole));
        ASSERT_TRUE(see([](const Nodes& nodes) {
            // The role selects the row's button rather than another node with the contact's name;
            // its description carries the last message.
            const std::optional<Node> row = ScreenReader::named(nodes, QStringLiteral("Noor Haddad"), buttonRole);
            return row && row->description == u"You: On my way";
        })) << "the list shows the reply as the last message";
        ASSERT_TRUE(click(QStringLiteral("Noor Haddad"), buttonRole));
        ASSERT_TRUE(seeShown(QStringLiteral("Made it to the coast!")));
        // Looks at the read that just showed the conversation, to catch a copy that appears only
        // when the messages are loaded again.
        EXPECT_EQ(count(reader.last(), QStringLiteral("On my way")), 1) << "once on reopening";
        EXPECT_FALSE(ScreenReader::shows(reader.last(), QStringLiteral("Sending…")));
        ASSERT_TRUE(click(QStringLiteral("Back to conversations"), buttonRole));
    }
    {
        SCOPED_TRACE("a new message to a contact picked by name");
        ASSERT_TRUE(click(QStringLiteral("New message"), buttonRole));
        // The recipient field should take the keyboard by itself: the name below is typed without
        // a click.
        ASSERT_TRUE(see([](const Nodes& nodes) { return ScreenReader::focusedName(nodes) == u"To"; }));
        for (const QString& name : {QStringLiteral("Cancel"), QStringLiteral("Send")}) {
            const std::optional<Node> control = shown(name, buttonRole);
            ASSERT_TRUE(control) << qPrintable(name);
            // Tests the whole rectangle and not just its middle, so a button cut off by the
            // window's edge fails, which matters most at the smaller size.
            EXPECT_TRUE(frame.contains(control->extents)) << qPrintable(name) << " lies outside the window";
        }
        shoot(QStringLiteral("new-message"));
        ASSERT_TRUE(type(QStringLiteral("Maya")));
        ASSERT_TRUE(see([](const Nodes& nodes) { return ScreenReader::shows(nodes, QStringLiteral("Maya Chen, +44 7700 900521")); }));
        shoot(QStringLiteral("suggested"));
        // The list's own row: the conversation list behind the sheet names Maya Chen too.
        ASSERT_TRUE(click(QStringLiteral("Maya Chen, +44 7700 900521"), buttonRole));
        // Picking the suggestion must count as a valid recipient, so the complaint about the
        // number has to be gone before the text is written.
        ASSERT_TRUE(see([](const Nodes& nodes) { return !ScreenReader::shows(nodes, QStringLiteral("Enter a valid phone number or email")); }));
        ASSERT_TRUE(click(QStringLiteral("Message"), textRole));
        // The click is sent at once but the focus follows later; typing before that could put the
        // text into the recipient field.
        ASSERT_TRUE(see([](const Nodes& nodes) { return ScreenReader::focusedName(nodes) == u"Message"; }));
        ASSERT_TRUE(type(QStringLiteral("See you at six")));
        ASSERT_TRUE(click(QStringLiteral("Send"), buttonRole));
        ASSERT_TRUE(see([](const Nodes& nodes) {
            const std::optional<Node> row = ScreenReader::named(nodes, QStringLiteral("Maya Chen"), buttonRole);
            // The sheet's title must be gone as well, since the list behind the sheet can be read
            // while the sheet is still open.
            return !ScreenReader::shows(nodes, QStringLiteral("New Message")) && row && row->description == u"You: See you at six";
        })) << "the sheet closes and the list leads with the text sent";
        ASSERT_TRUE(click(QStringLiteral("Maya Chen"), buttonRole));
        ASSERT_TRUE(see([](const Nodes& nodes) {
            // "Back to conversations" proves that the conversation itself is open; the list's row
            // alone would not do.
            return count(nodes, QStringLiteral("See you at six")) == 1 && !ScreenReader::shows(nodes, QStringLiteral("Sending…"))
                && ScreenReader::shows(nodes, QStringLiteral("Back to conversations"));
        })) << "the conversation holds it once";
        shoot(QStringLiteral("new-message-sent"));
        ASSERT_TRUE(click(QStringLiteral("Back to conversations"), buttonRole));
    }

    // Goes up three levels from the configuration file: /t/config/Nimbrel/a.conf gives
    // /t/config/Nimbrel, then /t/config, then /t. Files saved by the walk go there.
    const QString home = QFileInfo(QFileInfo(QFileInfo(program.configFile()).path()).path()).path();
    {
        SCOPED_TRACE("a photo previewed, a copy saved, the photos imported");
        ASSERT_TRUE(click(QStringLiteral("Photos"), ScreenReader::pageTabRole));
        ASSERT_TRUE(seeShown(QStringLiteral("15 items")));
        const auto previewGone = [](const Nodes& nodes) { return !ScreenReader::shows(nodes, QStringLiteral("Close preview")); };
        // The newest photo, named by its age: 15 minutes at the demo's start,
        // more when a busy machine took longer to come here.
        static const QRegularExpression photoName(QStringLiteral("^Photo, (\\d+)m ago$"));
        QString newest;
        // Besides answering whether a photo was found, this stores the full name of the youngest
        // in `newest`: of "Photo, 47m ago" and "Photo, 15m ago" it keeps the second. With no match
        // `youngest` stays -1 and the wait goes on.
        const auto findNewest = [&](const Nodes& nodes) {
            int youngest = -1;
            for (const Node& node : nodes) {
                const QRegularExpressionMatch age = photoName.match(node.name);
                if (age.hasMatch() && (youngest < 0 || age.captured(1).toInt() < youngest)) {
                    youngest = age.captured(1).toInt();
                    newest = node.name;
                }
            }
            return youngest >= 15;
        };
        ASSERT_TRUE(see(findNewest));
        ASSERT_TRUE(click(newest));
        ASSERT_TRUE(seeShown(QStringLiteral("Close preview"))) << "a click opens the preview";
        shoot(QStringLiteral("photo-preview"));
        ASSERT_TRUE(keys({QStringLiteral("Escape")}));
        ASSERT_TRUE(see(previewGone));
        // Space acts on the focused control, so the keyboard must be back on a photo after Escape
        // before it is pressed.
        ASSERT_TRUE(see([](const Nodes& nodes) { return photoName.match(ScreenReader::focusedName(nodes)).hasMatch(); }));
        ASSERT_TRUE(keys({QStringLiteral("space")}));
        ASSERT_TRUE(seeShown(QStringLiteral("Close preview"))) << "and so does Space";
        ASSERT_TRUE(keys({QStringLiteral("space")}));
        ASSERT_TRUE(see(previewGone)) << "which closes it again";

        const QString copy = QDir(home).absoluteFilePath(QStringLiteral("beach.jpg"));
        // A menu is no window of the reader's tree: its one item is taken by the keyboard.
        ASSERT_TRUE(see(findNewest));
        // A right click. The photo was looked up again just above because its name holds its age,
        // which may have gone up by a minute since the preview.
        ASSERT_TRUE(click(newest, {}, 1, 3));
        ASSERT_TRUE(testing::pollUntil([&] { return popupShown(); })) << "the photo's menu";
        ASSERT_TRUE(keys({QStringLiteral("Down"), QStringLiteral("Return")}));
        ASSERT_TRUE(seeShown(QStringLiteral("Save a Copy")));
        // Selects the file name already in the field, so that typing the full path replaces it
        // instead of adding to it.
        ASSERT_TRUE(keys({QStringLiteral("ctrl+a")}));
        ASSERT_TRUE(type(copy));
        ASSERT_TRUE(keys({QStringLiteral("Return")}));
        // A file that does not exist has size 0 here, so one condition covers both a missing copy
        // and one still empty.
        ASSERT_TRUE(testing::pollUntil([&] { return QFileInfo(copy).size() > 0; }, 20s)) << "the copy lands";
        // Loading it as an image shows that real picture data was saved, not just some bytes.
        EXPECT_FALSE(QImage(copy).isNull()) << "the demo photo's bytes";

        ASSERT_TRUE(click(QStringLiteral("Import new photos"), buttonRole));
        ASSERT_TRUE(seeShown(QStringLiteral("Imported 15 items")));
        const QString imported = QDir(home).absoluteFilePath(QStringLiteral("data/Nimbrel/Downloads/Nimbrel Photos"));
        // The program's message is not taken as proof: the files are counted on disk, and a
        // failure lists the ones that did arrive.
        ASSERT_TRUE(testing::pollUntil([&] { return QDir(imported).entryList(QDir::Files).size() == 15; }, 30s))
            << qPrintable(QDir(imported).entryList(QDir::Files).join(u", "));
        EXPECT_FALSE(ScreenReader::shows(reader.read(pid), QStringLiteral("Couldn't import 15 items - try again")));
        shoot(QStringLiteral("photos-imported"));
    }
    {
        SCOPED_TRACE("a received file previewed, a dropped file listed as sent");
        ASSERT_TRUE(click(QStringLiteral("Files"), ScreenReader::pageTabRole));
        ASSERT_TRUE(click(QStringLiteral("Screenshot.png"), {}, 2));
        ASSERT_TRUE(seeShown(QStringLiteral("Close preview"))) << "a double click opens the preview";
        ASSERT_TRUE(keys({QStringLiteral("Escape")}));
        ASSERT_TRUE(see([](const Nodes& nodes) { return !ScreenReader::shows(nodes, QStringLiteral("Close preview")); }));
        shoot(QStringLiteral("files"));

        // The block below closes the file at its end, so its contents are written out before
        // another program offers it.
        const QString dropped = QDir(home).absoluteFilePath(QStringLiteral("Packing list.txt"));
        {
            QFile file(dropped);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("towel, sunscreen\n");
        }
        const QRect pane = window();
        // A drag between programs needs a source in a process of its own; said() is awaited at
        // each stage, so the pointer never runs ahead of it.
        testing::OtherProgram source(dropped, QPoint(20, 20));
        ASSERT_TRUE(source.said("shown"));
        const QPoint from = source.middle();
        // The drag begins with movement while the button is held, hence the 20 pixels each way
        // after the press.
        ASSERT_TRUE(testing::movePointer(from) && testing::pressLeftButton() && testing::movePointer(from + QPoint(20, 20)));
        ASSERT_TRUE(source.said("dragging"));
        const QPoint onto(pane.center().x(), pane.center().y());
        // Comes in beside the middle first and then moves 8 pixels onto it, so the window sees
        // motion over itself and not just one jump.
        ASSERT_TRUE(testing::movePointer(onto - QPoint(8, 0)) && testing::movePointer(onto));
        // Releasing earlier could end the drag before the window had agreed to it, and nothing
        // would be dropped.
        ASSERT_TRUE(source.said("accepted")) << "the window takes the drag before the button goes up";
        ASSERT_TRUE(testing::releaseLeftButton());
        ASSERT_TRUE(see([](const Nodes& nodes) {
            const std::optional<Node> row = ScreenReader::named(nodes, QStringLiteral("Packing list.txt"));
            return row.has_value() && ScreenReader::shows(nodes, QStringLiteral("Sent"));
        })) << "the dropped file is listed";
        shoot(QStringLiteral("files-dropped"));
    }
    {
        SCOPED_TRACE("the media played and paused");
        ASSERT_TRUE(click(QStringLiteral("Media"), ScreenReader::pageTabRole));
        ASSERT_TRUE(seeShown(QStringLiteral("Playback position")));
        // Finds the clock by its place in the reading order, as the node right after the bar. The
        // bound i + 1 keeps a bar at the very end from reading past the list; without a bar the
        // result is empty.
        const auto position = [](const Nodes& nodes) {
            // The elapsed clock stands right after the bar.
            for (qsizetype i = 0; i + 1 < nodes.size(); ++i) {
                if (nodes[i].name == u"Playback position")
                    return nodes[i + 1].name;
            }
            return QString();
        };
        const QString first = position(reader.last());
        // An empty position also differs from `first`, so it is ruled out before the two are
        // compared.
        ASSERT_TRUE(see([&](const Nodes& nodes) { return !position(nodes).isEmpty() && position(nodes) != first; }))
            << "the position moves while playing, from " << qPrintable(first);
        ASSERT_TRUE(click(QStringLiteral("Pause"), buttonRole));
        // The button changes from "Pause" to "Play" once the pause has taken effect, so no
        // position is compared before that.
        ASSERT_TRUE(see([](const Nodes& nodes) { return ScreenReader::named(nodes, QStringLiteral("Play"), buttonRole).has_value(); }));
        // Another section and back: time enough for a clock that still ran to
        // move. The pane made again reads where the pause stood; on a busy
        // machine the old one's clock may not have caught up yet.
        const auto awayAndBack = [&] {
            constexpr uint section = ScreenReader::pageTabRole;
            return click(QStringLiteral("Files"), section) && seeShown(QStringLiteral("Screenshot.png"))
                && click(QStringLiteral("Media"), section) && seeShown(QStringLiteral("Playback position"));
        };
        // The first trip is there to get a pane made after the pause; its position is the
        // reference, and the second trip shows whether it still moves.
        ASSERT_TRUE(awayAndBack());
        const QString paused = position(reader.last());
        ASSERT_TRUE(awayAndBack());
        EXPECT_EQ(position(reader.last()), paused) << "the position stops with the music";
        shoot(QStringLiteral("media-paused"));
    }

    // Ctrl+Q quits, cleanly.
    ASSERT_TRUE(keys({QStringLiteral("ctrl+q")}));
    // Waits up to 30 seconds. The checks below then tell a crash from a normal exit and a normal
    // exit from one with an error code.
    ASSERT_TRUE(process->waitForFinished(30000));
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0);
}

// Runs the whole walk once per size; the last argument names the runs "first" and "large" instead
// of numbering them.
INSTANTIATE_TEST_SUITE_P(Sizes, PersonsWalk,
                         ::testing::Values(WindowSize {"first", std::nullopt}, WindowSize {"large", QSize(1400, 1000)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace nimbrel
