#pragma once

#include <QObject>

#include <memory>

namespace nimbrel {

// Held by whoever still has work to do before the computer sleeps; the sleep
// waits (a while) until the last holder lets go.
using SleepDelay = std::shared_ptr<void>;

// Tells when the computer is about to sleep and when it has woken.
class SleepMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Begins watching; signals come on this object's thread.
    virtual void start() = 0;

Q_SIGNALS:
    // A slot that keeps `delay` (or a copy) holds the sleep back until it
    // lets go; one that does not lets it go on return.
    void aboutToSleep(const nimbrel::SleepDelay& delay);
    void wokeUp();
};

} // namespace nimbrel
