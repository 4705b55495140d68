#pragma once

#include "base/Settings.h"

#include <QObject>
#include <QRect>

class QWidget;

namespace nimbrel {

// Removes every saved window frame once per user, before the first window
// opens; "consoleWindowFrameReset_v5" remembers that it ran.
void resetSavedWindowFramesOnce(Settings& settings);

// Remembers a window's frame under "NSWindow Frame " and its name, as
// "x y width height" of the window and then of the screen that held it, and
// whether it was maximised, and puts the window back so as it is made: on the
// screen that holds the frame's middle, or else centred on the screen under
// the pointer, at the saved size where it fits. A maximised window keeps the
// frame it had before, for when it is restored.
class WindowFrameMemory : public QObject {
    Q_OBJECT
public:
    WindowFrameMemory(Settings& settings, QWidget& window, const QString& name);

    static QString key(const QString& name) { return QStringLiteral("NSWindow Frame ") + name; }
    static QString maximisedKey(const QString& name) { return key(name) + QStringLiteral(" Maximized"); }
    // Where a saved frame goes among these screens' available areas;
    // `current` is the one under the pointer.
    static QRect placed(const QRect& saved, const QList<QRect>& screens, const QRect& current);
    // Now, as well as when the window goes: a new instance about to start reads it.
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();

    Settings& settings_;
    QWidget& window_;
    QString key_;
    QString maximisedKey_;
};

} // namespace nimbrel
