#pragma once

#include <QByteArrayView>

namespace nimbrel {

// Whether downloaded bytes begin like a BMP, GIF, PNG, JPEG or WebP image;
// album art and notification icons are kept only when they do.
bool hasImageSignature(QByteArrayView bytes);

} // namespace nimbrel
