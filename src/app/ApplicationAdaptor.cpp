/*
 * Passes calls on org.freedesktop.Application to the handlers it was given, and answers an action
 * they refuse with a D-Bus error.
 */
#include "app/ApplicationAdaptor.h"

#include <QDBusConnection>

namespace nimbrel {

ApplicationAdaptor::ApplicationAdaptor(QObject* face, QDBusConnection bus, Handlers handlers)
    : QDBusAbstractAdaptor(face)
    , bus_(std::move(bus))
    , handlers_(std::move(handlers))
{
}

void ApplicationAdaptor::Activate(const QVariantMap&)
{
    handlers_.activate();
}

void ApplicationAdaptor::Open(const QStringList& uris, const QVariantMap&)
{
    // The call carries no working folder, so none is passed on.
    handlers_.open(sortIncomingArguments(uris, std::nullopt));
}

void ApplicationAdaptor::ActivateAction(const QString& name, const QVariantList& parameters, const QVariantMap&,
                                        const QDBusMessage& call)
{
    if (handlers_.action(name, parameters))
        return;
    // Without this, Qt would send an empty success reply when the slot returns, besides the error
    // sent below.
    call.setDelayedReply(true);
    bus_.send(call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                                             QStringLiteral("No such action: ") + name));
}

} // namespace nimbrel
