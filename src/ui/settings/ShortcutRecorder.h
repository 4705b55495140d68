#pragma once

#include "model/HotKeyCombo.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QKeyEvent;

namespace nimbrel {

class ActionButton;
class IconButton;
class OpenShortcutController;
class Theme;

// The record button and the clear button of the open shortcut. While it
// records, the saved shortcut is let go and the keyboard grabbed, so every
// press comes here: not to the program's other controls, not to another
// program's grab. A key that breaks the rule is refused with a beep;
// Escape, a second click, losing activation or going off screen cancel.
class ShortcutRecorder : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        // After a recording or a clear, with the new shortcut or none.
        std::function<void(const std::optional<HotKeyCombo>&)> onChange;
        std::function<void()> onRefusedKey;
        std::function<void(bool recording)> onRecordingChanged;
    };
    // `caption` writes a shortcut as the record button shows it.
    ShortcutRecorder(Theme& theme, OpenShortcutController& controller,
                     std::function<QString(const HotKeyCombo&)> caption, Callbacks callbacks,
                     QWidget* parent = nullptr);
    ~ShortcutRecorder() override;

    // The shortcut shown; a recording in progress is never disturbed.
    void setCombo(const std::optional<HotKeyCombo>& combo);
    const std::optional<HotKeyCombo>& combo() const { return combo_; }
    bool isRecording() const { return recording_; }
    void startRecording();
    void stopRecording();

    ActionButton* recordButton() const { return record_; }
    IconButton* clearButton() const { return clear_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void handleKey(const QKeyEvent& event);
    void clear();
    void refreshButtons();
    void letGo();

    OpenShortcutController& controller_;
    std::function<QString(const HotKeyCombo&)> caption_;
    Callbacks callbacks_;
    ActionButton* record_;
    IconButton* clear_;
    std::optional<HotKeyCombo> combo_;
    bool recording_ = false;
    bool listening_ = false;
};

} // namespace nimbrel
