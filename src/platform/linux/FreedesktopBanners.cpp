/*
 * Shows banners through the desktop's notification server and reports the replies typed or asked
 * for. After start(), a posted banner is ignored without a server, held until the server's
 * capabilities are known, and then sent. The answer to a Notify call brings the server's number
 * for the banner, which ties later signals, withdrawals and replacements to our own id. When the
 * server's owner changes, these numbers and the calls in flight are discarded.
 */
#include "platform/linux/FreedesktopBanners.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace nimbrel {

namespace {
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
const QString inlineReplyKey = QStringLiteral("inline-reply");
// Sent with the banner and compared again in onActionInvoked, so both must use this constant.
const QString replyActionKey = QStringLiteral("nimbrel.notification.reply.send");
} // namespace

FreedesktopBanners::FreedesktopBanners(QDBusConnection bus, QString appName, QString desktopEntry, QObject* parent)
    : DesktopBanners(parent)
    , appName_(std::move(appName))
    , desktopEntry_(std::move(desktopEntry))
    , bus_(std::move(bus))
{
}

void FreedesktopBanners::start()
{
    // Without a bus connection started_ stays false, so start() can be called again.
    if (started_ || !bus_.isConnected())
        return;
    started_ = true;
    // Watched from here on, not from construction: each watch waits on the bus.
    watcher_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    watcher_.setConnection(bus_);
    watcher_.addWatchedService(service);
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                // A new server knows none of the old one's banners or abilities.
                serverIds_.clear();
                rememberedOrder_.clear();
                inFlight_.clear();
                // Makes new posts wait for the new server's answer instead of being shaped by the
                // old one's abilities.
                capabilities_.reset();
                setAvailable(!newOwner.isEmpty());
            });
    bus_.connect(service, path, interface, QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint,QString)));
    bus_.connect(service, path, interface, QStringLiteral("NotificationReplied"), this, SLOT(onReplied(uint,QString)));
    bus_.connect(service, path, interface, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint,uint)));
    // Asked after the watch is set up, so a server that appears in between is still noticed.
    setAvailable(bus_.interface()->isServiceRegistered(service));
}

void FreedesktopBanners::setAvailable(bool available)
{
    // Done even when availability stays the same: one server may directly replace another, and its
    // capabilities have to be read although no signal is due.
    if (available)
        readCapabilities();
    if (available == available_)
        return;
    available_ = available;
    Q_EMIT availabilityChanged(available_);
}

void FreedesktopBanners::readCapabilities()
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities"));
    auto* watch = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watch, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QStringList> reply = *finished;
        // A failed call counts as a server without optional abilities: banners then go out as
        // plain text with no way to reply.
        capabilities_ = reply.isValid() ? reply.value() : QStringList {};
        // Of two waiting banners with the same id, the first goes out and send() parks the second
        // until the first is answered.
        for (const DesktopBanner& banner : std::exchange(waiting_, {}))
            send(banner);
    });
}

void FreedesktopBanners::post(const DesktopBanner& banner)
{
    if (!available_)
        return;
    if (!capabilities_) {
        waiting_.append(banner);
        return;
    }
    send(banner);
}

void FreedesktopBanners::send(const DesktopBanner& banner)
{
    // An entry means that a Notify call for this id is unanswered. Only the latest banner is
    // parked: of A, B and C posted in quick succession, A is sent, C overwrites B, and C follows.
    const auto flying = inFlight_.find(banner.id);
    if (flying != inFlight_.end()) {
        *flying = banner;
        return;
    }
    const bool markup = capabilities_->contains(QStringLiteral("body-markup"));
    // A server with body-markup parses the body, so < and & must be escaped to show as typed; one
    // without it would show the escapes themselves.
    const auto bodyText = [markup](const QString& text) { return markup ? text.toHtmlEscaped() : text; };
    QString body = bodyText(banner.body);
    if (!banner.subtitle.isEmpty())
        body = bodyText(banner.subtitle) + QLatin1Char('\n') + body;

    QStringList actions;
    QVariantMap hints {{QStringLiteral("desktop-entry"), desktopEntry_}};
    if (banner.offersReply) {
        if (capabilities_->contains(inlineReplyKey)) {
            // Actions are a flat list of pairs, each a key followed by its label.
            actions = {inlineReplyKey, banner.replyLabel};
            hints.insert(QStringLiteral("x-kde-reply-placeholder-text"), banner.replyLabel);
            hints.insert(QStringLiteral("x-kde-reply-submit-button-text"), banner.sendLabel);
        } else if (capabilities_->contains(QStringLiteral("actions"))) {
            actions = {replyActionKey, banner.replyLabel};
        }
    }
    // The icon is the app's, from its desktop entry: phone text never names an icon or a file.
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    // The second argument is the banner to replace; 0, for an id with no remembered number, asks
    // for a new one. The final -1 leaves the display time to the server.
    call << appName_ << serverIds_.value(banner.id, 0) << QString() << banner.title << body << actions << hints
         << qint32(-1);
    // The empty optional marks a call under way with nothing parked behind it.
    inFlight_.insert(banner.id, std::nullopt);
    auto* watch = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // Copied for the lambda, because the banner reference may no longer be valid when the answer
    // comes.
    const QString id = banner.id;
    connect(watch, &QDBusPendingCallWatcher::finished, this, [this, id](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<uint> reply = *finished;
        const auto flying = inFlight_.find(id);
        if (flying == inFlight_.end())
            return; // the server changed meanwhile
        const std::optional<DesktopBanner> next = *flying;
        // Erased before the parked banner is sent, or send() would find the entry and park it
        // again. The banner is copied out first because erasing destroys it.
        inFlight_.erase(flying);
        // Comes before the next send, which looks up this number to replace the banner. After a
        // failed call the parked banner is still sent.
        if (reply.isValid())
            remember(id, reply.value());
        if (next)
            send(*next);
    });
}

void FreedesktopBanners::withdraw(const QString& id)
{
    const auto found = serverIds_.constFind(id);
    if (found == serverIds_.constEnd())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("CloseNotification"));
    call << *found;
    bus_.asyncCall(call);
    // Forgotten without waiting for the server's closing signal, which then matches no id.
    forget(id);
}

void FreedesktopBanners::remember(const QString& id, uint serverId)
{
    // A repeated post moves its id to the end, so it counts as the newest.
    if (serverIds_.contains(id))
        rememberedOrder_.removeOne(id);
    serverIds_.insert(id, serverId);
    rememberedOrder_.append(id);
    // A call adds at most one id, so dropping one is enough: the 257th pushes out the oldest, from
    // both containers to keep them in step.
    if (rememberedOrder_.size() > rememberedCapacity)
        serverIds_.remove(rememberedOrder_.takeFirst());
}

void FreedesktopBanners::forget(const QString& id)
{
    if (serverIds_.remove(id))
        rememberedOrder_.removeOne(id);
}

// The server's signals can concern other programs' banners; their numbers are not found here, and
// the slots then do nothing.
std::optional<QString> FreedesktopBanners::ourId(uint serverId) const
{
    for (auto it = serverIds_.begin(); it != serverIds_.end(); ++it) {
        if (it.value() == serverId)
            return it.key();
    }
    return std::nullopt;
}

void FreedesktopBanners::onActionInvoked(uint serverId, const QString& actionKey)
{
    // Only our Reply action does anything; a click on the banner itself does not.
    if (actionKey != replyActionKey)
        return;
    if (const auto id = ourId(serverId))
        Q_EMIT replyRequested(*id);
}

void FreedesktopBanners::onReplied(uint serverId, const QString& text)
{
    if (const auto id = ourId(serverId))
        Q_EMIT replied(*id, text);
}

// Whatever the reason, the number is dropped, so a later post of the same id asks for a new
// banner.
void FreedesktopBanners::onClosed(uint serverId, uint)
{
    if (const auto id = ourId(serverId))
        forget(*id);
}

} // namespace nimbrel
