/*
 * Records a global shortcut from the keyboard, shows it on a button and lets the user clear it.
 * Starting a recording pauses the saved shortcut, filters the whole application's events and grabs
 * the keyboard. It ends either in handleKey, which saves a usable combination, or in
 * stopRecording, which keeps the old one. Both paths release the keyboard, unpause the controller
 * and apply it again.
 */
#include "ui/settings/ShortcutRecorder.h"

#include "model/MacKeyCodes.h"
#include "ui/common/OpenShortcutController.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/PlainText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>

namespace nimbrel {

namespace {

// Compared with the Mac key code that handleKey derives from the scan code, not with a Qt key.
constexpr quint32 macEscape = 53;

// Held with a key, never one themselves.
bool isModifierOrLock(int key)
{
    switch (key) {
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Shift:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

ShortcutRecorder::ShortcutRecorder(Theme& theme, OpenShortcutController& controller,
                                   std::function<QString(const HotKeyCombo&)> caption, Callbacks callbacks,
                                   QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , caption_(std::move(caption))
    , callbacks_(std::move(callbacks))
{
    record_ = new ActionButton(theme, tr("Record Shortcut"), false);
    record_->setToolTip(plainToolTip(tr("Record a keyboard shortcut that brings Nimbrel to the front from any app")));
    record_->setMinimumWidth(150);
    // One button does both: a second click while recording cancels.
    record_->onClick([this] { recording_ ? stopRecording() : startRecording(); });
    clear_ = new IconButton(theme, {.symbol = QStringLiteral("xmark.circle.fill"), .points = 13}, tr("Clear shortcut"));
    clear_->setToolTip(plainToolTip(tr("Clear shortcut")));
    clear_->onClick([this] { clear(); });
    auto* buttons = new QHBoxLayout(this);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
    buttons->addWidget(record_, 0, Qt::AlignVCenter);
    buttons->addWidget(clear_, 0, Qt::AlignVCenter);
    refreshButtons();
}

ShortcutRecorder::~ShortcutRecorder()
{
    // A recording never outlives its view, and the saved shortcut is never left paused.
    stopRecording();
}

void ShortcutRecorder::setCombo(const std::optional<HotKeyCombo>& combo)
{
    // A value arriving during a recording is dropped, not kept for later, so it cannot replace the
    // button's prompt.
    if (recording_)
        return;
    combo_ = combo;
    refreshButtons();
}

void ShortcutRecorder::refreshButtons()
{
    if (recording_) {
        record_->setTitle(tr("Type shortcut\u2026"));
        record_->setAccessibleName(tr("Type shortcut"));
    } else if (!combo_) {
        record_->setTitle(tr("Record Shortcut"));
        record_->setAccessibleName(tr("Record Shortcut"));
    } else {
        const QString text = caption_(*combo_);
        record_->setTitle(text);
        record_->setAccessibleName(tr("Shortcut %1").arg(text));
    }
    clear_->setVisible(combo_ && !recording_);
}

void ShortcutRecorder::startRecording()
{
    if (recording_)
        return;
    recording_ = true;
    controller_.setPaused(true);
    controller_.apply(); // the saved shortcut lets go, so its keys come here
    // Installed on the application, so it also sees key events meant for other widgets, which a
    // filter on this widget alone would miss.
    qApp->installEventFilter(this);
    listening_ = true;
    grabKeyboard();
    refreshButtons();
    if (callbacks_.onRecordingChanged)
        callbacks_.onRecordingChanged(true);
}

void ShortcutRecorder::letGo()
{
    // Keeps the filter and the grab paired with their release, so callers may call this at any
    // time, even twice.
    if (!listening_)
        return;
    listening_ = false;
    qApp->removeEventFilter(this);
    releaseKeyboard();
}

void ShortcutRecorder::stopRecording()
{
    letGo();
    // Hiding, deactivation, clearing and destruction all come here, often with no recording
    // running; then the controller and the callbacks are left alone.
    if (!recording_)
        return;
    recording_ = false;
    controller_.setPaused(false);
    controller_.apply(); // the saved shortcut, unchanged, binds again
    refreshButtons();
    if (callbacks_.onRecordingChanged)
        callbacks_.onRecordingChanged(false);
}

bool ShortcutRecorder::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claimed, so no menu or window shortcut of the program fires.
        event->accept();
        return true;
    case QEvent::KeyPress:
        handleKey(static_cast<const QKeyEvent&>(*event));
        return true;
    case QEvent::KeyRelease:
        // Swallowed like the press, so no widget receives a release for a key it never saw go
        // down.
        return true;
    case QEvent::WindowDeactivate:
        // The filter sees every window's events; only losing this recorder's own window cancels.
        if (watched == window())
            stopRecording();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ShortcutRecorder::hideEvent(QHideEvent* event)
{
    stopRecording();
    QWidget::hideEvent(event);
}

void ShortcutRecorder::handleKey(const QKeyEvent& event)
{
    // A modifier pressed alone is no shortcut yet. It is read from the event of the key that
    // follows.
    if (!recording_ || isModifierOrLock(event.key()))
        return;
    const HotKeyModifiers modifiers = HotKeyModifiers::fromQt(event.modifiers());
    // Taken from the scan code, so it stands for the physical key rather than the character it
    // types. A key without a Mac code gives nullopt.
    const std::optional<quint32> keyCode = MacKeyCodes::macKeyCode(event.nativeScanCode());
    // Only a bare Escape cancels; with a modifier held it goes on to the check below like any
    // other key.
    if (keyCode == macEscape && modifiers.isEmpty()) {
        stopRecording(); // cancelled; nothing is saved
        return;
    }
    const std::optional<HotKeyCombo> combo = keyCode ? std::optional(HotKeyCombo {*keyCode, modifiers}) : std::nullopt;
    // `combo_` is not touched yet, so cancelling after a refused key still returns to the previous
    // shortcut.
    if (!combo || !combo->isUsable()) {
        QApplication::beep();
        if (callbacks_.onRefusedKey)
            callbacks_.onRefusedKey();
        return; // still recording
    }
    combo_ = combo;
    // The recording ends before onChange runs, so a setCombo called from that callback is not
    // ignored.
    letGo();
    recording_ = false;
    refreshButtons();
    // Has to come before apply, which would otherwise bind before the new shortcut has been handed
    // over. That is why stopRecording, which applies at once, is not used here.
    if (callbacks_.onChange)
        callbacks_.onChange(combo_);
    controller_.setPaused(false);
    controller_.apply(); // binds the shortcut just saved
    if (callbacks_.onRecordingChanged)
        callbacks_.onRecordingChanged(false);
}

void ShortcutRecorder::clear()
{
    // Read first, because hiding the button takes its focus away.
    const bool hadFocus = clear_->hasFocus();
    stopRecording();
    combo_.reset();
    refreshButtons(); // the clear button hides itself
    if (callbacks_.onChange)
        callbacks_.onChange(std::nullopt);
    // Focus moves on to the record button instead of going with the clear button.
    if (hadFocus)
        QTimer::singleShot(0, this, [this] {
            // Runs after the current event has been handled, when the button may have been hidden
            // or disabled, so both are checked again. With `this` as context, the call is dropped
            // if the recorder is destroyed first.
            if (record_->isVisible() && record_->isEnabled())
                record_->setFocus(Qt::TabFocusReason);
        });
}

} // namespace nimbrel
