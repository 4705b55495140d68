/*
 * Answers the GlobalShortcuts calls of the desktop portal on a given bus connection. Calls arrive
 * at the exported slots, and both end in respond(), which returns a request path at once and sends
 * the outcome later as a Response signal on that path. CreateSession has to run before press(),
 * because the Activated signal names the session path stored there.
 */
#include "support/StandInShortcutsPortal.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>

namespace nimbrel::testing {

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
} // namespace

// Marshals as (sa{sv}); operator>> has to read the fields in this same order.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

StandInShortcutsPortal::StandInShortcutsPortal(QDBusConnection bus)
    : bus_(bus)
{
    // QtDBus can only export and demarshal the slot taking these types once both are registered,
    // so this precedes registerObject.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcuts>();
    // The object goes up before the name, so a client that sees the service appear finds it there.
    bus_.registerObject(portalPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
    bus_.registerService(portalService);
}

StandInShortcutsPortal::~StandInShortcutsPortal()
{
    bus_.unregisterService(portalService);
    bus_.unregisterObject(portalPath);
}

void StandInShortcutsPortal::press(const QString& id)
{
    QDBusMessage activated = QDBusMessage::createSignal(portalPath, shortcutsInterface, QStringLiteral("Activated"));
    activated << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(1234) << QVariantMap();
    bus_.send(activated);
}

QDBusObjectPath StandInShortcutsPortal::CreateSession(const QVariantMap& options)
{
    session = QStringLiteral("/org/freedesktop/portal/desktop/session/x/%1")
                  .arg(options.value(QStringLiteral("session_handle_token")).toString());
    return respond(options, 0, {{QStringLiteral("session_handle"), session}});
}

QDBusObjectPath StandInShortcutsPortal::BindShortcuts(const QDBusObjectPath&, const PortalShortcuts& shortcuts,
                                                      const QString&, const QVariantMap& options)
{
    // Triggers accumulate over calls, refused ones included; a shortcut without a preferred
    // trigger adds an empty string.
    for (const PortalShortcut& shortcut : shortcuts)
        triggers.append(shortcut.properties.value(QStringLiteral("preferred_trigger")).toString());
    return respond(options, refuseBinds ? 1 : 0, {});
}

QDBusObjectPath StandInShortcutsPortal::respond(const QVariantMap& options, uint code, const QVariantMap& results)
{
    // The answer comes as a signal on the request's path, after the call's reply.
    QString sender = message().service().mid(1);
    // A caller ":1.42" with handle_token "t" gets the path ending in request/1_42/t, since object
    // paths allow no dots.
    sender.replace(u'.', u'_');
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                             .arg(sender, options.value(QStringLiteral("handle_token")).toString());
    QDBusMessage response
        = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    response << code << results;
    // Queued, so it is sent from the event loop once the slot has returned.
    QMetaObject::invokeMethod(this, [this, response] { bus_.send(response); }, Qt::QueuedConnection);
    return QDBusObjectPath(path);
}

} // namespace nimbrel::testing
