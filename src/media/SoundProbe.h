#pragma once

#include <QString>

// Whether a file on this computer is sound that may be handed to the
// preview's player. The player opens a file with every demuxer and protocol
// FFmpeg has: a playlist or a concat list named like a voice note would make
// it read other files or the network. Only what FFmpeg opens within the
// whitelists of VideoInputRules.h, as sound it can decode, passes.
namespace nimbrel::SoundProbe {

// False too when FFmpeg is not installed or the file is not a regular file.
bool isPlayable(const QString& path);

} // namespace nimbrel::SoundProbe
