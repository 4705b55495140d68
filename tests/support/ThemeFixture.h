#pragma once

#include "base/ObservedSettings.h"
#include "ui/kit/AppearanceKeys.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/SystemAppearance.h"
#include "ui/kit/Theme.h"
#include "support/FakeAppearancePortal.h"
#include "support/TempFolder.h"

namespace nimbrel::testing {

// A theme over settings in a temporary folder and a desktop the test controls.
struct ThemeFixture {
    TempFolder folder;
    Settings settings {folder.file(QStringLiteral("Nimbrel.conf"))};
    ObservedSettings observed {settings};
    FakeAppearancePortal portal;
    SystemAppearance system {&portal};
    AppearanceModel appearance {observed, system};
    Theme theme {appearance};

    explicit ThemeFixture(bool dark = false) { theme.forceScheme(dark); }
};

} // namespace nimbrel::testing
