#pragma once

#include <QByteArray>

#include <optional>

namespace nimbrel {

// The keyboard layout the desktop uses now, as xkbcommon's text form of its
// keymap and the index of the layout in effect among the keymap's layouts.
struct CurrentKeymap {
    QByteArray text;
    quint32 layout = 0;
};

// Where key captions learn the layout. Read at each call, so a caption
// follows a layout switched since the last one.
class KeymapSource {
public:
    virtual ~KeymapSource() = default;
    // Nothing when the desktop does not tell.
    virtual std::optional<CurrentKeymap> currentKeymap() = 0;
};

} // namespace nimbrel
