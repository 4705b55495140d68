/*
 * Finds the tray icon's style in the settings and a symbol that can be drawn for its label.
 */
#include "ui/menubar/IconLook.h"

#include "base/ObservedSettings.h"
#include "ui/kit/Symbols.h"

namespace nimbrel {

MenuBarIconStyle observedIconStyle(const ObservedSettings& settings)
{
    (void)settings.text(menuBarIconStyleKey); // the read a binding follows
    // The result comes from the underlying store; the read above is only there to be observed.
    return menuBarIconStyle(settings.store());
}

QString shownSymbol(const MenuBarPresentation::Label& label)
{
    if (symbols::exists(label.symbolName))
        return label.symbolName;
    return label.isOnline ? QStringLiteral("antenna.radiowaves.left.and.right")
                          : QStringLiteral("antenna.radiowaves.left.and.right.slash");
}

} // namespace nimbrel
