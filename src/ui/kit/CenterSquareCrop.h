#pragma once

#include <QImage>

namespace nimbrel {

// The largest centred square of `image`, in device pixels: the whole of the
// shorter side and the middle of the longer one, never scaled (an odd
// difference leaves the extra pixel on the right or at the bottom). An
// empty image comes back as it is. The pixel ratio is kept.
QImage centerSquareCrop(const QImage& image);

} // namespace nimbrel
