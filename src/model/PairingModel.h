#pragma once

#include "base/Observation.h"
#include "model/PairingState.h"

#include <QObject>

#include <functional>

namespace nimbrel {

// The observable state of pairing, owned by the hub and read by the pairing
// views. Main thread only.
class PairingModel : public QObject {
    Q_OBJECT
public:
    // At most this many found phones are listed.
    static constexpr qsizetype maximumListed = 32;

    // `notificationPromptOnScreen` tells whether the system's own prompt for
    // notification permission is showing; none means it never is.
    explicit PairingModel(std::function<bool()> notificationPromptOnScreen = {}, QObject* parent = nullptr);

    // Read in a binding, the binding runs again when the state changes.
    const PairingState& state() const
    {
        source_.read();
        return state_;
    }
    // Emits `stateChanged` once, and only when the state differs.
    void setState(PairingState state);

    // Lists a found phone while searching: the first entry for an id stays,
    // and phones past the 32nd are not listed.
    void noteDiscovered(const DiscoveredDevice& device);

    bool isNotificationPromptOnScreen() const;

Q_SIGNALS:
    void stateChanged();

private:
    PairingState state_ {pairing_state::Idle {}};
    ObservationSource source_;
    std::function<bool()> notificationPromptOnScreen_;
};

} // namespace nimbrel
