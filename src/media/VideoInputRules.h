#pragma once

#include "media/FFmpegLibrary.h"

// What every video opened here keeps to. FFmpeg probes content, so only the
// containers phones record are allowed and no protocol but "file": a
// playlist or a concat list named like a video opens nothing.
namespace nimbrel::video_input {

inline constexpr const char* formatWhitelist = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,avi";
// The same for sound: what phones record and music comes in.
inline constexpr const char* soundFormatWhitelist = "mp3,aac,ogg,flac,wav,amr,mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";
inline constexpr const char* protocolWhitelist = "file";

// Puts both whitelists into the options an input is opened with.
void restrict(const FFmpegLibrary& ff, AVDictionary** options, const char* formats = formatWhitelist);
// Degrees to turn the stream's decoded pictures clockwise so that they stand
// upright: 0, 90, 180 or 270, the nearest quarter turn to what the file says.
double uprightTurn(const FFmpegLibrary& ff, const AVStream* stream);

} // namespace nimbrel::video_input
