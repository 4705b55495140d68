#pragma once

#include "base/Observation.h"
#include "model/LoginItem.h"
#include "platform/LocalNetwork.h"

#include <QString>

#include <optional>

namespace nimbrel {

// What the pairing screen's contents share while the screen lives: the
// keyboard hand-over between the found list and the confirmation card, the
// network the diagnostics name, and the open-at-login offer. Built afresh
// with the screen, and never stored.
struct PairingViewState {
    Observable<std::optional<LocalNetwork>> localNetwork;
    // The found phone the keyboard last moved to, or that was last clicked.
    Observable<std::optional<QString>> keyboardPhone;
    Observable<bool> phoneListFocused {false};
    bool keyboardChosePhone = false; // the confirmation card puts the focus on Pair
    bool keyboardWentBack = false;   // the found list takes the focus back
    // Whether the paired card offers to open at login; none until decided.
    std::optional<bool> loginOffer;
    Observable<LoginItemStatus> loginStatus {LoginItemStatus::notRegistered};
};

} // namespace nimbrel
