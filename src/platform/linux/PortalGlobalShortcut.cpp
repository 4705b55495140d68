/*
 * Binds one shortcut through the desktop portal and signals when it is pressed. Binding opens a
 * session first if there is none, and the keys kept in wanted_ are bound once onSessionCreated has
 * its handle. Each request is answered by a Response signal on an object path built from a token,
 * so that path is subscribed to before the call is sent. A failed call or a non-zero response ends
 * in refused. Unbinding closes the session.
 */
#include "platform/linux/PortalGlobalShortcut.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>

namespace nimbrel {

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString shortcutId = QStringLiteral("open-nimbrel");

// One entry of the list that BindShortcuts takes, a D-Bus structure of a string and a map.
struct Shortcut {
    QString id;
    QVariantMap properties;
};
using Shortcuts = QList<Shortcut>;

QDBusArgument& operator<<(QDBusArgument& argument, const Shortcut& shortcut)
{
    // The order, id and then properties, is the wire format: the reader below must take them in
    // the same order.
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Shortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}
} // namespace

} // namespace nimbrel

// The macro specialises a Qt template, so it has to stand outside the namespace, and before the
// type is first registered or put into a QVariant.
Q_DECLARE_METATYPE(nimbrel::Shortcut)

namespace nimbrel {

PortalGlobalShortcut::PortalGlobalShortcut(QDBusConnection bus, QObject* parent)
    : GlobalShortcut(parent)
    , bus_(bus)
{
    // Qt can write the shortcuts into a call only once both the entry and its list are registered.
    qDBusRegisterMetaType<Shortcut>();
    qDBusRegisterMetaType<Shortcuts>();
    // Subscribed to once for the life of the object, whatever the session; onActivated sorts out
    // presses that belong to others.
    bus_.connect(portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                 SLOT(onActivated(QDBusMessage)));
}

PortalGlobalShortcut::~PortalGlobalShortcut()
{
    closeSession();
}

bool PortalGlobalShortcut::isOffered(QDBusConnection bus)
{
    // Asked once at start, while nothing is drawn yet.
    QDBusMessage get = QDBusMessage::createMethodCall(portalService, portalPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    // The version number itself is not looked at: that the property can be read shows that the
    // interface is there.
    get << shortcutsInterface << QStringLiteral("version");
    // Holds the caller up for two seconds at most. A timeout comes back as an error message and so
    // counts as not offered.
    const QDBusMessage answer = bus.call(get, QDBus::Block, 2000);
    return answer.type() == QDBusMessage::ReplyMessage;
}

QString PortalGlobalShortcut::requestPath(const QString& token) const
{
    // The portal's rule for where its answer will come from.
    QString sender = bus_.baseService().mid(1);
    // With the unique name :1.42 and the token nimbrel3, the colon is cut off above and the dot
    // replaced here, which gives a path ending in request/1_42/nimbrel3.
    sender.replace(u'.', u'_');
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

bool PortalGlobalShortcut::bind(const ShortcutKeys& keys)
{
    // Kept before anything is sent, because a new session is ready only when onSessionCreated
    // runs, and the keys are read there.
    wanted_ = keys;
    if (!bus_.isConnected())
        return false;
    if (hasSession()) {
        bindInSession();
        return true;
    }
    // The counter gives each request a token of its own, and so a path on which no earlier answer
    // can arrive.
    const QString token = QStringLiteral("nimbrel%1").arg(++tokens_);
    bus_.connect(portalService, requestPath(token), requestInterface, QStringLiteral("Response"), this,
                 SLOT(onSessionCreated(uint, QVariantMap)));
    QDBusMessage create = QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface,
                                                         QStringLiteral("CreateSession"));
    create << QVariantMap {{QStringLiteral("handle_token"), token},
                           {QStringLiteral("session_handle_token"), QStringLiteral("nimbrel")}};
    watchForError(bus_.asyncCall(create));
    return true;
}

void PortalGlobalShortcut::onSessionCreated(uint response, const QVariantMap& results)
{
    // Zero is the portal's code for success. Without a handle there is no session to bind in, so
    // that counts as a refusal too.
    if (response != 0 || !results.contains(QStringLiteral("session_handle"))) {
        Q_EMIT refused();
        return;
    }
    session_ = QDBusObjectPath(results.value(QStringLiteral("session_handle")).toString());
    // An unbind may have come while the session was being made. Nothing is bound then, and a later
    // bind uses this session.
    if (wanted_)
        bindInSession();
}

void PortalGlobalShortcut::bindInSession()
{
    const QString token = QStringLiteral("nimbrel%1").arg(++tokens_);
    bus_.connect(portalService, requestPath(token), requestInterface, QStringLiteral("Response"), this,
                 SLOT(onBound(uint, QVariantMap)));
    const Shortcuts shortcuts {{shortcutId,
                                {{QStringLiteral("description"), tr("Open Nimbrel")},
                                 {QStringLiteral("preferred_trigger"), wanted_->trigger}}}};
    QDBusMessage bindCall = QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface,
                                                           QStringLiteral("BindShortcuts"));
    bindCall << QVariant::fromValue(session_) << QVariant::fromValue(shortcuts) << QString()
             << QVariantMap {{QStringLiteral("handle_token"), token}};
    watchForError(bus_.asyncCall(bindCall));
}

void PortalGlobalShortcut::watchForError(const QDBusPendingCall& call)
{
    // A call the portal turns down answers no Response: that is a refusal too.
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answered) {
        // Deleted later rather than here, since the watcher is still in the middle of its own
        // signal.
        answered->deleteLater();
        if (answered->isError()) {
            qWarning() << "shortcut portal:" << answered->error().name() << answered->error().message();
            Q_EMIT refused();
        }
    });
}

void PortalGlobalShortcut::onBound(uint response, const QVariantMap&)
{
    if (response != 0)
        Q_EMIT refused();
}

void PortalGlobalShortcut::onActivated(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2)
        return;
    // Another type of argument gives an empty path. It is turned down below, or it would match
    // session_ while there is no session.
    const QString session = arguments[0].value<QDBusObjectPath>().path();
    // Its time is the portal's own, not the window system's: none is handed on.
    if (wanted_ && !session.isEmpty() && session == session_.path() && arguments[1].toString() == shortcutId)
        Q_EMIT activated(0);
}

void PortalGlobalShortcut::unbind()
{
    // The session holds the binding; closing it lets the combination go.
    wanted_.reset();
    closeSession();
}

void PortalGlobalShortcut::closeSession()
{
    if (!hasSession())
        return;
    // Sent without waiting for an answer, so the destructor is not held up either.
    bus_.send(QDBusMessage::createMethodCall(portalService, session_.path(), QStringLiteral("org.freedesktop.portal.Session"),
                                             QStringLiteral("Close")));
    // With the path empty hasSession is false, so a second close does nothing and the next bind
    // creates a new session.
    session_ = QDBusObjectPath();
}

} // namespace nimbrel
