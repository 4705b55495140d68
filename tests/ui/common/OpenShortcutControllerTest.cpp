/*
 * Checks how the stored shortcut becomes a binding at the desktop's shortcut service. A test
 * writes a key and modifiers to the settings, sets the started and paused flags, and calls apply,
 * which brings the binding in line with all of them. A recording service takes the place of the
 * desktop's and can turn a key down, and its signals are raised by hand to play a key press or a
 * late refusal.
 */
#include "ui/common/OpenShortcutController.h"

#include "model/HotKeyCombo.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

// The desktop's shortcut service as far as the controller sees it: what is
// bound now, how often, and combinations that another program holds.
struct RecordingShortcut final : GlobalShortcut {
    std::optional<ShortcutKeys> bound;
    int binds = 0;
    // Holds X11 key codes, as that is what bind compares, not the codes kept in the settings.
    QList<quint32> heldElsewhere;
    bool bind(const ShortcutKeys& keys) override
    {
        // The old binding is dropped before the new keys are looked at, so a refused bind leaves
        // nothing bound.
        unbind();
        ++binds;
        if (heldElsewhere.contains(keys.x11KeyCode))
            return false;
        bound = keys;
        return true;
    }
    void unbind() override { bound.reset(); }
};

struct ShortcutFixture {
    nimbrel::testing::TempFolder folder;
    Settings settings {folder.file(QStringLiteral("Nimbrel.conf"))};
    RecordingShortcut shortcut;
    QList<quint32> opened;
    // Declared last, so the service, settings and list it refers to are built before it and
    // outlive it.
    OpenShortcutController controller {shortcut, settings, [this](quint32 time) { opened.append(time); }};

    // Writes the settings alone; the tests call apply afterwards to have the new values taken up.
    void store(quint32 keyCode, HotKeyModifiers modifiers)
    {
        settings.setInteger(hotKeyCodeKey, keyCode);
        settings.setInteger(hotKeyModifiersKey, modifiers.rawValue());
    }
};

// Settings keep key codes in the Mac numbering while the binding uses X11's: K is stored as 40 and
// bound as 45.
constexpr quint32 macK = 40;
constexpr quint32 macF5 = 96;
constexpr quint32 macEscape = 53;

TEST(OpenShortcutController, BindsTheStoredShortcutOnlyOnceStartedAndNeverWhilePaused)
{
    ShortcutFixture f;
    f.store(macK, {HotKeyModifiers::control, HotKeyModifiers::option});
    f.controller.apply();
    EXPECT_FALSE(f.shortcut.bound) << "not before the program has started";

    f.controller.setStarted(true);
    f.controller.apply();
    ASSERT_TRUE(f.shortcut.bound);
    EXPECT_EQ(f.shortcut.bound->x11KeyCode, 45u);
    EXPECT_EQ(f.shortcut.bound->x11Modifiers, HotKeyModifiers({HotKeyModifiers::control, HotKeyModifiers::option}).x11Mask());
    EXPECT_EQ(f.shortcut.bound->trigger, QStringLiteral("CTRL+ALT+k"));
    EXPECT_FALSE(f.controller.refused());

    // The flag and the apply go together: the binding is checked after apply has seen the pause,
    // and it comes back the same way.
    f.controller.setPaused(true);
    f.controller.apply();
    EXPECT_FALSE(f.shortcut.bound) << "the recorder hears the keys";
    f.controller.setPaused(false);
    f.controller.apply();
    f.controller.apply();
    EXPECT_TRUE(f.shortcut.bound) << "applying twice holds one";

    // The time carried by the signal must reach the open callback unchanged.
    Q_EMIT f.shortcut.activated(1234);
    EXPECT_EQ(f.opened, QList<quint32> {1234});
}

TEST(OpenShortcutController, RefusesWhatTheDesktopOrTheRuleWillNotTake)
{
    struct Case {
        const char* name;
        std::optional<std::pair<quint32, HotKeyModifiers>> stored;
        // Makes the service turn K down, which tells a refusal by the desktop from one by the
        // controller's own rule.
        bool heldElsewhere;
        bool bound;
        bool refused;
    };
    // F5 may stand alone, but K is taken here with Control plus another modifier and refused with
    // Super alone or with Alt and Shift. Escape is refused even with Control and Shift. An empty
    // setting is neither bound nor refused.
    const Case cases[] = {
        {"nothing stored", std::nullopt, false, false, false},
        {"F5 alone", std::pair(macF5, HotKeyModifiers()), false, true, false},
        {"Ctrl+Shift+K", std::pair(macK, HotKeyModifiers {HotKeyModifiers::control, HotKeyModifiers::shift}), false,
         true, false},
        {"Super alone with K", std::pair(macK, HotKeyModifiers::command), false, false, true},
        {"Alt+Shift+K", std::pair(macK, HotKeyModifiers {HotKeyModifiers::option, HotKeyModifiers::shift}), false,
         false, true},
        {"Escape with modifiers", std::pair(macEscape, HotKeyModifiers {HotKeyModifiers::control, HotKeyModifiers::shift}),
         false, false, true},
        {"held by another program", std::pair(macK, HotKeyModifiers {HotKeyModifiers::control, HotKeyModifiers::option}),
         true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, so no binding, setting or held key carries over to the
        // next.
        ShortcutFixture f;
        if (c.stored)
            f.store(c.stored->first, c.stored->second);
        if (c.heldElsewhere)
            f.shortcut.heldElsewhere.append(45);
        f.controller.setStarted(true);
        f.controller.apply();
        EXPECT_EQ(f.shortcut.bound.has_value(), c.bound);
        EXPECT_EQ(f.controller.refused(), c.refused);
    }
}

TEST(OpenShortcutController, AnnouncesEveryApplyOnTheNextTurnAndALaterRefusal)
{
    ShortcutFixture f;
    QSignalSpy changed(&f.controller, &OpenShortcutController::changed);
    f.controller.setPaused(true);
    // Nothing is bound while paused, yet the signal is still due. It must arrive from the event
    // loop, so the count stays 0 until the loop turns.
    f.controller.apply();
    EXPECT_EQ(changed.size(), 0) << "not from inside apply";
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return changed.size() == 1; }, nimbrel::testing::patience)) << "paused, still told";

    f.controller.setPaused(false);
    f.controller.setStarted(true);
    f.store(macK, {HotKeyModifiers::control, HotKeyModifiers::option});
    f.controller.apply();
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return changed.size() == 2; }, nimbrel::testing::patience));
    // A desktop that asks the user may say no after the bind.
    Q_EMIT f.shortcut.refused();
    // The state changes as soon as the refusal arrives, while the changed signal for it is waited
    // for below.
    EXPECT_TRUE(f.controller.refused());
    EXPECT_FALSE(f.controller.isBound());
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return changed.size() == 3; }, nimbrel::testing::patience));
    Q_EMIT f.shortcut.activated(1);
    EXPECT_TRUE(f.opened.isEmpty()) << "a refused shortcut opens nothing";
}

} // namespace
} // namespace nimbrel
