#include "hub/LinkPresence.h"

namespace nimbrel {

LinkPresence::LinkPresence(HubContext& hub, PairingModel& pairing, DeviceFiles& files)
    : hub_(hub)
    , pairing_(pairing)
    , files_(files)
{
}

void LinkPresence::noteHeard(const DeviceEvent& event)
{
    using namespace device_event;
    const bool connected = hub_.state.connectedDevice.peek().has_value();
    const bool heard = std::visit([&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, Discovered> || std::is_same_v<E, DiscoveryFailed>
                      || std::is_same_v<E, PairingRestored> || std::is_same_v<E, PairingFailed>
                      || std::is_same_v<E, AttachmentFetchFailed> || std::is_same_v<E, PhotoFileFailed>
                      || std::is_same_v<E, Disconnected>)
            return false;
        else if constexpr (std::is_same_v<E, PairingAccepted>)
            return true;
        else if constexpr (std::is_same_v<E, ReachabilityChanged>)
            return e.reachable;
        else if constexpr (std::is_same_v<E, ContactsUnanswered>)
            return !e.unanswered && connected;
        else
            return connected;
    }, event);
    if (heard)
        hub_.state.lastHeardAt.set(hub_.clock.now());
}

void LinkPresence::pairingAccepted(const DeviceStatus& status)
{
    HubState& state = hub_.state;
    ++state.pairingGeneration;
    state.connectedDevice.set(status);
    state.isReachable.set(true);
    state.reconnectingSince.set(std::nullopt);
    files_.loadFor(status.id);
    if (std::holds_alternative<pairing_state::Pairing>(pairing_.state()))
        pairing_.setState(pairing_state::Paired {status});
    if (onFirstContact)
        onFirstContact();
}

void LinkPresence::pairingRestored(const DeviceStatus& status)
{
    HubState& state = hub_.state;
    ++state.pairingGeneration;
    state.connectedDevice.set(status);
    state.isReachable.set(false);
    state.reconnectingSince.set(hub_.clock.sinceBoot());
    files_.loadFor(status.id);
}

void LinkPresence::reachabilityChanged(bool reachable)
{
    HubState& state = hub_.state;
    state.isReachable.set(reachable);
    if (reachable) {
        state.reconnectingSince.set(std::nullopt);
        state.phoneIdentityChange.set(std::nullopt);
        if (onFirstContact)
            onFirstContact();
    } else {
        state.contactsUnanswered.set(false);
        state.isAskingForContacts.set(false);
    }
    if (onReachabilityApplied)
        onReachabilityApplied();
}

void LinkPresence::lifecycleChanged(bool reachable, SleepDelay delay)
{
    hub_.state.reconnectingSince.set(reachable ? std::optional(hub_.clock.sinceBoot()) : std::nullopt);
    auto previous = std::exchange(lastLifecycleSend_, std::make_shared<OneShot<bool>>());
    sendLinkExpectation(std::move(previous), lastLifecycleSend_, reachable, std::move(delay));
}

QCoro::Task<> LinkPresence::sendLinkExpectation(std::shared_ptr<OneShot<bool>> previous,
                                                std::shared_ptr<OneShot<bool>> done, bool reachable,
                                                SleepDelay delay)
{
    // The sleep waits until the phone has been told.
    const SleepDelay held = std::move(delay);
    if (previous) {
        const OneShot<bool> waitFor = *previous;
        co_await waitFor;
    }
    auto sending = hub_.phone.command(device_command::SetLinkExpectation {reachable});
    co_await sending;
    done->deliver(true);
}

LinkState LinkPresence::linkState() const
{
    windowsEnded_.get();
    const std::optional<std::chrono::nanoseconds> since = hub_.state.reconnectingSince.get();
    const std::chrono::nanoseconds now = hub_.clock.sinceBoot();
    const LinkState state = nimbrel::linkState(hub_.state.isReachable.get(), since, now);
    if (state == LinkState::reconnecting && windowFor_ != since) {
        windowFor_ = since;
        windowEnd_ = hub_.clock.schedule(*since + reconnectingWindow - now, &hub_.owner,
                                         [this] { windowsEnded_.set(windowsEnded_.peek() + 1); });
    }
    return state;
}

} // namespace nimbrel
