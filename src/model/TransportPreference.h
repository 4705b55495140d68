#pragma once

#include "base/RawText.h"
#include "base/Settings.h"

#include <array>
#include <chrono>

namespace nimbrel {

// The stored choice of phone transport, under "transportPreference".
enum class TransportPreference {
    kde,
    nbp,
    automatic, // stored as "auto"
    demo,
};

inline constexpr std::array allTransportPreferences {TransportPreference::kde, TransportPreference::nbp,
                                                     TransportPreference::automatic, TransportPreference::demo};

template <>
QString rawText(TransportPreference value);
template <>
std::optional<TransportPreference> fromRawText(QStringView text);

inline const QString transportPreferenceKey = QStringLiteral("transportPreference");

// Only exactly "demo" runs the app on the scripted demo phone; every other
// value, and none, selects the real phone.
bool prefersDemoTransport(const Settings& settings);

// How long the demo phone takes to answer a request.
inline constexpr std::chrono::milliseconds demoResponseDelay {700};

} // namespace nimbrel
