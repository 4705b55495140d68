#include "support/Waiting.h"

#include <QDeadlineTimer>
#include <QTimer>

namespace nimbrel::testing {

bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds bound)
{
    const QDeadlineTimer deadline(bound);
    QTimer wake; // ends the last wait at the bound
    wake.setSingleShot(true);
    wake.start(bound);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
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
