#pragma once

#include <QColor>

#include <algorithm>
#include <cstdlib>

namespace nimbrel::testing {

// How far apart two colours are: the largest difference of one channel, 0...255.
inline int colourDistance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace nimbrel::testing
