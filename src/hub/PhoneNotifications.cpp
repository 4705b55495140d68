#include "hub/PhoneNotifications.h"

#include "base/ClockWait.h"
#include "base/Text.h"
#include "hub/ConnectionService.h"
#include "hub/DesktopNotifier.h"
#include "hub/WaitForPhone.h"
#include "model/NotificationAppStores.h"
#include "state/MessageBannerId.h"

#include <QCollator>
#include <QLocale>

namespace nimbrel {

using namespace std::chrono_literals;

namespace {
QString notDeliveredText()
{
    return QCoreApplication::translate("ConnectionService",
                                       "Your phone isn't connected, or that notification is no longer on it.");
}
} // namespace

PhoneNotifications::PhoneNotifications(HubContext& hub, Conversations& conversations)
    : hub_(hub)
    , conversations_(conversations)
{
}

void PhoneNotifications::loadAppSettings()
{
    QHash<QString, NotificationAppPolicy> policies;
    QHash<QString, NotificationAlertMode> alerts;
    QHash<QString, QString> labels;
    for (const auto& entry : NotificationAppPolicyStore::load(hub_.settings)) {
        const QString key = notificationAppKey(entry.app);
        policies.insert(key, entry.policy);
        labels.insert(key, entry.app);
    }
    // The alert store's spelling of a name wins.
    for (const auto& entry : NotificationAlertStore::load(hub_.settings)) {
        const QString key = notificationAppKey(entry.app);
        alerts.insert(key, entry.alert);
        labels.insert(key, entry.app);
    }
    hub_.state.notificationAppPolicies.set(policies);
    hub_.state.notificationAppAlerts.set(alerts);
    hub_.state.notificationAppLabels.set(labels);
}

void PhoneNotifications::notificationsUpdated(const QList<PhoneNotification>& notifications)
{
    hub_.state.notifications.set(notifications);
    hub_.state.notificationAppLabels.modify([&](auto& labels) {
        for (const PhoneNotification& notification : notifications)
            labels.insert(notificationAppKey(notification.appName), notification.appName);
    });
}

void PhoneNotifications::banner(const BannerRequest& banner)
{
    if (const std::optional<qint64> threadId = smsThreadId(banner.id)) {
        const QString id = QString::number(*threadId);
        const auto hasThread = [&](const QList<MessageThread>& threads) {
            return std::any_of(threads.begin(), threads.end(), [&](const MessageThread& t) { return t.id == id; });
        };
        if (hasThread(hub_.state.allThreads.peek()) && !hasThread(hub_.state.threads.peek()))
            return; // the known-sender filter hides this sender
    }
    if (hub_.notifier)
        hub_.notifier->postBanner(banner);
}

QList<PhoneNotification> PhoneNotifications::visibleNotifications() const
{
    QSet<QString> names;
    for (const MessageThread& thread : hub_.state.threads.get()) {
        names.insert(conversations_.resolvedContact(thread).name.toLower());
        for (const QString& address : thread.addresses)
            names.insert(address.toLower());
    }
    return PhoneNotification::excludingConversations(hub_.state.notifications.get(), names);
}

NotificationAppPolicy PhoneNotifications::policy(const QString& appName) const
{
    return hub_.state.notificationAppPolicies.get().value(notificationAppKey(appName), NotificationAppPolicy::show);
}

void PhoneNotifications::setPolicy(NotificationAppPolicy policy, const QString& appName)
{
    HubState& state = hub_.state;
    const QString key = notificationAppKey(appName);
    state.notificationAppPolicies.modify([&](auto& policies) {
        if (policy == NotificationAppPolicy::show)
            policies.remove(key);
        else
            policies.insert(key, policy);
    });
    state.notificationAppLabels.modify([&](auto& labels) { labels.insert(key, appName); });
    QList<NotificationAppPolicyStore::Entry> entries;
    const auto& policies = state.notificationAppPolicies.peek();
    for (auto it = policies.begin(); it != policies.end(); ++it)
        entries.append({state.notificationAppLabels.peek().value(it.key(), it.key()), it.value()});
    NotificationAppPolicyStore::save(entries, hub_.settings);
    auto sending = hub_.phone.command(device_command::SetNotificationPolicies {policies});
}

void PhoneNotifications::setAlert(NotificationAlertMode alert, const QString& appName)
{
    HubState& state = hub_.state;
    const QString key = notificationAppKey(appName);
    state.notificationAppAlerts.modify([&](auto& alerts) {
        if (alert == NotificationAlertMode::notify)
            alerts.remove(key);
        else
            alerts.insert(key, alert);
    });
    state.notificationAppLabels.modify([&](auto& labels) { labels.insert(key, appName); });
    QList<NotificationAlertStore::Entry> entries;
    const auto& alerts = state.notificationAppAlerts.peek();
    for (auto it = alerts.begin(); it != alerts.end(); ++it)
        entries.append({state.notificationAppLabels.peek().value(it.key(), it.key()), it.value()});
    NotificationAlertStore::save(entries, hub_.settings);
    auto sending = hub_.phone.command(device_command::SetNotificationAlerts {alerts});
}

QList<PhoneNotifications::KnownApp> PhoneNotifications::knownApps() const
{
    const auto& policies = hub_.state.notificationAppPolicies.get();
    const auto& alerts = hub_.state.notificationAppAlerts.get();
    const auto& labels = hub_.state.notificationAppLabels.get();
    QSet<QString> keys;
    for (const auto& map : {policies.keys(), alerts.keys(), labels.keys()})
        keys.unite(QSet<QString>(map.begin(), map.end()));
    QList<KnownApp> apps;
    for (const QString& key : keys)
        apps.append({key, labels.value(key, key), policies.value(key, NotificationAppPolicy::show),
                     alerts.value(key, NotificationAlertMode::notify)});
    const QCollator collator = text::collator(QLocale(), Qt::CaseInsensitive, false);
    std::sort(apps.begin(), apps.end(), [&](const KnownApp& a, const KnownApp& b) {
        const int order = collator.compare(a.display, b.display);
        return order != 0 ? order < 0 : a.id < b.id;
    });
    return apps;
}

QCoro::Task<bool> PhoneNotifications::reply(QString id, QString text)
{
    const QString trimmed = text::trimmed(text);
    if (trimmed.isEmpty())
        co_return false;
    auto replying = hub_.phone.sendNotificationReply(id, trimmed);
    co_return co_await replying;
}

QCoro::Task<std::optional<QString>> PhoneNotifications::bannerReply(std::function<ConnectionService*()> service,
                                                                    QString id, QString text)
{
    const QString trimmed = text::trimmed(text);
    if (trimmed.isEmpty())
        co_return std::nullopt;
    auto waiting = waitForPhone(service, true, hub_.clock, &hub_.owner);
    const PhoneWait waited = co_await waiting;
    if (const auto* error = std::get_if<PhoneIntentError>(&waited))
        co_return phoneIntentErrorText(*error);
    if (!hub_.state.isReachable.peek())
        co_return phoneIntentErrorText(PhoneIntentError::notConnected);
    // The notification may arrive just after the link comes back.
    for (int check = 0; check < 20; ++check) {
        const auto& listed = hub_.state.notifications.peek();
        if (std::any_of(listed.begin(), listed.end(), [&](const PhoneNotification& n) { return n.id == id; }))
            break;
        co_await waitFor(hub_.clock, 250ms, &hub_.owner);
    }
    auto replying = reply(id, trimmed);
    if (co_await replying)
        co_return std::nullopt;
    co_return notDeliveredText();
}

void PhoneNotifications::requestBannerPermissionIfNeeded()
{
    if (hub_.state.didRequestBannerPermission.peek() || !hub_.notifier)
        return;
    hub_.state.didRequestBannerPermission.set(true);
    hub_.notifier->requestAuthorization();
}

DesktopNotificationAuthorization PhoneNotifications::requestPermission()
{
    const auto authorization = hub_.notifier ? hub_.notifier->requestAuthorization()
                                             : DesktopNotificationAuthorization::unavailable;
    storeAuthorization(authorization);
    return authorization;
}

DesktopNotificationAuthorization PhoneNotifications::refreshPermission()
{
    const auto authorization = hub_.notifier ? hub_.notifier->refreshAuthorization()
                                             : DesktopNotificationAuthorization::unavailable;
    storeAuthorization(authorization);
    return authorization;
}

void PhoneNotifications::storeAuthorization(DesktopNotificationAuthorization authorization)
{
    hub_.state.notificationAuthorization.set(authorization);
}

} // namespace nimbrel
