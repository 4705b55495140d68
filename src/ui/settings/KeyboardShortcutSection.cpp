/*
 * Builds the settings card where the shortcut that opens the program is recorded or cleared. A
 * change from the recorder is saved to the settings, applied by the controller, then read back
 * into a shared state together with the controller's refusal. The subtitle and the recorder field
 * draw on that state, so they show what is stored and how the last bind went, not the keys just
 * pressed. The same read-back runs when the controller signals a change and when the application
 * becomes active.
 */
#include "ui/settings/KeyboardShortcutSection.h"

#include "base/Observation.h"
#include "base/ObservedSettings.h"
#include "model/KeyboardLayout.h"
#include "platform/KeymapSource.h"
#include "ui/common/OpenShortcutController.h"
#include "ui/settings/SettingsRows.h"
#include "ui/settings/ShortcutRecorder.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

namespace nimbrel {

using namespace layout;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("KeyboardShortcutSection", text);
}

// What the row shows, kept to the stored shortcut and the last bind.
struct ShortcutState {
    Observable<std::optional<HotKeyCombo>> combo;
    Observable<bool> refused {false};
    Observable<bool> showRule {false};
};

// The keymap is read at each call rather than once here, so a caption made after a layout switch
// uses the new layout. With a null source or no current keymap, displayText gets an empty lookup.
std::function<QString(const HotKeyCombo&)> captionIn(KeymapSource* keymap)
{
    return [keymap](const HotKeyCombo& combo) {
        std::optional<KeyboardLayout> layout;
        if (keymap) {
            if (const auto current = keymap->currentKeymap())
                layout = KeyboardLayout::fromKeymap(current->text, current->layout);
        }
        return combo.displayText(layout ? layout->lookup() : KeyCharacterLookup());
    };
}

} // namespace

layout::Item keyboardShortcutSection(ObservedSettings& observed, OpenShortcutController& controller, KeymapSource* keymap)
{
    Settings& settings = observed.store();
    // Shared, because the subtitle and the recorder's callbacks go on using it after this function
    // has returned.
    auto state = std::make_shared<ShortcutState>();
    auto reload = [state, &settings, &controller] {
        state->combo.set(HotKeyCombo::load(settings));
        state->refused.set(controller.refused());
    };
    reload();
    // The first case that holds wins, so a refused shortcut hides the rule text even while
    // showRule is set. A refusal counts only while a shortcut is stored: once it is cleared, the
    // later cases decide.
    auto subtitle = [state, &controller] {
        if (state->refused.get() && state->combo.get())
            return tr("Another program already uses this shortcut.  Choose another.");
        if (state->showRule.get())
            return tr("Hold two modifier keys, one of them Super or Ctrl, or use a function key.");
        if (!controller.reachesEveryProgram())
            return tr("This desktop lets Nimbrel hear a shortcut only in some programs.  To have one everywhere, set it "
                      "to run nimbrel in the desktop's own keyboard settings.");
        if (!state->combo.get())
            return tr("Bring Nimbrel to the front from any app.");
        return tr("Press it in any app to bring Nimbrel to the front.");
    };
    auto recorder = widget<ShortcutRecorder>([state, reload, &settings, &controller, keymap](Theme& theme) {
        ShortcutRecorder::Callbacks callbacks {
            .onChange =
                [state, reload, &settings, &controller](const std::optional<HotKeyCombo>& combo) {
                    state->showRule.set(false);
                    // The order matters: apply() is passed no shortcut, so the new one is stored
                    // first, and reload() comes last because refused() has to be read after the
                    // attempt.
                    HotKeyCombo::save(combo, settings);
                    controller.apply();
                    reload();
                },
            .onRefusedKey = [state] { state->showRule.set(true); },
            // The rule goes, on the next turn, once a recording starts or ends.
            .onRecordingChanged = [state](bool) { QTimer::singleShot(0, [state] { state->showRule.set(false); }); },
        };
        auto* field = new ShortcutRecorder(theme, controller, captionIn(keymap), std::move(callbacks));
        field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        bind(field, [field, state] { field->setCombo(state->combo.get()); });
        // Every apply is told, so a refusal just made shows; a return to the
        // program reads the stored shortcut afresh.
        QObject::connect(&controller, &OpenShortcutController::changed, field, reload);
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, field, [reload](Qt::ApplicationState now) {
            if (now == Qt::ApplicationActive)
                reload();
        });
        return field;
    });
    return settings_rows::section(
        tr("Keyboard Shortcut"),
        tr("Click Record Shortcut, then press the keys, for example Ctrl+Alt+D.  Press Escape to cancel."),
        {settings_rows::row(tr("Open Nimbrel"), std::function<QString()>(subtitle), settings_rows::fixed(false),
                            std::move(recorder))});
}

} // namespace nimbrel
