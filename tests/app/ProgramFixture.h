#pragma once

#include "support/NetworkNamespace.h"
#include "support/PrivateSessionBus.h"
#include "support/TempFolder.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QProcess>

#include <memory>
#include <optional>
#include <vector>

namespace nimbrel::testing {

// The real `nimbrel` on a private session bus, in a home of its own, on the
// test's headless display. Instances that a running one starts are found
// through the bus and ended by their id.
class ProgramFixture {
public:
    ProgramFixture();
    ~ProgramFixture();

    bool ready() const { return bus_.busRunning() && client_.isConnected(); }
    QDBusConnection& client() { return client_; }
    QString busAddress() const { return bus_.address(); }
    QString configFile() const;
    // The home the program runs in, with its XDG folders inside.
    QString homeFolder() const { return home_.path(); }

    // Writes "transportPreference" (none: removed) where the program reads it.
    void setTransportPreference(const std::optional<QString>& value);
    // Lets the bus start the program, as a start by the bus, for a call to its
    // name, in this fixture's home and environment.
    bool makeActivatable();
    // Starts `program` (the built one by default); with `isolated` inside a
    // network namespace of its own, so the real transport reaches no network.
    QProcess& start(QStringList arguments = {}, bool isolated = false, const QString& program = {});
    // Starts the built program on the demo phone; the id of its process once it owns its name.
    std::optional<qint64> startDemo();
    // Starts the built program inside this namespace, on its network alone.
    QProcess& startIn(const NetworkNamespace& place, const QStringList& arguments = {});
    // Runs a second `nimbrel` to its end; its exit status, or -1 when it hung.
    int runToEnd(const QStringList& arguments, std::chrono::milliseconds bound = std::chrono::seconds(20));

    // The id of the process that owns the program's bus name, waiting for one.
    std::optional<qint64> ownerPid(std::chrono::milliseconds bound = std::chrono::seconds(20));
    // Every running process of the program on this test's bus.
    std::vector<qint64> instances() const;

    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments,
                      std::chrono::milliseconds bound = std::chrono::seconds(30));
    QDBusPendingCall callLater(const QString& interface, const QString& method, const QVariantList& arguments);

    // Everything the first started process wrote to standard error so far.
    QString firstErrors();

private:
    QProcessEnvironment environment() const;
    QProcess& launch(const QString& executable, const QStringList& arguments);

    PrivateSessionBus bus_;
    TempFolder home_;
    QDBusConnection client_;
    std::vector<std::unique_ptr<QProcess>> started_;
    QString firstErrors_;
};

// Waits for a call's answer, the event loop running; false when the bound came first.
bool waitForAnswer(const QDBusPendingCall& call, std::chrono::milliseconds bound);
QString nimbrelProgram();

} // namespace nimbrel::testing
