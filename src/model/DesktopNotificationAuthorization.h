#pragma once

namespace nimbrel {

// Whether the app may post desktop notifications, as the hub tracks it. On
// Linux only `authorized` (a server owns org.freedesktop.Notifications) and
// `unavailable` occur; the other cases keep the meaning they have elsewhere.
enum class DesktopNotificationAuthorization {
    notDetermined, // the user was never asked
    authorized,
    denied,
    asking,        // a permission request is under way
    noStyle,       // allowed, but banners are set not to show
    unavailable,   // nothing to report: the hub's value at start, or no notifier to ask
};

} // namespace nimbrel
