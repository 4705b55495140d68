/*
 * Keeps a dark flag and an accent colour in step with the desktop. The portal's signal and the
 * application's palette change both lead to refresh, which recomputes the two values, each falling
 * back to the palette on its own.
 */
#include "ui/kit/SystemAppearance.h"

#include "ui/kit/AppearancePortal.h"

#include <QEvent>
#include <QGuiApplication>

namespace nimbrel {

SystemAppearance::SystemAppearance(AppearancePortal* portal, QObject* parent)
    : QObject(parent)
    , portal_(portal)
    , desktop_(QGuiApplication::palette())
{
    if (portal_ != nullptr)
        connect(portal_, &AppearancePortal::changed, this, &SystemAppearance::refresh);
    if (qApp != nullptr)
        qApp->installEventFilter(this);
    refresh();
}

bool SystemAppearance::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        refresh();
    // False lets the event go on to its receiver.
    return false;
}

bool SystemAppearance::isDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

void SystemAppearance::refresh()
{
    // A zero resolve mask means no role was set explicitly; otherwise the last palette kept stays
    // in use.
    if (QGuiApplication::palette().resolveMask() == 0)
        desktop_ = QGuiApplication::palette();
    const std::optional<bool> portalDark = portal_ ? portal_->prefersDark() : std::nullopt;
    const std::optional<AppColor> portalAccent = portal_ ? portal_->accent() : std::nullopt;
    dark_.set(portalDark.value_or(isDarkPalette(desktop_)));
    accent_.set(portalAccent.value_or(AppColor::fromQColor(desktop_.color(QPalette::Highlight))));
}

} // namespace nimbrel
