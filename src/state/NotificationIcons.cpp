/*
 * Keeps a bounded store of icon files by hash and keeps the notifications' file links in step with
 * it. Attaching an icon stores it first, which may push out the oldest one, and then links it to
 * the notifications that carry its hash.
 */
#include "state/DeviceFeatureState.h"

namespace nimbrel {

bool DeviceFeatureState::isNotificationIconMissing(const QString& hash) const
{
    return !notificationIconsByHash.contains(hash);
}

// The least recently stored hash goes first; the notifications that showed it
// lose their file. Answers whether any notification changed.
bool DeviceFeatureState::storeNotificationIcon(const QString& hash, const QUrl& file, std::optional<QUrl>& evicted)
{
    // Storing a hash again makes it the newest; left in its old place it would stand in the order
    // twice and count twice against the capacity.
    if (notificationIconsByHash.contains(hash))
        notificationIconOrder.removeOne(hash);
    notificationIconOrder.append(hash);
    notificationIconsByHash.insert(hash, file);
    if (notificationIconOrder.size() <= iconCapacity)
        return false;
    const QString oldest = notificationIconOrder.takeFirst();
    evicted = notificationIconsByHash.take(oldest);
    bool changed = false;
    for (PhoneNotification& notification : notificationsById) {
        if (notification.iconHash == oldest && notification.iconFileURL) {
            notification.iconFileURL.reset();
            changed = true;
        }
    }
    return changed;
}

DeviceFeatureState::IconAttachment DeviceFeatureState::attachNotificationIcon(const QString& hash, const QUrl& file)
{
    IconAttachment attachment;
    bool changed = storeNotificationIcon(hash, file, attachment.evictedFile);
    for (PhoneNotification& notification : notificationsById) {
        // Notifications already showing this file are skipped, so a repeated icon alone sends no
        // new list.
        if (notification.iconHash == hash && notification.iconFileURL != file) {
            notification.iconFileURL = file;
            changed = true;
        }
    }
    if (changed)
        attachment.notifications = notificationList();
    return attachment;
}

} // namespace nimbrel
