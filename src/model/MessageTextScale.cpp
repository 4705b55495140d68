#include "model/MessageTextScale.h"

#include <cmath>

namespace nimbrel {

double messageTextScaleSnapped(double value)
{
    if (!std::isfinite(value) || value <= 0)
        return 1.0;
    // A value midway between two steps keeps the smaller one, although in
    // binary floating point its two distances rarely come out exactly equal.
    constexpr double tieTolerance = 1e-9;
    double best = messageTextScaleSteps.front();
    for (double step : messageTextScaleSteps) {
        if (std::abs(step - value) < std::abs(best - value) - tieTolerance)
            best = step;
    }
    return best;
}

bool messageTextScaleIsDefault(double value)
{
    return messageTextScaleSnapped(value) == 1.0;
}

double scaledMessageFontSize(double baseSize, double scale)
{
    return baseSize * messageTextScaleSnapped(scale);
}

} // namespace nimbrel
