#pragma once

#include "ui/kit/Layout.h"

#include <QDateTime>

#include <optional>

namespace nimbrel {

class DirectUpdater;

// "Nimbrel has not checked for updates yet." or "Last checked …." in the
// user's locale and time zone.
QString lastCheckText(const std::optional<QDateTime>& lastCheck);

// "Updates": background checks on or off, a check now, and where the news of
// a new version comes from. Stores nothing; the checker holds both settings.
layout::Item updatesPane(DirectUpdater& updater);

} // namespace nimbrel
