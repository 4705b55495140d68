#pragma once

#include "base/Settings.h"
#include "model/BannerRequest.h"
#include "model/DesktopNotificationAuthorization.h"
#include "platform/DesktopBanners.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace nimbrel {

// Posts banners as the user's settings and the desktop allow, and routes a
// reply typed into one back to the hub. The desktop allows banners while a
// notification server runs; its coming and going is reported, never polled.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    static constexpr QLatin1String replyFailureId {"nimbrel.notification.reply.not-sent"};

    DesktopNotifier(DesktopBanners& banners, Settings& settings, QObject* parent = nullptr);

    // The hub's reply hook: none when the reply went out, else why it did not.
    using ReplyHook = std::function<QCoro::Task<std::optional<QString>>(QString notificationId, QString text)>;
    ReplyHook onReply;
    // Brings up the app's own reply field where banners have none; it hands
    // the typed text to deliverReply.
    std::function<void(const QString& notificationId)> showReplyField;

    // Reports the permission now and on every change; only the first call counts.
    void start(std::function<void(DesktopNotificationAuthorization)> onAuthorizationChange);
    void postBanner(const BannerRequest& request);
    // Takes the banner posted under `id` off the screen, if it is still there.
    void withdrawBanner(const QString& id);

    DesktopNotificationAuthorization readAuthorization() const;
    // Nobody is asked on this desktop: both read again and report.
    DesktopNotificationAuthorization requestAuthorization();
    DesktopNotificationAuthorization refreshAuthorization();

    // Sends a reply through the hook; a failure shows as a "Reply not sent" banner.
    QCoro::Task<> deliverReply(QString notificationId, QString text);

private:
    void publish(DesktopNotificationAuthorization authorization);
    void postReplyFailure(const QString& message);

    DesktopBanners& banners_;
    Settings& settings_;
    std::function<void(DesktopNotificationAuthorization)> onAuthorizationChange_;
    std::optional<DesktopNotificationAuthorization> lastPublished_;
};

} // namespace nimbrel
