/*
 * Supplies the demo phone's two missed calls, with no current call.
 */
#include "model/CallEvent.h"

#include "base/Clock.h"

namespace nimbrel {

const TelephonyState& TelephonyState::demo(const Clock& clock)
{
    // The clock is read once, on the first call; later calls return the same state whatever clock
    // they pass. The offsets are 42 minutes and 3 hours 4 minutes.
    static const TelephonyState state = [now = clock.now()] {
        return TelephonyState {
            .currentCall = std::nullopt,
            .missedCalls = {
                CallEvent {QStringLiteral("m1"), CallEvent::Kind::missed, QStringLiteral("+44 7700 900123"),
                           QStringLiteral("Mum"), std::nullopt, now.addSecs(-2'520)},
                CallEvent {QStringLiteral("m2"), CallEvent::Kind::missed, QStringLiteral("+44 7700 900987"),
                           std::nullopt, std::nullopt, now.addSecs(-11'040)},
            },
        };
    }();
    return state;
}

} // namespace nimbrel
