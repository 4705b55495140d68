#pragma once

#include "model/PhoneNotification.h"
#include "ui/kit/Layout.h"

#include <functional>

namespace nimbrel {

class ImageCache;
class NotificationIconGlyph;

// A notification's app icon at `size`, top-aligned, following the
// notification as `shown` reads it; `out` keeps the glyph built.
layout::Item notificationGlyph(ImageCache& images, int size, std::function<const PhoneNotification&()> shown,
                               NotificationIconGlyph*& out);

} // namespace nimbrel
