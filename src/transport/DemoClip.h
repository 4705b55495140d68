#pragma once

#include <QByteArray>
#include <QString>

namespace nimbrel {

// The demo's short films and sounds, made from nothing so the demo needs no
// media files of its own. They encode: make them on a worker.
namespace demo_clip {

// A few seconds of a slow pan across the demo picture of that name: JPEG
// frames in an AVI file, which every player and poster grabber opens.
QByteArray film(const QString& assetName);
// A short, soft two-note chime: 16-bit mono PCM in a WAV file.
QByteArray chime();

} // namespace demo_clip

} // namespace nimbrel
