#include "platform/linux/SessionBusAside.h"

#include <QThread>

namespace nimbrel {

std::future<QDBusConnection> connectToSessionBusAside()
{
    // Qt takes the first thread that asks for its own as the main one: this
    // one, not the connecting one.
    QThread::currentThread();
    return std::async(std::launch::async, [] { return QDBusConnection::sessionBus(); });
}

} // namespace nimbrel
