#pragma once

#include "hub/Conversations.h"
#include "hub/HubContext.h"

#include <QStringList>

namespace nimbrel {

class ConnectionService;

// The phone's notifications as the hub shows them, the per-app settings the
// user keeps for them, their banners and replies, and the banner permission.
class PhoneNotifications {
public:
    struct KnownApp {
        QString id; // the app key
        QString display;
        NotificationAppPolicy policy = NotificationAppPolicy::show;
        NotificationAlertMode alert = NotificationAlertMode::notify;
        friend bool operator==(const KnownApp&, const KnownApp&) = default;
    };

    PhoneNotifications(HubContext& hub, Conversations& conversations);

    // The stored per-app settings, read once at start.
    void loadAppSettings();

    void notificationsUpdated(const QList<PhoneNotification>& notifications);
    // Posts the banner unless it is of a text whose sender the conversation list hides.
    void banner(const BannerRequest& banner);

    // Leaves out the phone's notices of texts the conversation list shows.
    QList<PhoneNotification> visibleNotifications() const;

    NotificationAppPolicy policy(const QString& appName) const;
    void setPolicy(NotificationAppPolicy policy, const QString& appName);
    void setAlert(NotificationAlertMode alert, const QString& appName);
    QList<KnownApp> knownApps() const;

    QCoro::Task<bool> reply(QString id, QString text);
    // The banner's reply: waits for the phone, gives the notification a
    // moment to be listed, then replies; answers why it failed, if it did.
    QCoro::Task<std::optional<QString>> bannerReply(std::function<ConnectionService*()> service, QString id,
                                                    QString text);

    void requestBannerPermissionIfNeeded();
    DesktopNotificationAuthorization requestPermission();
    DesktopNotificationAuthorization refreshPermission();

private:
    void storeAuthorization(DesktopNotificationAuthorization authorization);

    HubContext& hub_;
    Conversations& conversations_;
};

} // namespace nimbrel
