#pragma once

#include "model/AppSection.h"

#include <QUrl>

#include <functional>

class QWidget;

namespace nimbrel {

class Theme;

// What every section pane is handed by the window.
struct PaneActions {
    std::function<void()> pairDevice;
    std::function<void()> exploreDemo; // empty while the demo phone runs
    std::function<bool(const QUrl&)> openLink; // the window's rule for links in a pane's text
};

// The pane of a section. The sections' own panes come with their own
// screens; until then each shows the kit's empty state under its title,
// offering pairing (and the demo) while no phone is paired.
QWidget* makeSectionPane(Theme& theme, AppSection section, bool hasDevice, const PaneActions& actions);

} // namespace nimbrel
