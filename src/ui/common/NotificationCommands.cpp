/*
 * Wraps the ids it is given in one device command per function and passes it to the hub's phone
 * object, with no result for the caller.
 */
#include "ui/common/NotificationCommands.h"

#include "hub/ConnectionService.h"

namespace nimbrel {

void dismissNotificationOnPhone(ConnectionService& hub, const QString& id)
{
    hub.phone().command(device_command::DismissNotification {id});
}

void hideNotificationHere(ConnectionService& hub, const QString& id)
{
    hub.phone().command(device_command::HideNotificationLocally {id});
}

void triggerNotificationAction(ConnectionService& hub, const QString& id, const QString& action)
{
    hub.phone().command(device_command::TriggerNotificationAction {id, action});
}

} // namespace nimbrel
