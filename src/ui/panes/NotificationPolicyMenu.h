#pragma once

#include "model/NotificationAppPolicy.h"

#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace nimbrel {

class Theme;

QString notificationPolicyWord(NotificationAppPolicy policy);   // "Show", "Hide content", "Off"
QString notificationPolicySymbol(NotificationAppPolicy policy); // "bell", "lock", "bell.slash"

// "Notifications from " and the app's name, shown as it stands.
QString notificationPolicyTitle(const QString& appName);

// The menu of one app's policy: its title over the three choices, one of an
// exclusive group, the current one checked; `choose` hears the one picked.
// The app's name is the phone's and is never read as a mnemonic.
QMenu* makeNotificationPolicyMenu(Theme& theme, QWidget* parent, const QString& appName, NotificationAppPolicy current,
                                  std::function<void(NotificationAppPolicy)> choose);

} // namespace nimbrel
