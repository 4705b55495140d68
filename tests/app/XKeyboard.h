#pragma once

#include "ScreenReader.h"

#include <QString>
#include <QStringList>

namespace nimbrel::testing {

// Keys typed on the test's display through the X server, as a person types
// them: to whichever window holds the keyboard.
bool focusWindowTitled(const QString& title);
// The same through the window manager, where one runs.
bool activateWindowTitled(const QString& title);
// Each key in xdotool's names ("Tab", "Down", "Return", "ctrl+3").
bool pressKeys(const QStringList& keys);
// Tab, as often as it takes, until the keyboard is on a node whose name fits.
bool tabTo(ScreenReader& reader, qint64 pid, const std::function<bool(const QString& name)>& fits);

} // namespace nimbrel::testing
