#pragma once

#include <QString>
#include <QStringList>

namespace nimbrel::testing {

// Keys typed on the test's display through the X server, as a person types
// them: to whichever window holds the keyboard.
bool focusWindowTitled(const QString& title);
// Each key in xdotool's names ("Tab", "Down", "Return", "ctrl+3").
bool pressKeys(const QStringList& keys);

} // namespace nimbrel::testing
