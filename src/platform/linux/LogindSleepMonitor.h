#pragma once

#include "platform/SleepMonitor.h"

#include <QDBusConnection>

#include <optional>

namespace nimbrel {

// Sleep and wake as logind announces them: PrepareForSleep(true) before the
// computer sleeps and PrepareForSleep(false) once it has woken.
class LogindSleepMonitor final : public SleepMonitor {
    Q_OBJECT
public:
    // On the system bus, connected to once watching starts: the connection
    // holds its caller up.
    explicit LogindSleepMonitor(QObject* parent = nullptr);
    explicit LogindSleepMonitor(QDBusConnection systemBus, QObject* parent = nullptr);

    void start() override;

private Q_SLOTS:
    void onPrepareForSleep(bool sleeping);

private:
    std::optional<QDBusConnection> bus_;
};

} // namespace nimbrel
