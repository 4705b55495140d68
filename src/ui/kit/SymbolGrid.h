#pragma once

namespace nimbrel::symbols {

// The icon set draws on a square of 16 units; the recorded pictures and the
// drawn symbols keep those units and are scaled to the pixel size.
inline constexpr int gridUnits = 16;

} // namespace nimbrel::symbols
