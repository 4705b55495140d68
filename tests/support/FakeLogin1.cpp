#include "support/FakeLogin1.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace nimbrel::testing {

namespace {
const QString connectionName = QStringLiteral("nimbrel-fake-login1");
}

FakeLogin1::FakeLogin1(const QString& busAddress)
    : connection_(QDBusConnection::connectToBus(busAddress, connectionName))
{
    valid_ = connection_.isConnected() && connection_.registerService(QStringLiteral("org.freedesktop.login1"));
}

FakeLogin1::~FakeLogin1()
{
    QDBusConnection::disconnectFromBus(connectionName);
}

void FakeLogin1::prepareForSleep(bool sleeping)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    signal << sleeping;
    connection_.send(signal);
}

} // namespace nimbrel::testing
