#pragma once

#include <QDBusConnection>

#include <future>

namespace nimbrel {

// Connecting to the session bus takes a few round trips to its daemon; they
// are made on a thread of their own while the application is built. Such a
// connection hands calls on at once instead of holding them until the event
// loop runs, so the program's object must be on the bus before its name
// (InstanceName).
std::future<QDBusConnection> connectToSessionBusAside();

} // namespace nimbrel
