#pragma once

#include "base/RawText.h"
#include "base/Settings.h"

#include <array>

namespace nimbrel {

// Whether a ringing call brings the main window's calls section forward; the
// raw text is the case name.
enum class IncomingCallPresentationMode {
    autoSwitch,     // while the app is active, the main window switches to its calls
    keepCurrentTab, // the main window stays where it is
};

// In the settings picker's order.
inline constexpr std::array allIncomingCallPresentationModes {IncomingCallPresentationMode::autoSwitch,
                                                              IncomingCallPresentationMode::keepCurrentTab};

template <>
QString rawText(IncomingCallPresentationMode value);
template <>
std::optional<IncomingCallPresentationMode> fromRawText(QStringView text);

inline const QString incomingCallPresentationModeKey = QStringLiteral("incomingCallPresentationMode");

// Exactly "keepCurrentTab" keeps the tab; anything else, or nothing, switches.
IncomingCallPresentationMode incomingCallPresentationMode(const Settings& settings);
void setIncomingCallPresentationMode(Settings& settings, IncomingCallPresentationMode mode);

} // namespace nimbrel
