#pragma once

#include <QtGlobal>
#include <variant>

namespace nimbrel {

namespace media_action {
struct SetVolume { qint64 value = 0; friend bool operator==(const SetVolume&, const SetVolume&) = default; };
struct Seek { qint64 toMs = 0; friend bool operator==(const Seek&, const Seek&) = default; };
struct Play { friend bool operator==(const Play&, const Play&) = default; };
struct Pause { friend bool operator==(const Pause&, const Pause&) = default; };
struct PlayPause { friend bool operator==(const PlayPause&, const PlayPause&) = default; };
struct Next { friend bool operator==(const Next&, const Next&) = default; };
struct Previous { friend bool operator==(const Previous&, const Previous&) = default; };
struct Stop { friend bool operator==(const Stop&, const Stop&) = default; };
struct Refresh { friend bool operator==(const Refresh&, const Refresh&) = default; };
} // namespace media_action

// One request to a media player on the phone.
using MediaAction = std::variant<media_action::SetVolume, media_action::Seek, media_action::Play,
                                 media_action::Pause, media_action::PlayPause, media_action::Next,
                                 media_action::Previous, media_action::Stop, media_action::Refresh>;

} // namespace nimbrel
