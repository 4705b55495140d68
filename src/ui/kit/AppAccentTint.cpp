/*
 * Writes the theme's accent into the application palette, and writes it again when the theme or
 * the desktop's palette changes. apply() runs within a binding for the first case and is queued by
 * eventFilter() for the second. Setting the palette here sends the same event as a desktop change,
 * so applying_ marks the program's own changes; without it each tint would set off the next.
 */
#include "ui/kit/AppAccentTint.h"

#include "base/Observation.h"
#include "ui/kit/ConsolePalette.h"
#include "ui/kit/SystemAppearance.h"
#include "ui/kit/Theme.h"

#include <QApplication>
#include <QEvent>

namespace nimbrel {

namespace {
struct Tint {
    bool dark = false;
    QColor accent;
    QColor onAccent;
};

// Active and Inactive alike, so a selection keeps its accent when the window loses focus. The
// Disabled group stays as it was.
void setBoth(QPalette& palette, QPalette::ColorRole role, const QColor& colour)
{
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
}
} // namespace

AppAccentTint::AppAccentTint(Theme& theme, QObject* parent)
    : QObject(parent)
    , theme_(theme)
{
    qApp->installEventFilter(this);
    bind(this, [this] { apply(); });
}

AppAccentTint::~AppAccentTint()
{
    // Stays set, so that the filter ignores the event sent by this last reset.
    applying_ = true;
    QApplication::setPalette(QPalette());
}

QPalette AppAccentTint::schemePalette(bool dark)
{
    const ConsolePalette kit {dark};
    const QColor text = kit.primaryText();
    const QColor base = dark ? greyOf(0.16) : QColor(Qt::white);
    const QColor button = dark ? greyOf(0.2) : greyOf(0.94);
    // In order: window text, button, light, dark, mid, text, bright text, base, window. On dark, a
    // button grey of 0.2 gets a light edge of 0.3.
    QPalette palette(text, button, button.lighter(dark ? 150 : 110), button.darker(dark ? 150 : 130),
                     button.darker(dark ? 120 : 115), text, QColor(Qt::white), base, kit.canvas());
    palette.setColor(QPalette::AlternateBase, dark ? greyOf(0.14) : greyOf(0.975));
    palette.setColor(QPalette::ToolTipBase, kit.panelSurface());
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, kit.mutedSymbol());
    palette.setColor(QPalette::Shadow, QColor(Qt::black));
    // The constructor above gives the three colour groups the same colours, so disabled text has
    // to be dimmed separately.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, kit.mutedSymbol());
    return palette;
}

void AppAccentTint::apply()
{
    const Tint tint {theme_.isDark(), theme_.accent(), theme_.onAccent()};
    Untracked untracked;
    applying_ = true;
    // Back to the desktop's own palette first: it is what the tint starts from,
    // and the only one from which the desktop's accent can be read.
    QApplication::setPalette(QPalette());
    // When desktop and theme agree, an empty palette leaves the roles not set below to the
    // desktop. A light desktop under a dark theme takes the kit's whole palette instead.
    QPalette tinted = SystemAppearance::isDarkPalette(QApplication::palette()) == tint.dark
                          ? QPalette()
                          : schemePalette(tint.dark);
    setBoth(tinted, QPalette::Highlight, tint.accent);
    setBoth(tinted, QPalette::HighlightedText, tint.onAccent);
    setBoth(tinted, QPalette::Link, tint.accent);
    setBoth(tinted, QPalette::LinkVisited, tint.accent);
    QApplication::setPalette(tinted);
    applying_ = false;
}

bool AppAccentTint::eventFilter(QObject* watched, QEvent* event)
{
    // The desktop changed its palette under the tint: tint the new one.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !applying_)
        QMetaObject::invokeMethod(this, [this] { apply(); }, Qt::QueuedConnection);
    // The event goes on to its other receivers. The tint was queued, so it is not set in the
    // middle of this delivery.
    return false;
}

} // namespace nimbrel
