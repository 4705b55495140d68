#include "hub/WaitForPhone.h"

#include "base/ClockWait.h"
#include "hub/ConnectionService.h"

namespace nimbrel {

using namespace std::chrono_literals;

QCoro::Task<PhoneWait> waitForPhone(std::function<ConnectionService*()> service, bool requireReachable, Clock& clock,
                                    QObject* context)
{
    const auto deadline = clock.sinceBoot() + 15s;
    while (true) {
        ConnectionService* hub = service();
        if (hub && hub->isConnected() && (!requireReachable || hub->state().isReachable.peek()))
            co_return hub;
        if (clock.sinceBoot() >= deadline) {
            if (hub && hub->isConnected())
                co_return hub;
            co_return PhoneIntentError::notPaired;
        }
        co_await waitFor(clock, 250ms, context);
    }
}

} // namespace nimbrel
