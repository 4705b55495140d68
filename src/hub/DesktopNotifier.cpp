/*
 * Turns the hub's banner requests into desktop banners and carries replies back. A request is
 * posted only if its category is enabled and banners are available. A reply runs through the
 * onReply hook, and a failure text it returns becomes a banner of its own. Changes in availability
 * reach the one callback given to start.
 */
#include "hub/DesktopNotifier.h"

namespace nimbrel {

DesktopNotifier::DesktopNotifier(DesktopBanners& banners, Settings& settings, QObject* parent)
    : QObject(parent)
    , banners_(banners)
    , settings_(settings)
{
    // The task is not kept, so nobody waits for the outcome; a failure shows only as a banner.
    connect(&banners_, &DesktopBanners::replied, this,
            [this](const QString& id, const QString& text) { deliverReply(id, text); });
    connect(&banners_, &DesktopBanners::replyRequested, this, [this](const QString& id) {
        if (showReplyField)
            showReplyField(id);
    });
    // Connected from construction on, but publish stays silent until start has stored the
    // callback.
    connect(&banners_, &DesktopBanners::availabilityChanged, this, [this] { publish(readAuthorization()); });
}

void DesktopNotifier::start(std::function<void(DesktopNotificationAuthorization)> onAuthorizationChange)
{
    if (onAuthorizationChange_)
        return;
    // Stored before the banners start, so a change signalled during their start is already
    // reported; the publish below then adds nothing unless the value differs.
    onAuthorizationChange_ = std::move(onAuthorizationChange);
    banners_.start();
    publish(readAuthorization());
}

DesktopNotificationAuthorization DesktopNotifier::readAuthorization() const
{
    return banners_.isAvailable() ? DesktopNotificationAuthorization::authorized
                                  : DesktopNotificationAuthorization::unavailable;
}

DesktopNotificationAuthorization DesktopNotifier::requestAuthorization()
{
    return refreshAuthorization();
}

DesktopNotificationAuthorization DesktopNotifier::refreshAuthorization()
{
    const DesktopNotificationAuthorization authorization = readAuthorization();
    publish(authorization);
    return authorization;
}

void DesktopNotifier::publish(DesktopNotificationAuthorization authorization)
{
    if (!onAuthorizationChange_ || lastPublished_ == authorization)
        return;
    // Set before the callback runs, so a callback that refreshes the authorization does not get
    // the same value again and loop.
    lastPublished_ = authorization;
    onAuthorizationChange_(authorization);
}

void DesktopNotifier::postBanner(const BannerRequest& request)
{
    if (!BannerRequest::isCategoryEnabled(request.category, settings_) || !banners_.isAvailable())
        return;
    DesktopBanner banner;
    banner.id = request.id;
    // With hidden content the request's title and body never reach the banner, and no reply is
    // offered from it.
    if (request.isContentHidden) {
        banner.title = request.appName;
        banner.body = tr("New notification");
    } else {
        banner.title = request.title.isEmpty() ? request.appName : request.title;
        // The app name appears once: title "Ann" from "Chat" gets the subtitle "Chat", while an
        // empty title becomes "Chat" with no subtitle.
        if (!request.appName.isEmpty() && request.appName != banner.title)
            banner.subtitle = request.appName;
        banner.body = request.body;
        banner.offersReply = request.canReply;
        banner.replyLabel = tr("Reply");
        banner.sendLabel = tr("Send");
    }
    banners_.post(banner);
}

void DesktopNotifier::withdrawBanner(const QString& id)
{
    banners_.withdraw(id);
}

QCoro::Task<> DesktopNotifier::deliverReply(QString notificationId, QString text)
{
    if (!onReply) {
        postReplyFailure(tr("Your phone isn't connected, or that notification is no longer on it."));
        co_return;
    }
    auto replying = onReply(notificationId, text);
    const std::optional<QString> failure = co_await replying;
    if (failure)
        postReplyFailure(*failure);
}

void DesktopNotifier::postReplyFailure(const QString& message)
{
    // The category settings are not consulted here, so a failed reply is reported even when
    // ordinary banners are switched off.
    if (!banners_.isAvailable())
        return;
    banners_.post(DesktopBanner {.id = replyFailureId, .title = tr("Reply not sent"), .subtitle = {}, .body = message,
                                 .offersReply = false, .replyLabel = {}, .sendLabel = {}});
}

} // namespace nimbrel
