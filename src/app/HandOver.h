#pragma once

#include "app/LaunchOptions.h"

#include <QDBusConnection>

namespace nimbrel {

// A second start hands what it was given to the running instance and ends:
// files for "Send to Phone", URLs and files to open, or just "come forward".
// Answers the exit status; a refusal's text goes to standard error.
int handOverToRunningInstance(QDBusConnection bus, const LaunchOptions& options, const QString& workingFolder);

} // namespace nimbrel
