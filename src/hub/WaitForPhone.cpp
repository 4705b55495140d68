#include "hub/WaitForPhone.h"

#include "base/Observation.h"
#include "base/OneShot.h"
#include "hub/ConnectionService.h"

#include <QPointer>

namespace nimbrel {

using namespace std::chrono_literals;

QCoro::Task<PhoneWait> waitForPhone(std::function<ConnectionService*()> service, bool requireReachable, Clock& clock,
                                    QObject* context)
{
    OneShot<PhoneWait> outcome;
    // The binding reads what readiness depends on, so it runs again when that
    // changes. It holds copies only: it may run once more after the wait ended.
    QPointer<Binding> watch = bind(context, [outcome, service, requireReachable]() mutable {
        ConnectionService* hub = service();
        if (hub && hub->state().connectedDevice.get() && (!requireReachable || hub->state().isReachable.get()))
            outcome.deliver(hub);
    });
    const ClockTimerHandle deadline = clock.schedule(15s, context, [outcome, service]() mutable {
        ConnectionService* hub = service();
        if (hub && hub->isConnected())
            outcome.deliver(hub);
        else
            outcome.deliver(PhoneIntentError::notPaired);
    });
    const PhoneWait result = co_await outcome;
    // Later, not now: the binding may be the one whose run resumed this wait.
    if (watch)
        watch->deleteLater();
    co_return result;
}

} // namespace nimbrel
