/*
 * Mirrors the phone's reported call into the shared hub state, and puts a made-up ringing call in
 * the same place for a preview. isPreviewCall tells the two apart: while it is set, muting and
 * dismissing send nothing to the phone. A report from the phone replaces whatever shows and drops
 * the preview with its timer.
 */
#include "hub/Calls.h"

#include "hub/DesktopNotifier.h"

#include <QCoreApplication>

namespace nimbrel {

using namespace std::chrono_literals;

Calls::Calls(HubContext& hub)
    : hub_(hub)
{
}

void Calls::callsUpdated(const TelephonyState& telephony)
{
    // Answered, cancelled or missed: its "Incoming call" banner goes (a missed call brings its own).
    const std::optional<QString> ringing
        = telephony.currentCall ? std::optional(telephony.currentCall->id) : std::nullopt;
    // The exchange stores the new id before the comparison, so a repeated report of the same call
    // leaves its banner alone, while another id or none withdraws the old one.
    if (const std::optional<QString> ended = std::exchange(ringing_, ringing); ended && ended != ringing
        && hub_.notifier)
        hub_.notifier->withdrawBanner(*ended);
    hub_.state.previewCallClear.reset();
    hub_.state.isPreviewCall.set(false);
    hub_.state.telephony.set(telephony);
}

QCoro::Task<> Calls::muteRinger()
{
    if (hub_.state.isPreviewCall.peek())
        co_return;
    auto sending = hub_.phone.command(device_command::MuteRinger {});
    co_await sending;
}

QCoro::Task<> Calls::dismissCurrentCall()
{
    if (hub_.state.isPreviewCall.peek()) {
        endPreviewCall();
        co_return;
    }
    auto sending = hub_.phone.command(device_command::DismissCurrentCall {});
    co_await sending;
}

void Calls::previewIncomingCall()
{
    HubState& state = hub_.state;
    if (state.telephony.peek().currentCall)
        return;
    state.isPreviewCall.set(true);
    state.telephony.modify([&](TelephonyState& telephony) {
        telephony.currentCall = CallEvent {
            .id = QStringLiteral("call-preview"),
            .kind = CallEvent::Kind::ringing,
            .phoneNumber = QStringLiteral("+1 (555) 012-3456"),
            .contactName = QCoreApplication::translate("ConnectionService", "Preview Call"),
            .thumbnailBase64 = std::nullopt,
            .receivedAt = hub_.clock.now(),
        };
    });
    state.previewCallClear = hub_.clock.schedule(8s, &hub_.owner, [this] {
        // A spent timer must not be destroyed while it fires: end the preview without dropping it.
        HubState& state = hub_.state;
        if (!state.isPreviewCall.peek())
            return;
        state.isPreviewCall.set(false);
        state.telephony.modify([](TelephonyState& telephony) { telephony.currentCall.reset(); });
    });
}

void Calls::endPreviewCall()
{
    HubState& state = hub_.state;
    state.previewCallClear.reset();
    // A real call may have taken the preview's place, which clears the flag; returning here leaves
    // that call showing.
    if (!state.isPreviewCall.peek())
        return;
    state.isPreviewCall.set(false);
    state.telephony.modify([](TelephonyState& telephony) { telephony.currentCall.reset(); });
}

void Calls::reset()
{
    // Going through an empty report also withdraws the banner of a call still ringing.
    callsUpdated(TelephonyState {});
}

} // namespace nimbrel
