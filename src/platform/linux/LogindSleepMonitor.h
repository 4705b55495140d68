#pragma once

#include "platform/SleepMonitor.h"

#include <QDBusConnection>

namespace nimbrel {

// Sleep and wake as logind announces them: PrepareForSleep(true) before the
// computer sleeps and PrepareForSleep(false) once it has woken.
class LogindSleepMonitor final : public SleepMonitor {
    Q_OBJECT
public:
    explicit LogindSleepMonitor(QDBusConnection systemBus = QDBusConnection::systemBus(), QObject* parent = nullptr);

    void start() override;

private Q_SLOTS:
    void onPrepareForSleep(bool sleeping);

private:
    QDBusConnection bus_;
};

} // namespace nimbrel
