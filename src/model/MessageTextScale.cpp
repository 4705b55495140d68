#include "model/MessageTextScale.h"

#include <cmath>

namespace nimbrel {

double messageTextScaleSnapped(double value)
{
    if (!std::isfinite(value) || value <= 0)
        return 1.0;
    double best = messageTextScaleSteps.front();
    for (double step : messageTextScaleSteps) {
        if (std::abs(step - value) < std::abs(best - value))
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
