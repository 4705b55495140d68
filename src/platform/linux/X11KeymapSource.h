#pragma once

#include "platform/KeymapSource.h"

#include <QString>

namespace nimbrel {

// The core keyboard's keymap and layout as the X server holds them now
// (what setxkbmap or the desktop last set), read through xkbcommon-x11 on a
// connection of its own for each call.
class X11KeymapSource final : public KeymapSource {
public:
    // An empty display name is $DISPLAY's.
    explicit X11KeymapSource(QString display = {})
        : display_(std::move(display)) {}

    std::optional<CurrentKeymap> currentKeymap() override;

private:
    QString display_;
};

} // namespace nimbrel
