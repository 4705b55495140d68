#pragma once

#include <QLatin1String>

#include <array>

namespace nimbrel {

// The multipliers of message text size that the user can choose; 1.0 is normal.
inline constexpr std::array<double, 7> messageTextScaleSteps {0.85, 1.0, 1.15, 1.3, 1.5, 1.75, 2.0};

// Where the choice is stored, as a number; absent means 1.0.
inline constexpr QLatin1String messageTextScaleKey {"messageTextScale"};

// The step that a stored value stands for: the nearest one, the smaller on a
// tie; anything but a positive finite number gives 1.0.
double messageTextScaleSnapped(double value);
bool messageTextScaleIsDefault(double value);
double scaledMessageFontSize(double baseSize, double scale);

} // namespace nimbrel
