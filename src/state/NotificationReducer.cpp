/*
 * Turns the phone's notification packets into the stored notifications and the list to show. A
 * packet is checked against suppressed ids, media players and the app's policy, then built,
 * compared with the stored copy, inserted and capped; a banner may be left in `pendingBanner`.
 * Each stored entry has an epoch under the same id, which tells the end of a shade refresh what
 * the phone did not send again. Changing calls answer a fresh sorted list, or nothing when the
 * notifications stayed as they were.
 */
#include "state/DeviceFeatureState.h"

#include "base/Text.h"

#include <QCoreApplication>

#include <algorithm>

namespace nimbrel {

namespace {

bool isPresent(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// Newest first; equal dates by id, descending.
bool comesBefore(const PhoneNotification& a, const PhoneNotification& b)
{
    // The id settles equal dates, since `std::sort` does not keep the order of equal elements.
    return a.receivedAt != b.receivedAt ? a.receivedAt > b.receivedAt : a.id > b.id;
}

QString appKeyOf(const std::optional<QString>& appName)
{
    return appName ? notificationAppKey(*appName) : QString();
}

BannerRequest bannerFor(const PhoneNotification& notification)
{
    BannerRequest banner;
    banner.id = notification.id;
    banner.appName = notification.appName;
    banner.title = notification.title;
    banner.body = notification.body;
    banner.isContentHidden = notification.isContentHidden;
    banner.category = BannerRequest::Category::standard;
    // A reply needs the phone's reply id, and a banner with hidden content offers none even when
    // the id is there.
    banner.canReply = notification.replyId.has_value() && !notification.isContentHidden;
    return banner;
}

} // namespace

template <typename Drop>
bool DeviceFeatureState::dropNotificationsWhere(Drop drop)
{
    bool dropped = false;
    for (auto it = notificationsById.begin(); it != notificationsById.end();) {
        if (drop(*it)) {
            // The epoch goes first because it needs the iterator's key, and erasing makes that
            // iterator invalid.
            notificationEpochById.remove(it.key());
            it = notificationsById.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    return dropped;
}

// Builds a notification from the packet alone; the icon's file is filled in by the caller. Empty
// texts count as absent, so the title falls back to the ticker and then to the app's name.
PhoneNotification DeviceFeatureState::makeNotification(const NotificationBody& body, const QDateTime& fallbackDate,
                                                       bool hideContent)
{
    PhoneNotification notification;
    notification.id = body.id;
    notification.appName =
        isPresent(body.appName) ? *body.appName : QCoreApplication::translate("DeviceFeatureState", "Notification");
    notification.appSymbol = QStringLiteral("bell.fill");
    if (isPresent(body.payloadHash))
        notification.iconHash = body.payloadHash;
    // With hidden content the title and body stay empty, so the real text never enters the stored
    // state.
    if (!hideContent) {
        notification.title = isPresent(body.title)    ? *body.title
                             : isPresent(body.ticker) ? *body.ticker
                                                      : notification.appName;
        notification.body = body.text.value_or(QString());
    }
    // The time is text holding milliseconds since 1970: "1000" gives one second past midnight UTC.
    // An absent or unreadable time takes the fallback date.
    const std::optional<qint64> millis = body.time ? text::decimalInteger(*body.time) : std::nullopt;
    notification.receivedAt = millis ? QDateTime::fromMSecsSinceEpoch(*millis, Qt::UTC) : fallbackDate;
    notification.isUnread = true;
    if (isPresent(body.requestReplyId))
        notification.replyId = body.requestReplyId;
    notification.actions = body.actions.value_or(QStringList());
    notification.isClearable = body.isClearable.value_or(true);
    notification.isContentHidden = hideContent;
    return notification;
}

std::optional<DeviceFeatureState::Notifications> DeviceFeatureState::applyNotification(const NotificationBody& body,
                                                                                       const QDateTime& now)
{
    // Cleared before anything can return, so a packet that raises no banner does not leave the
    // previous packet's behind.
    pendingBanner.reset();
    if (body.isCancel.value_or(false)) {
        // A cancel also ends the suppression, so a later notification with the same id shows
        // again.
        suppressedNotificationIds.remove(body.id);
        return listWhenChanged(removeNotification(body.id));
    }
    // Also for bodies dropped below: a text message may repeat any of them.
    notifiedTexts.record(body, now);

    const NotificationAppPolicy policy = policyForApp(body.appName);
    // Removing instead of just ignoring also takes away a copy stored before the suppression, the
    // player or the policy came about.
    if (suppressedNotificationIds.contains(body.id) || isMediaPlayerApp(body.appName)
        || policy == NotificationAppPolicy::off)
        return listWhenChanged(removeNotification(body.id));

    // Stamped before the comparison below: an unchanged copy sent again during a refresh must
    // count as seen, or `finishShadeReconcile` would drop it.
    notificationEpochById.insert(body.id, reconcileEpoch);
    const auto stored = notificationsById.constFind(body.id);
    const bool isKnown = stored != notificationsById.constEnd();
    // A known notification keeps its date when the packet has no time; with `now` instead, each
    // repeat would look like a change and move to the top.
    PhoneNotification notification =
        makeNotification(body, isKnown ? stored->receivedAt : now, policy == NotificationAppPolicy::hideContent);
    // The file must be in place before the comparison, as the stored copy may already have it and
    // would otherwise differ.
    if (notification.iconHash) {
        const auto icon = notificationIconsByHash.constFind(*notification.iconHash);
        if (icon != notificationIconsByHash.constEnd())
            notification.iconFileURL = *icon;
    }
    // An exact repeat gives neither a list nor a banner. `stored` is last used here, before the
    // insert that may invalidate it.
    if (isKnown && *stored == notification)
        return std::nullopt;

    notificationsById.insert(notification.id, notification);
    // The cap goes by date, not by arrival, so a packet with an old time can itself be the one
    // that drops out.
    capNotifications();
    // The phone marks its answers to a shade refresh silent, and they may
    // arrive after the refresh window: old notifications, never news. A
    // body without the mark is news, while a refresh runs as at any time.
    const bool isNews = !body.silent.value_or(false);
    if (isNews && alertModeForApp(body.appName) != NotificationAlertMode::silent)
        pendingBanner = bannerFor(notification);
    return notificationList();
}

std::optional<DeviceFeatureState::Notifications>
DeviceFeatureState::applyNotificationPolicies(const QHash<QString, NotificationAppPolicy>& policies)
{
    notificationPolicies = policies;
    const auto policyOf = [&](const PhoneNotification& notification) {
        return policies.value(notificationAppKey(notification.appName), NotificationAppPolicy::show);
    };
    // Dropping comes first, so the loop below only blanks notifications that stay.
    bool changed = dropNotificationsWhere(
        [&](const PhoneNotification& notification) { return policyOf(notification) == NotificationAppPolicy::off; });
    // Content blanked earlier is not restored: the phone's next copy rebuilds it.
    for (PhoneNotification& notification : notificationsById) {
        if (policyOf(notification) == NotificationAppPolicy::hideContent && !notification.isContentHidden) {
            notification.title.clear();
            notification.body.clear();
            notification.isContentHidden = true;
            changed = true;
        }
    }
    return listWhenChanged(changed);
}

std::optional<DeviceFeatureState::Notifications> DeviceFeatureState::finishShadeReconcile(qint64 epoch)
{
    // An older refresh ending leaves a newer one running.
    if (epoch == reconcileEpoch)
        isReconcilingShade = false;
    // What the phone did not send again during the refresh is gone from its shade.
    return listWhenChanged(dropNotificationsWhere([&](const PhoneNotification& notification) {
        // With epoch 5, an entry stamped 4 goes and one stamped 5 or later stays; an entry without
        // a stamp counts as 0.
        return notificationEpochById.value(notification.id, 0) < epoch;
    }));
}

std::optional<DeviceFeatureState::Notifications> DeviceFeatureState::suppressNotification(const QString& id)
{
    // The id stays suppressed until the phone cancels it, so updates to the notification do not
    // bring it back.
    suppressedNotificationIds.insert(id);
    return listWhenChanged(removeNotification(id));
}

std::optional<DeviceFeatureState::Notifications> DeviceFeatureState::pruneMediaPlayerNotifications()
{
    return listWhenChanged(dropNotificationsWhere(
        [&](const PhoneNotification& notification) { return isMediaPlayerApp(notification.appName); }));
}

DeviceFeatureState::Notifications DeviceFeatureState::notificationList() const
{
    Notifications list;
    list.reserve(notificationsById.size());
    for (const PhoneNotification& notification : notificationsById)
        list.append(notification);
    // Sorted anew for each list, because the container is keyed by id and not by date.
    std::sort(list.begin(), list.end(), comesBefore);
    return list;
}

bool DeviceFeatureState::isDuplicateBanner(const BannerRequest& banner, const QDateTime& now) const
{
    // Looks the banner's body up among the texts that `applyNotification` recorded, including
    // those of notifications it did not keep.
    return notifiedTexts.contains(banner.body, now);
}

NotificationAppPolicy DeviceFeatureState::policyForApp(const std::optional<QString>& appName) const
{
    const QString key = appKeyOf(appName);
    // An app without a name or without a rule of its own is shown.
    return key.isEmpty() ? NotificationAppPolicy::show : notificationPolicies.value(key, NotificationAppPolicy::show);
}

NotificationAlertMode DeviceFeatureState::alertModeForApp(const std::optional<QString>& appName) const
{
    const QString key = appKeyOf(appName);
    return key.isEmpty() ? NotificationAlertMode::notify : notificationAlerts.value(key, NotificationAlertMode::notify);
}

// The media view shows what players play; their notifications would repeat it.
bool DeviceFeatureState::isMediaPlayerApp(const std::optional<QString>& appName) const
{
    const QString key = appKeyOf(appName);
    // Read from the current players, so `pruneMediaPlayerNotifications` must run after the player
    // list was updated. The empty key is refused first, or a nameless app could match a nameless
    // player.
    return !key.isEmpty()
        && std::any_of(media.players.begin(), media.players.end(),
                       [&](const MediaPlayer& player) { return notificationAppKey(player.name) == key; });
}

std::optional<DeviceFeatureState::Notifications> DeviceFeatureState::listWhenChanged(bool changed) const
{
    return changed ? std::optional(notificationList()) : std::nullopt;
}

bool DeviceFeatureState::removeNotification(const QString& id)
{
    // Both containers are cleared together, so no epoch outlives its notification. An unknown id
    // answers false.
    notificationEpochById.remove(id);
    return notificationsById.remove(id);
}

void DeviceFeatureState::capNotifications()
{
    if (notificationsById.size() <= notificationCapacity)
        return;
    // The list is a copy, so removing while walking it is fine. With a capacity of 3 and 4
    // entries, only index 3, the oldest, goes.
    const Notifications ordered = notificationList();
    for (qsizetype i = notificationCapacity; i < ordered.size(); ++i)
        removeNotification(ordered[i].id);
}

} // namespace nimbrel
