#include "support/Waiting.h"

#include <QDeadlineTimer>
#include <QTimer>

namespace nimbrel::testing {

bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds bound)
{
    const QDeadlineTimer deadline(bound);
    // Ends the last wait at the bound. A timer may fire a little early, so it
    // is armed again for whatever is left: otherwise the wait would never end.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        if (!wake.isActive())
            wake.start(std::chrono::milliseconds(deadline.remainingTime() + 1));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void wakeEventLoop()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] {}, Qt::QueuedConnection);
}

} // namespace nimbrel::testing
