#include "model/MenuBarPresentation.h"

#include "base/Text.h"

#include <QCoreApplication>

namespace nimbrel::MenuBarPresentation {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("MenuBarPresentation", text);
}

} // namespace

std::optional<QString> badgeText(qint64 count)
{
    if (count < 1)
        return std::nullopt;
    if (count > 99)
        return QStringLiteral("99+");
    return QString::number(count);
}

Label label(bool paired, bool online, const std::optional<QString>& deviceName, qint64 unreadCount, bool ringing,
            MenuBarIconStyle style)
{
    const bool custom = hasCustomSymbol(style);
    if (!paired) {
        return {
            .symbolName = unreachableSymbol(style),
            .statusText = tr("No phone paired"),
            .detailText = tr("Pair an Android phone to begin."),
            .accessibilityLabel = tr("Nimbrel - no phone paired"),
            .menuStatusLine = tr("No phone paired"),
            .isCustomSymbol = custom,
        };
    }
    const QString trimmedName = deviceName ? text::trimmed(*deviceName) : QString();
    const QString name = trimmedName.isEmpty() ? tr("Phone") : trimmedName;
    const auto badge = badgeText(unreadCount);
    if (!online) {
        return {
            .symbolName = unreachableSymbol(style),
            .statusText = name,
            .detailText = tr("Offline \u00b7 reconnecting\u2026"),
            .badgeText = badge,
            .accessibilityLabel = tr("Nimbrel - %1 offline").arg(name),
            .menuStatusLine = tr("%1 is offline").arg(name),
            .isCustomSymbol = custom,
        };
    }
    if (ringing) {
        return {
            .symbolName = QStringLiteral("phone.arrow.down.left.fill"),
            .statusText = name,
            .detailText = tr("Incoming call"),
            .badgeText = badge,
            .accessibilityLabel = tr("Nimbrel - incoming call"),
            .menuStatusLine = tr("Incoming call on %1").arg(name),
            .isOnline = true,
            .isRinging = true,
        };
    }
    const QString unread = unreadCount < 1 ? tr("No unread notifications") : tr("%1 unread").arg(unreadCount);
    return {
        .symbolName = reachableSymbol(style),
        .statusText = name,
        .detailText = tr("Connected \u00b7 %1").arg(unread),
        .badgeText = badge,
        .accessibilityLabel = tr("Nimbrel - connected to %1").arg(name),
        .menuStatusLine = tr("Connected to %1").arg(name),
        .isOnline = true,
        .isCustomSymbol = custom,
    };
}

} // namespace nimbrel::MenuBarPresentation
