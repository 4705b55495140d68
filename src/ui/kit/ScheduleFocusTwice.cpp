#include "ui/kit/ScheduleFocusTwice.h"

#include "base/Clock.h"

#include <QMetaObject>

#include <chrono>

namespace nimbrel {

namespace {
// Holds the later run's wait; dies with the owner, which cancels it.
class SecondRun : public QObject {
public:
    using QObject::QObject;
    ClockTimerHandle wait;
};
} // namespace

void scheduleFocusTwice(QObject* owner, Clock& clock, std::function<void()> focus)
{
    QMetaObject::invokeMethod(owner, focus, Qt::QueuedConnection);
    auto* second = new SecondRun(owner);
    second->wait = clock.schedule(std::chrono::milliseconds(150), second, [second, focus = std::move(focus)] {
        focus();
        second->deleteLater();
    });
}

} // namespace nimbrel
