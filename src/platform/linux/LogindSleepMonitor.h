#pragma once

#include "platform/SleepMonitor.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

#include <memory>
#include <optional>

namespace nimbrel {

// Sleep and wake as logind announces them: PrepareForSleep(true) before the
// computer sleeps and PrepareForSleep(false) once it has woken. While
// watching it holds a delay inhibitor, so that what is done before the
// sleep is done before it: the inhibitor goes once every holder of the
// sleep's delay has let go, and is taken again on wake.
class LogindSleepMonitor final : public SleepMonitor {
    Q_OBJECT
public:
    // On the system bus, connected to once watching starts: the connection
    // holds its caller up.
    explicit LogindSleepMonitor(QObject* parent = nullptr);
    explicit LogindSleepMonitor(QDBusConnection systemBus, QObject* parent = nullptr);
    ~LogindSleepMonitor() override;

    void start() override;

private Q_SLOTS:
    void onPrepareForSleep(bool sleeping);
    void onInhibitor(const QDBusMessage& reply);
    void onNoInhibitor(const QDBusError& error);

private:
    struct Inhibitor;
    void takeInhibitor();

    std::optional<QDBusConnection> bus_;
    // The descriptor logind handed out; closing it lets the sleep go on.
    std::shared_ptr<Inhibitor> inhibitor_;
};

} // namespace nimbrel
