/*
 * Checks how the shortcut recorder on the General settings page takes, refuses, cancels and clears
 * a global shortcut. Where real presses matter, xdotool sends them through the X server, so they
 * meet keyboard grabs as a person's would; those tests skip when it is not installed.
 * RecorderFixture opens the page and starts recording, a press is followed by a wait, and results
 * are read from the settings, the row's text and the grab. OtherClient is a second X connection
 * that tests from outside whether the keyboard is taken, or holds a combination first.
 */
#include "SettingsFixture.h"

#include "model/HotKeyCombo.h"
#include "ui/kit/IconButton.h"
#include "ui/settings/ShortcutRecorder.h"

#include <QProcess>
#include <QShortcut>
#include <QStandardPaths>
#include <QKeyEvent>
#include <QSet>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>

using namespace std::chrono_literals;

namespace nimbrel::testing {
namespace {

// Saved combinations use Mac key codes, while an X grab takes an X keycode, so the one K key is 40
// in a HotKeyCombo and 45 in holdKey.
constexpr quint32 macD = 2;
constexpr quint32 macK = 40;
constexpr quint32 macF5 = 96;
constexpr quint32 x11K = 45;

const HotKeyModifiers control = HotKeyModifiers::control;
const HotKeyModifiers option = HotKeyModifiers::option;
const HotKeyModifiers shift = HotKeyModifiers::shift;
const HotKeyModifiers command = HotKeyModifiers::command;

const QString rule = QStringLiteral("Hold two modifier keys, one of them Super or Ctrl, or use a function key.");
const QString noShortcut = QStringLiteral("Bring Nimbrel to the front from any app.");
const QString saved = QStringLiteral("Press it in any app to bring Nimbrel to the front.");
const QString wouldNotTake = QStringLiteral("Another program already uses this shortcut.  Choose another.");

// Keys pressed through the X server, as a person presses them (xdotool's names).
bool typeKeys(const QStringList& keys)
{
    // Each list item is its own argument to xdotool key: "ctrl+alt+k" is one chord, while "super",
    // "shift" are two presses one after the other. The wait has no time limit, and a program that
    // cannot start gives false, as does a non-zero exit code.
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), QStringList {QStringLiteral("key")} + keys);
    return xdotool.waitForFinished(-1) && xdotool.exitCode() == 0;
}

// Another program on the display.
struct OtherClient {
    // Declared before root, which is read from this connection's setup data as the members are
    // initialised in order. It has to be a separate client, because a client may grab again a
    // keyboard it already holds.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    ~OtherClient()
    {
        xcb_ungrab_key(connection, XCB_GRAB_ANY, root, XCB_MOD_MASK_ANY);
        xcb_disconnect(connection);
    }
    // Whether it may take the whole keyboard now; it gives it back at once.
    bool canGrabKeyboard()
    {
        auto* reply = xcb_grab_keyboard_reply(
            connection, xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
            nullptr);
        // The reply is null when the request fails, and the status differs when another client has
        // the keyboard; both count as not taken. The ungrab below does nothing after a refusal.
        const bool taken = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(reply);
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        // xcb queues requests, and the ungrab has no reply to wait for, so without the flush the
        // keyboard could stay taken.
        xcb_flush(connection);
        return taken;
    }
    // Holds the combination in every Lock and Num Lock state.
    void holdKey(quint32 key, quint32 modifiers)
    {
        // An X key grab matches the modifier state exactly, so a single grab would miss the press
        // while Caps Lock or Num Lock is on. For Ctrl+Alt the mask is 4 | 8 = 12, and the four
        // grabs are for 12, 14, 28 and 30.
        for (quint32 locks : {0u, quint32(XCB_MOD_MASK_LOCK), quint32(XCB_MOD_MASK_2), quint32(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2)}) {
            xcb_grab_key(connection, 1, root, quint16(modifiers | locks), xcb_keycode_t(key), XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC);
        }
        // A round trip, so the server holds them before the test goes on.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
};

// The void helpers use ASSERT, which in googletest needs a function returning void and leaves just
// that helper. press() and stopsRecording() return bool so that the test itself can assert on them
// and stop.
struct RecorderFixture : SettingsFixture {
    ShortcutRecorder* recorder = nullptr;

    void openGeneral()
    {
        openOn(SettingsTab::general);
        recorder = page().findChild<ShortcutRecorder*>();
        ASSERT_TRUE(recorder);
    }
    std::optional<HotKeyCombo> stored() const { return HotKeyCombo::load(settings); }
    void startRecording()
    {
        // The title is checked at once, but the keyboard grab is polled from outside, with a new
        // connection each time. Keys typed before the grab is in place could go to another client
        // rather than to the recorder.
        click(recorder->recordButton());
        ASSERT_TRUE(recorder->isRecording());
        ASSERT_EQ(recorder->recordButton()->title(), QStringLiteral("Type shortcut\u2026"));
        ASSERT_TRUE(spinUntil([this] { return !OtherClient().canGrabKeyboard(); }, patience)) << "the keyboard is ours";
    }
    // The General page over a saved shortcut, recording.
    void recordingOver(HotKeyCombo savedCombo)
    {
        // Saved before the page opens, so that the shortcut is already bound when recording
        // starts. Checking that here gives meaning to a later check that it was let go.
        HotKeyCombo::save(savedCombo, settings);
        openGeneral();
        ASSERT_TRUE(grab->isBound());
        startRecording();
    }
    bool press(const QStringList& keys)
    {
        const bool typed = typeKeys(keys);
        turn();
        return typed;
    }
    bool stopsRecording()
    {
        return spinUntil([this] { return !recorder->isRecording(); }, 5s);
    }
};

bool hasXdotool()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

TEST(ShortcutRecorder, TakesWhatTheRuleAllowsAndRefusesTheRestWithTheRule)
{
    if (!hasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    struct Case {
        QString keys;
        std::optional<HotKeyCombo> taken;
        QString title;
    };
    // The first two hold two modifiers with Ctrl or Super among them, and F5 passes with none or
    // one. Super+K has only one modifier, Shift+Alt+K has two but neither Ctrl nor Super, and K
    // has none. Ctrl+Escape shows that Escape with a modifier does not cancel but is refused by
    // the rule.
    const Case cases[] = {
        {QStringLiteral("ctrl+alt+d"), HotKeyCombo {macD, control | option}, QStringLiteral("Ctrl+Alt+D")},
        {QStringLiteral("shift+super+k"), HotKeyCombo {macK, shift | command}, QStringLiteral("Shift+Super+K")},
        {QStringLiteral("F5"), HotKeyCombo {macF5, {}}, QStringLiteral("F5")},
        {QStringLiteral("shift+F5"), HotKeyCombo {macF5, shift}, QStringLiteral("Shift+F5")},
        {QStringLiteral("super+k"), std::nullopt, {}},
        {QStringLiteral("shift+alt+k"), std::nullopt, {}},
        {QStringLiteral("k"), std::nullopt, {}},
        {QStringLiteral("ctrl+Escape"), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        RecorderFixture f;
        f.openGeneral();
        // A shortcut of the program's own window must not fire while recording.
        int windowShortcut = 0;
        // The shortcut is on the stack but has the window as parent, so it must be declared after
        // the fixture: it is then destroyed first and takes itself off the window, which would
        // otherwise try to delete it.
        QShortcut own(QKeySequence(c.keys), f.window.get(), [&windowShortcut] { ++windowShortcut; });
        f.startRecording();
        ASSERT_TRUE(f.press({c.keys}));
        if (c.taken) {
            ASSERT_TRUE(f.stopsRecording());
            EXPECT_EQ(f.stored(), c.taken);
            EXPECT_EQ(f.recorder->recordButton()->title(), c.title);
            EXPECT_EQ(f.recorder->recordButton()->accessibleName(), QStringLiteral("Shortcut ") + c.title);
            EXPECT_TRUE(f.grab->isBound()) << "the new shortcut is bound at once";
            EXPECT_TRUE(f.shows(saved));
            EXPECT_TRUE(f.recorder->clearButton()->isVisibleTo(f.recorder));
            EXPECT_TRUE(OtherClient().canGrabKeyboard()) << "the keyboard is given back";
        } else {
            ASSERT_TRUE(spinUntil([&f] { return f.shows(rule); }, patience));
            EXPECT_TRUE(f.recorder->isRecording()) << "a refused key goes on recording";
            if (c.keys == u"k")
                f.screenshot(QStringLiteral("recorder-rule"));
            EXPECT_FALSE(f.settings.contains(hotKeyCodeKey));
            // Then a good one is taken, and the rule goes.
            ASSERT_TRUE(f.press({QStringLiteral("ctrl+alt+d")}));
            ASSERT_TRUE(f.stopsRecording());
            EXPECT_EQ(f.stored(), (HotKeyCombo {macD, control | option}));
            f.turn();
            EXPECT_FALSE(f.shows(rule));
        }
        EXPECT_EQ(windowShortcut, 0);
    }
}

TEST(ShortcutRecorder, EscapeAClickOrLeavingThePageCancelAndTheOldShortcutBindsAgain)
{
    if (!hasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    enum class Cancel { escape, secondClick, otherPage };
    for (Cancel cancel : {Cancel::escape, Cancel::secondClick, Cancel::otherPage}) {
        SCOPED_TRACE(int(cancel));
        RecorderFixture f;
        f.recordingOver({macK, control | option});
        EXPECT_FALSE(f.grab->isBound()) << "let go while recording";
        EXPECT_FALSE(f.recorder->clearButton()->isVisibleTo(f.recorder));
        switch (cancel) {
        case Cancel::escape: ASSERT_TRUE(f.press({QStringLiteral("Escape")})); break;
        case Cancel::secondClick: f.click(f.recorder->recordButton()); break;
        case Cancel::otherPage:
            f.window->select(SettingsTab::calls);
            f.turn();
            break;
        }
        EXPECT_TRUE(spinUntil([&f] { return f.grab->isBound(); }, patience));
        EXPECT_FALSE(f.openShortcut->paused());
        EXPECT_EQ(f.stored(), (HotKeyCombo {macK, control | option}));
        EXPECT_TRUE(OtherClient().canGrabKeyboard());
        EXPECT_TRUE(f.window->isVisible()) << "the key the recorder took closes no window";
        // After the change of page the recorder is no longer in view, so its state and title are
        // checked only for the two cancels that stay on General.
        if (cancel != Cancel::otherPage) {
            EXPECT_FALSE(f.recorder->isRecording());
            EXPECT_EQ(f.recorder->recordButton()->title(), QStringLiteral("Ctrl+Alt+K"));
        }
    }
}

TEST(ShortcutRecorder, ModifiersAloneRecordNothing)
{
    if (!hasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    RecorderFixture f;
    f.openGeneral();
    f.startRecording();
    // What reaches the program, seen before anything of it takes the keys.
    struct Seen : QObject {
        QSet<int> keys;
        // On the application object a filter sees events before their receivers do; returning
        // false lets them go on to the recorder.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                keys.insert(static_cast<QKeyEvent*>(event)->key());
            return false;
        }
    } seen;
    QCoreApplication::instance()->installEventFilter(&seen);
    ASSERT_TRUE(f.press({QStringLiteral("ctrl")}));
    ASSERT_TRUE(f.press({QStringLiteral("alt")}));
    ASSERT_TRUE(f.press({QStringLiteral("super"), QStringLiteral("shift"), QStringLiteral("Num_Lock"),
                         QStringLiteral("Num_Lock")}));
    // Num Lock is sent last, so once it has arrived the presses before it have too. Without this
    // proof, the checks that nothing was recorded would also pass if no key had reached the
    // program.
    ASSERT_TRUE(spinUntil([&seen] { return seen.keys.contains(Qt::Key_NumLock); }, patience)) << "the presses never arrived";
    QCoreApplication::instance()->removeEventFilter(&seen);
    for (const int key : {int(Qt::Key_Control), int(Qt::Key_Alt), int(Qt::Key_Shift)})
        EXPECT_TRUE(seen.keys.contains(key)) << key;
    EXPECT_TRUE(seen.keys.contains(Qt::Key_Super_L) || seen.keys.contains(Qt::Key_Meta));
    EXPECT_TRUE(f.recorder->isRecording());
    EXPECT_FALSE(f.shows(rule)) << "no key was pressed yet";
    EXPECT_FALSE(f.settings.contains(hotKeyCodeKey));
}

TEST(ShortcutRecorder, TheSavedShortcutStaysQuietWhileRecordingAndWorksAfter)
{
    if (!hasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    RecorderFixture f;
    f.recordingOver({macK, control | option});
    // The same combination is pressed twice: first the recorder takes it and the list stays empty,
    // then the shortcut hears it and the list holds one entry.
    ASSERT_TRUE(f.press({QStringLiteral("ctrl+alt+k")}));
    ASSERT_TRUE(f.stopsRecording());
    EXPECT_TRUE(f.raisedByShortcut.isEmpty()) << "the recorder heard it, not the shortcut";
    EXPECT_EQ(f.stored(), (HotKeyCombo {macK, control | option}));

    ASSERT_TRUE(f.press({QStringLiteral("ctrl+alt+k")}));
    EXPECT_TRUE(spinUntil([&f] { return f.raisedByShortcut.size() == 1; }, patience));
}

TEST(ShortcutRecorder, LosingActivationEndsTheRecordingAndFreesTheKeyboard)
{
    if (!hasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    RecorderFixture f;
    f.recordingOver({macK, control | option});
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another window"));
    other.resize(200, 100);
    // No key or click touches the recorder here, so only the loss of activation can end the
    // recording. The press further down is made after the other window was activated, which a
    // global shortcut must still hear.
    ASSERT_TRUE(showActive(other));
    ASSERT_TRUE(f.stopsRecording());
    EXPECT_TRUE(OtherClient().canGrabKeyboard());
    EXPECT_TRUE(f.grab->isBound());
    ASSERT_TRUE(f.press({QStringLiteral("ctrl+alt+k")}));
    EXPECT_TRUE(spinUntil([&f] { return f.raisedByShortcut.size() == 1; }, patience)) << "the saved shortcut works again";
}

TEST(ShortcutRecorder, ACombinationAnotherProgramHoldsIsSavedAndSaidNotToTake)
{
    if (!hasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    OtherClient other;
    // Taken before the page opens, and held until the fixture is gone because other is declared
    // first. Keycode 45 with Control and Mod1 is the X form of macK with control and option.
    other.holdKey(x11K, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
    RecorderFixture f;
    f.openGeneral();
    EXPECT_TRUE(f.shows(noShortcut));
    f.startRecording();
    ASSERT_TRUE(f.press({QStringLiteral("ctrl+alt+k")}));
    ASSERT_TRUE(f.stopsRecording()) << "recording holds the keyboard, so the other program's grab hears nothing";
    EXPECT_EQ(f.stored(), (HotKeyCombo {macK, control | option})) << "kept, though not bound";
    EXPECT_FALSE(f.grab->isBound());
    EXPECT_TRUE(spinUntil([&f] { return f.shows(wouldNotTake); }, patience));
    f.screenshot(QStringLiteral("recorder-would-not-take"));

    f.click(f.recorder->clearButton());
    EXPECT_FALSE(f.settings.contains(hotKeyCodeKey));
    EXPECT_FALSE(f.settings.contains(hotKeyModifiersKey));
    EXPECT_TRUE(spinUntil([&f] { return f.shows(noShortcut); }, patience));
    EXPECT_EQ(f.recorder->recordButton()->title(), QStringLiteral("Record Shortcut"));
}

TEST(ShortcutRecorder, ClearingFromTheKeyboardHandsFocusToTheRecordButton)
{
    RecorderFixture f;
    HotKeyCombo::save(HotKeyCombo {macF5, {}}, f.settings);
    f.openGeneral();
    EXPECT_EQ(f.recorder->recordButton()->title(), QStringLiteral("F5"));
    IconButton* clear = f.recorder->clearButton();
    clear->setFocus(Qt::TabFocusReason);
    // keyClick sends the key straight to the button inside the process, so this test needs no
    // xdotool. The button hides once the shortcut is gone, so focus has to move to a control that
    // is still there.
    QTest::keyClick(clear, Qt::Key_Space);
    f.turn();
    EXPECT_FALSE(f.settings.contains(hotKeyCodeKey));
    EXPECT_FALSE(f.grab->isBound());
    EXPECT_FALSE(clear->isVisibleTo(f.recorder));
    EXPECT_TRUE(f.recorder->recordButton()->hasFocus());
}

TEST(ShortcutRecorder, TheRowSaysWhenTheDesktopLetsNoShortcutReachEveryProgram)
{
    RecorderFixture f;
    // Set before the page opens, as the text is checked right after that with no wait.
    f.shortcutEverywhere = false; // a Wayland session without the portal
    f.openGeneral();
    EXPECT_TRUE(f.shows(QStringLiteral("This desktop lets Nimbrel hear a shortcut only in some programs.  To have one "
                                       "everywhere, set it to run nimbrel in the desktop's own keyboard settings.")));
    f.screenshot(QStringLiteral("recorder-some-programs"));
}

} // namespace
} // namespace nimbrel::testing
