/*
 * Finds and resolves mDNS services by exchanging D-Bus messages with the Avahi daemon. A browse
 * asks for a browser object, learns its path from an asynchronous reply, and passes on the item
 * signals that come from that path. The interface, name, type and domain of a found service then
 * go into a resolve call, whose reply becomes an address, a port and a TXT dictionary, or an empty
 * result on error. Browses and resolves share only the bus connection.
 */
#include "platform/linux/AvahiServiceDiscovery.h"

#include "base/Log.h"
#include "platform/linux/DnsTxtRecord.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace nimbrel {

namespace {

const QString avahiService = QStringLiteral("org.freedesktop.Avahi");
const QString serverInterface = QStringLiteral("org.freedesktop.Avahi.Server");
const QString browserInterface = QStringLiteral("org.freedesktop.Avahi.ServiceBrowser");
constexpr int anyInterface = -1;
constexpr int ipv4 = 0; // AVAHI_PROTO_INET
// Our own time-outs decide; the bus's must not come first.
constexpr int callTimeoutMs = 120000;

QDBusMessage serverCall(const QString& method)
{
    return QDBusMessage::createMethodCall(avahiService, QStringLiteral("/"), serverInterface, method);
}

// A browser object. The signals of every browser are listened to before the
// browser is made, so that no item is missed; those that arrive before its
// path is known wait for it.
class AvahiBrowse final : public ServiceBrowse {
    Q_OBJECT
public:
    AvahiBrowse(QDBusConnection bus, const QString& type, const QString& domain)
        : bus_(std::move(bus))
        , daemonWatcher_(avahiService, bus_, QDBusServiceWatcher::WatchForUnregistration)
    {
        // The daemon's browser is requested once, in this constructor, so after a loss this object
        // stays failed; going on takes a new browse.
        connect(&daemonWatcher_, &QDBusServiceWatcher::serviceUnregistered, this,
                [this] { fail(QStringLiteral("the daemon went away")); });
        // The empty path matches any object, so the slots also take the QDBusMessage, which tells
        // them which browser a signal came from.
        const bool subscribed = bus_.connect(avahiService, QString(), browserInterface, QStringLiteral("ItemNew"), this,
                                             SLOT(onItemNew(int, int, QString, QString, QString, uint, QDBusMessage)))
            && bus_.connect(avahiService, QString(), browserInterface, QStringLiteral("Failure"), this,
                            SLOT(onFailure(QString, QDBusMessage)));
        QDBusMessage create = serverCall(QStringLiteral("ServiceBrowserNew"));
        // Any interface, IPv4 only, no flags. The order and D-Bus types must match the method's
        // signature, hence 0u for the unsigned last argument.
        create << anyInterface << ipv4 << type << domain << 0u;
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(create, callTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, subscribed](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            const QDBusMessage reply = done->reply();
            if (reply.type() == QDBusMessage::ErrorMessage)
                return fail(reply.errorName());
            // Stored before the subscription check, so that the destructor can free the daemon's
            // browser even when this browse fails.
            path_ = QDBusPendingReply<QDBusObjectPath>(reply).value().path();
            if (!subscribed)
                return fail(QStringLiteral("cannot listen to the browser"));
            qCInfo(logDiscovery) << "mDNS browse state: ready";
            // Items of other browsers were queued too, since nothing could tell them apart yet;
            // only those from our own path are passed on.
            for (const auto& [path, service] : std::exchange(early_, {})) {
                if (path == path_)
                    Q_EMIT serviceFound(service);
            }
        });
    }

    ~AvahiBrowse() override
    {
        // The daemon keeps a browser until it is freed or its client leaves the bus, and the bus
        // connection may outlive this object. The path is empty if no browser was granted.
        if (!path_.isEmpty())
            bus_.asyncCall(
                QDBusMessage::createMethodCall(avahiService, path_, browserInterface, QStringLiteral("Free")));
    }

private Q_SLOTS:
    void onItemNew(int interfaceIndex, int, const QString& name, const QString& type, const QString& domain, uint,
                   const QDBusMessage& message)
    {
        const BrowsedService service {name, type, domain, interfaceIndex};
        // With the path still empty and 64 items held, a 65th falls to the second test, where its
        // path differs from the empty string, so it is dropped and the list stays bounded.
        if (path_.isEmpty() && early_.size() < maximumEarlyItems)
            early_.append({message.path(), service});
        else if (message.path() == path_)
            Q_EMIT serviceFound(service);
    }
    void onFailure(const QString& error, const QDBusMessage& message)
    {
        if (message.path() == path_)
            fail(error);
    }

private:
    static constexpr qsizetype maximumEarlyItems = 64;

    void fail(const QString& reason)
    {
        // One browse reports at most one failure: a vanishing daemon can also make the pending
        // call fail, and the second report stops here.
        if (std::exchange(failed_, true))
            return;
        Q_EMIT failed(reason);
    }

    QDBusConnection bus_;
    QDBusServiceWatcher daemonWatcher_;
    QString path_;
    QList<std::pair<QString, BrowsedService>> early_;
    bool failed_ = false;
};

// One ResolveService call; dropping the object drops its answer.
class AvahiResolve final : public ServiceResolve {
    Q_OBJECT
public:
    AvahiResolve(const QDBusConnection& bus, const BrowsedService& service)
    {
        QDBusMessage call = serverCall(QStringLiteral("ResolveService"));
        // The interface is the one the service was seen on. The first protocol is that of the
        // announcement, the second the address family wanted in the answer.
        call << service.interfaceIndex << ipv4 << service.name << service.type << service.domain << ipv4 << 0u;
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, callTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            // A failed call emits finished too, with an empty optional, so a listener hears the
            // end either way.
            Q_EMIT finished(resolved(done->reply()));
        });
    }

private:
    // The answer's address (8th), port (9th) and TXT strings (10th).
    static std::optional<ResolvedService> resolved(const QDBusMessage& reply)
    {
        const QList<QVariant> arguments = reply.arguments();
        // The size test keeps at(9) below in range.
        if (reply.type() != QDBusMessage::ReplyMessage || arguments.size() < 10)
            return std::nullopt;
        // Indexes count from zero, so at(7) is the eighth argument. The TXT strings arrive as an
        // array of byte arrays, which qdbus_cast unpacks.
        return ResolvedService {arguments.at(7).toString(), arguments.at(8).value<quint16>(),
                                dnsTxtDictionary(qdbus_cast<QList<QByteArray>>(arguments.at(9)))};
    }
};

} // namespace

AvahiServiceDiscovery::AvahiServiceDiscovery(QDBusConnection bus)
    : bus_(std::move(bus))
{
}

std::unique_ptr<ServiceBrowse> AvahiServiceDiscovery::browse(const QString& type, const QString& domain)
{
    return std::make_unique<AvahiBrowse>(bus_, type, domain);
}

std::unique_ptr<ServiceResolve> AvahiServiceDiscovery::resolve(const BrowsedService& service)
{
    return std::make_unique<AvahiResolve>(bus_, service);
}

} // namespace nimbrel

#include "AvahiServiceDiscovery.moc"
