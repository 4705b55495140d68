/*
 * Keeps one pairing state and routes changes through `setState`, which stores the new value before
 * it informs bindings and signal listeners. `noteDiscovered` builds a whole new `Searching` value
 * and takes the same route.
 */
#include "model/PairingModel.h"

#include <algorithm>

namespace nimbrel {

PairingModel::PairingModel(std::function<bool()> notificationPromptOnScreen, QObject* parent)
    : QObject(parent)
    , notificationPromptOnScreen_(std::move(notificationPromptOnScreen))
{
}

void PairingModel::setState(PairingState state)
{
    if (state == state_)
        return;
    state_ = std::move(state);
    // The store comes first, so a binding or slot that reads `state()` from here on sees the new
    // value.
    source_.changed();
    Q_EMIT stateChanged();
}

void PairingModel::noteDiscovered(const DiscoveredDevice& device)
{
    const auto* searching = std::get_if<pairing_state::Searching>(&state_);
    if (!searching || searching->devices.size() >= maximumListed)
        return;
    const bool listed = std::any_of(searching->devices.begin(), searching->devices.end(),
                                    [&](const DiscoveredDevice& other) { return other.id == device.id; });
    if (listed)
        return;
    // `searching` points into `state_`, so the list is copied and extended; appending in place
    // would notify nobody.
    QList<DiscoveredDevice> devices = searching->devices;
    devices.append(device);
    setState(pairing_state::Searching {devices});
}

bool PairingModel::isNotificationPromptOnScreen() const
{
    // Calling an empty `std::function` throws, hence the test first.
    return notificationPromptOnScreen_ && notificationPromptOnScreen_();
}

} // namespace nimbrel
