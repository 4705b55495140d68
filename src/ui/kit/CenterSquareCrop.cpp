/*
 * Cuts an image down to its centred square; offsets round down, so a 103 x 100 image is cut from x
 * = 1.
 */
#include "ui/kit/CenterSquareCrop.h"

#include <algorithm>

namespace nimbrel {

QImage centerSquareCrop(const QImage& image)
{
    const int side = std::min(image.width(), image.height());
    if (side <= 0 || image.width() == image.height())
        return image;
    QImage square = image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    square.setDevicePixelRatio(image.devicePixelRatio());
    return square;
}

} // namespace nimbrel
