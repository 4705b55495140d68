#pragma once

#include <QObject>

namespace nimbrel {

// Tells when the computer is about to sleep and when it has woken.
class SleepMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Begins watching; signals come on this object's thread.
    virtual void start() = 0;

Q_SIGNALS:
    void aboutToSleep();
    void wokeUp();
};

} // namespace nimbrel
