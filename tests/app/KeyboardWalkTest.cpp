#include "Desktop.h"
#include "ProgramFixture.h"
#include "StandInProgram.h"
#include "ScreenReader.h"
#include "XKeyboard.h"

#include "support/FakeNotificationServer.h"
#include "support/NetworkNamespace.h"
#include "support/Waiting.h"
#include "support/WindowManagerReady.h"
#include "support/XPointer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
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


// Window 0 means the whole screen, so `area` is in screen coordinates, the same ones the reader's
// extents are compared in, and the picture holds whatever is really shown there.
QImage pixelsIn(const QRect& area)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// Joins the named nodes for a failure message, the focused one marked with a star, as in "Messages
// | *Continue". Nodes without a name are left out.
QString describe(const Nodes& nodes)
{
    QStringList named;
    for (const Node& node : nodes) {
        if (!node.name.isEmpty())
            named.append((node.focused ? QStringLiteral("*") : QString()) + node.name);
    }
    return named.join(u" | ");
}

// The keyboard is on a control of `window` that lies on the screen and inside that window.
void expectFocusShown(ScreenReader& reader, qint64 pid, const QString& window, const char* step)
{
    SCOPED_TRACE(step);
    // One read serves both lookups, so the control and its window are compared as they stood at
    // the same moment.
    const Nodes nodes = reader.read(pid);
    const std::optional<Node> focused = ScreenReader::focused(nodes);
    // A failed ASSERT leaves this helper only; the calling test is marked as failed but goes on
    // with its next line.
    ASSERT_TRUE(focused) << "nothing holds the keyboard";
    const std::optional<Node> frame = ScreenReader::named(nodes, window);
    ASSERT_TRUE(frame) << qPrintable(window) << " is not shown";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Checked on its own, since an empty rectangle says nothing about where the control is drawn.
    EXPECT_FALSE(focused->extents.isEmpty()) << qPrintable(focused->name);
    EXPECT_TRUE(screen.contains(focused->extents)) << qPrintable(focused->name) << " lies off the screen";
    EXPECT_TRUE(frame->extents.contains(focused->extents)) << qPrintable(focused->name) << " lies outside its window";
}

// A person who uses no pointer: from the first start on the demo phone,
// every step by keys alone, and at each the keyboard on a control that shows
// on the screen, inside its window, with a ring that shows where it is.
class KeyboardWalk : public ::testing::Test {
protected:
    // The window manager is up before the test body starts the program, so the program's first
    // window is already managed. A skip or a failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        if (!testing::toolsInstalled({"openbox", "xdotool", "xwininfo"}))
            GTEST_SKIP();
        ASSERT_TRUE(program.ready());
        ASSERT_TRUE(reader.ready());
        // The process starts as it is constructed, hence the optional: nothing is launched until
        // the tools are known to be there.
        windowManager.emplace(QStringLiteral("openbox"), QStringList {});
        ASSERT_TRUE(testing::waitForWindowManager()) << "openbox is up";
        ASSERT_TRUE(banners.start());
    }

    // Returns a bool instead of asserting, so that the failure is reported at the step that asked.
    // On a miss it prints the names last read, with their roles and the focus, to show where the
    // walk got stuck.
    bool see(const std::function<bool(const Nodes&)>& holds)
    {
        if (reader.waitUntil(pid, holds))
            return true;
        for (const Node& node : reader.last()) {
            if (!node.name.isEmpty())
                std::printf("  [%u]%s %s\n", node.role, node.focused ? " (focused)" : "", qPrintable(node.name));
        }
        return false;
    }
    bool focusedOn(const std::function<bool(const QString&)>& fits)
    {
        return see([&](const Nodes& nodes) { return fits(ScreenReader::focusedName(nodes)); });
    }
    bool keys(const QStringList& names) { return testing::pressKeys(names); }
    // The text goes to whatever holds the keyboard, so the steps wait for the right field to be
    // focused first. The 20 is xdotool's pause between keystrokes in milliseconds.
    bool type(const QString& text) { return testing::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text}); }
    bool tabTo(const std::function<bool(const QString&)>& fits) { return testing::tabTo(reader, pid, fits); }

    // The member hides the free function of the same name, so the call has to be qualified;
    // without that it would look for a member taking four arguments.
    void expectFocusShown(const QString& window, const char* step) { nimbrel::expectFocusShown(reader, pid, window, step); }
    // The focused control draws differently once the keyboard leaves it: its ring.
    void expectFocusRing(const char* step)
    {
        SCOPED_TRACE(step);
        const std::optional<Node> focused = ScreenReader::focused(reader.read(pid));
        ASSERT_TRUE(focused && !focused->extents.isEmpty());
        // A ring may be drawn just outside the control, so 4 pixels are added on each side: a
        // control of 100 by 30 is compared over 108 by 38.
        const QRect around = focused->extents.adjusted(-4, -4, 4, 4);
        // Taken before the Tab, while the ring should be showing; the same area is grabbed again
        // once the keyboard has moved on.
        const QImage with = pixelsIn(around);
        ASSERT_TRUE(keys({QStringLiteral("Tab")}));
        // The neighbour must have a name, and a different one, or this cannot tell that the
        // keyboard has moved.
        ASSERT_TRUE(focusedOn([&](const QString& name) { return !name.isEmpty() && name != focused->name; }));
        // Polled, because the program may redraw a little after the reader already reports the new
        // focus.
        EXPECT_TRUE(testing::pollUntil([&] { return pixelsIn(around) != with; })) << qPrintable(focused->name) << " shows no ring";
        // Puts the keyboard back where it was, so the caller can press Return on the same control
        // right after this check.
        ASSERT_TRUE(keys({QStringLiteral("shift+Tab")}));
        ASSERT_TRUE(focusedOn([&](const QString& name) { return name == focused->name; }));
    }

    // Declared first because the reader and the notification server are built from its bus;
    // members are destroyed in reverse order, so it also outlasts them.
    testing::ProgramFixture program;
    ScreenReader reader {program.client(), program.busAddress()};
    std::optional<testing::DesktopProcess> windowManager;
    testing::FakeNotificationServer banners {program.busAddress(), {QStringLiteral("actions"), QStringLiteral("body")}};
    // Stays 0 until the test has started the program and learnt who owns its name; the helpers
    // above read this process, so they are of use only after that.
    qint64 pid = 0;
};

TEST_F(KeyboardWalk, FromTheFirstStartThroughPairingARepliedNotificationATextAndTheSettingsWindow)
{
    const QString main = QStringLiteral("Nimbrel");
    // Set before the start, so that the program comes up on the demo phone.
    program.setTransportPreference(QStringLiteral("demo"));
    program.start();
    const std::optional<qint64> owner = program.ownerPid();
    ASSERT_TRUE(owner) << qPrintable(program.firstErrors());
    pid = *owner;
    ASSERT_TRUE(see([](const Nodes& nodes) { return ScreenReader::shows(nodes, QStringLiteral("Galaxy S24")); }));
    // Simulated keys go to the active window, so the program's window is made active before the
    // first one is pressed.
    ASSERT_TRUE(testing::activateWindowTitled(main));
    ASSERT_TRUE(focusedOn([](const QString& name) { return !name.isEmpty(); })) << "the window's keyboard is somewhere";
    expectFocusShown(main, "the first start");

    {
        SCOPED_TRACE("pairing the demo phone");
        ASSERT_TRUE(tabTo([](const QString& name) { return name == u"Found devices"; }));
        expectFocusShown(main, "the found list");
        // Down moves onto a row of the list and Return chooses it; the wait for "Pair" below
        // confirms that both arrived.
        ASSERT_TRUE(keys({QStringLiteral("Down"), QStringLiteral("Return")}));
        ASSERT_TRUE(focusedOn([](const QString& name) { return name == u"Pair"; }));
        expectFocusShown(main, "Pair");
        expectFocusRing("Pair");
        ASSERT_TRUE(keys({QStringLiteral("Return")}));
        ASSERT_TRUE(see([](const Nodes& nodes) { return ScreenReader::shows(nodes, QStringLiteral("Paired with Galaxy S24")); }));
        ASSERT_TRUE(focusedOn([](const QString& name) { return name == u"Continue"; }));
        expectFocusShown(main, "Continue");
        ASSERT_TRUE(keys({QStringLiteral("Return")}));
        ASSERT_TRUE(see([](const Nodes& nodes) { return ScreenReader::shows(nodes, QStringLiteral("Search Messages")); }));
        // The search field may be shown before the keyboard has moved into the new pane, so the
        // focus is awaited separately.
        ASSERT_TRUE(focusedOn([](const QString& name) { return !name.isEmpty(); })) << "the keyboard went on into Messages";
        expectFocusShown(main, "Messages");
    }
    {
        SCOPED_TRACE("a text in a conversation");
        ASSERT_TRUE(tabTo([](const QString& name) { return name == u"Noor Haddad"; }));
        expectFocusShown(main, "the conversation's row");
        expectFocusRing("the conversation's row");
        ASSERT_TRUE(keys({QStringLiteral("Return")}));
        ASSERT_TRUE(focusedOn([](const QString& name) { return name == u"Message"; })) << "the composer holds the keyboard";
        expectFocusShown(main, "the composer");
        ASSERT_TRUE(type(QStringLiteral("On my way")));
        ASSERT_TRUE(keys({QStringLiteral("Return")}));
        // Waits for the settled state: a single bubble with no "Sending…" left. A second copy or a
        // send that hangs keeps this false until the wait runs out.
        ASSERT_TRUE(see([](const Nodes& nodes) {
            return count(nodes, QStringLiteral("On my way")) == 1 && !ScreenReader::shows(nodes, QStringLiteral("Sending…"));
        }));
        expectFocusShown(main, "after the send");
        ASSERT_TRUE(tabTo([](const QString& name) { return name == u"Back to conversations"; }));
        ASSERT_TRUE(keys({QStringLiteral("Return")}));
        // Leaving a conversation must bring the keyboard back to the row it was opened from, not
        // to the top of the window.
        ASSERT_TRUE(focusedOn([](const QString& name) { return name == u"Noor Haddad"; })) << "back on the conversation's row";
        expectFocusShown(main, "back in the list");
    }
    {
        SCOPED_TRACE("a reply in the Notifications pane");
        ASSERT_TRUE(tabTo([](const QString& name) { return name == u"Notifications"; }));
        ASSERT_TRUE(keys({QStringLiteral("Return")}));
        ASSERT_TRUE(see([](const Nodes& nodes) {
            const std::optional<Node> focused = ScreenReader::focused(nodes);
            // Return was pressed on the section's tab, so a focus still on a tab would mean that
            // the keyboard never entered the pane.
            return focused && focused->role != ScreenReader::pageTabRole
                && ScreenReader::shows(nodes, QStringLiteral("Notifications from Messages"));
        })) << "the keyboard went into the section";
        expectFocusShown(main, "the Notifications pane");
        // The button's name begins with "Reply to", while the field it opens is named exactly
        // "Reply"; the two waits depend on that difference.
        ASSERT_TRUE(tabTo([](const QString& name) { return name.startsWith(u"Reply to"); }));
        expectFocusShown(main, "Reply");
        expectFocusRing("Reply");
        const QString replied = ScreenReader::focusedName(reader.last());
        ASSERT_TRUE(keys({QStringLiteral("Return")}));
        ASSERT_TRUE(focusedOn([](const QString& name) { return name == u"Reply"; })) << "the reply's field";
        expectFocusShown(main, "the reply's field");
        ASSERT_TRUE(type(QStringLiteral("Thanks")));
        ASSERT_TRUE(keys({QStringLiteral("Return")}));
        ASSERT_TRUE(see([](const Nodes& nodes) {
            const QString now = ScreenReader::focusedName(nodes);
            // The focus leaving the field is not enough: the field itself, a node named "Reply"
            // with the text role, must be gone too.
            return !now.isEmpty() && now != u"Reply" && !ScreenReader::named(nodes, QStringLiteral("Reply"), 61u);
        })) << "the reply went";
        const QString after = ScreenReader::focusedName(reader.last());
        // When the field goes, the keyboard must not fall on a control that dismisses or mutes,
        // where one more Return would act on the notification.
        EXPECT_FALSE(after.startsWith(u"Dismiss") || after.startsWith(u"Mute")) << "the keyboard lands on " << qPrintable(after);
        expectFocusShown(main, "after the reply");
        (void)replied;
    }
    {
        SCOPED_TRACE("the settings window and back");
        ASSERT_TRUE(keys({QStringLiteral("ctrl+comma")}));
        const QString settings = QStringLiteral("Nimbrel Settings");
        ASSERT_TRUE(see([&](const Nodes& nodes) {
            const std::optional<Node> window = ScreenReader::named(nodes, settings);
            const std::optional<Node> focused = ScreenReader::focused(nodes);
            // Both windows belong to the same process, so a focused control alone proves nothing;
            // it has to lie within the settings window's own extents.
            return window && focused && window->extents.contains(focused->extents);
        })) << "the settings window holds the keyboard";
        expectFocusShown(settings, "the settings window");
        ASSERT_TRUE(keys({QStringLiteral("Tab")}));
        expectFocusShown(settings, "a Tab in the settings window");
        ASSERT_TRUE(keys({QStringLiteral("Escape")}));
        ASSERT_TRUE(see([&](const Nodes& nodes) { return !ScreenReader::shows(nodes, settings); })) << "Escape closes it";
        // Closing the window and the return of the focus are two events, so the second is awaited
        // before its place is checked.
        ASSERT_TRUE(focusedOn([](const QString& name) { return !name.isEmpty(); }));
        expectFocusShown(main, "back in the main window");
    }
}

// The same person with a real phone on the network (the stand-in): the
// search, the choice, Pair and Continue, by keys, the keyboard always shown.
class KeyboardWalkWithAPhone : public ::testing::Test, protected testing::StandInProgram {
protected:
    void SetUp() override
    {
        NIMBREL_SKIP_WITHOUT_NAMESPACES();
        // start() reports problems through fatal failures, which by themselves would end only
        // start(); the wrapper ends SetUp as well, so the test body does not run on a half-made
        // setup.
        ASSERT_NO_FATAL_FAILURE(start());
    }
};

TEST_F(KeyboardWalkWithAPhone, PairsAndGoesOnIntoMessages)
{
    const QString main = QStringLiteral("Nimbrel");
    ASSERT_NO_FATAL_FAILURE(searchChooseAndPair());
    // Declared before the background task, whose function refers to it, so that it is destroyed
    // after the task.
    testing::PhonePrompt prompt;
    // The phone's side runs beside the test, because the test has to look at the screen while the
    // phone still holds its answer back.
    testing::Background<std::optional<testing::StandInPhone::Answered>> side(
        [&] { return answerAs(testing::StandInPhone::PairingPlan::Answer::accept, prompt); });
    ASSERT_TRUE(testing::spinUntil([&] { return !prompt.shownKey().isEmpty(); }, testing::patience));
    // Checked before the release below: once the phone accepts, the view with the key gives way to
    // the paired one.
    expectFocusShown(reader, pid, main, "the key shown");
    prompt.release();
    const QString paired = QStringLiteral("Paired with %1").arg(testing::standInPhoneName);
    ASSERT_TRUE(reader.waitUntil(pid, [&](const Nodes& nodes) { return ScreenReader::shows(nodes, paired); }));
    // Waits for the phone's side to end before the walk goes on, and fails if that takes more than
    // ten seconds.
    ASSERT_TRUE(side.wait(10s));
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return ScreenReader::focusedName(nodes) == u"Continue"; }))
        << "the keyboard is on Continue, where its ring shows";
    expectFocusShown(reader, pid, main, "Continue");
    ASSERT_TRUE(testing::pressKeys({QStringLiteral("Return")}));
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) {
        // The link the stand-in handed back is gone: the pane may hold no conversations.
        const bool messages = ScreenReader::shows(nodes, QStringLiteral("Search Messages"))
            || ScreenReader::shows(nodes, QStringLiteral("No Conversations"));
        // Either heading counts as Messages, but a control with a name must hold the keyboard in
        // both cases.
        return messages && !ScreenReader::focusedName(nodes).isEmpty();
    })) << "the keyboard went on into Messages: " << qPrintable(describe(reader.last()));
    expectFocusShown(reader, pid, main, "Messages");
}

} // namespace
} // namespace nimbrel
