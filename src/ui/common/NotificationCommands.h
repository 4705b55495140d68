#pragma once

#include <QString>

namespace nimbrel {

class ConnectionService;

// What a notification's row asks of the phone, alike in the Notifications
// pane and the tray panel. Nothing is awaited: the hub's lists show the effect.
void dismissNotificationOnPhone(ConnectionService& hub, const QString& id);
void hideNotificationHere(ConnectionService& hub, const QString& id);
void triggerNotificationAction(ConnectionService& hub, const QString& id, const QString& action);

} // namespace nimbrel
