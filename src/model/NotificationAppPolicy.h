#pragma once

#include "base/RawText.h"

#include <QString>
#include <QStringView>

#include <array>

namespace nimbrel {

// How one app's phone notifications are treated on this computer.
enum class NotificationAppPolicy {
    show,        // listed and may raise banners; every app's default
    hideContent, // listed with title and body blanked
    off,         // dropped
};

// Whether one app's new notifications may raise a desktop banner.
enum class NotificationAlertMode {
    notify, // every app's default
    silent, // still listed, never a banner
};

inline constexpr std::array<NotificationAppPolicy, 3> allNotificationAppPolicies {
    NotificationAppPolicy::show, NotificationAppPolicy::hideContent, NotificationAppPolicy::off};
inline constexpr std::array<NotificationAlertMode, 2> allNotificationAlertModes {
    NotificationAlertMode::notify, NotificationAlertMode::silent};

template <> QString rawText<NotificationAppPolicy>(NotificationAppPolicy policy);
template <> std::optional<NotificationAppPolicy> fromRawText<NotificationAppPolicy>(QStringView text);
template <> QString rawText<NotificationAlertMode>(NotificationAlertMode mode);
template <> std::optional<NotificationAlertMode> fromRawText<NotificationAlertMode>(QStringView text);

// The key under which both settings of an app are held: the name trimmed and
// lower-cased, so " Chat" and "chat" are one app.
QString notificationAppKey(QStringView appName);

} // namespace nimbrel
