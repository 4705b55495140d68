#pragma once

#include <QUrl>

#include <functional>

class QObject;
class QWidget;

namespace nimbrel {

// A player of one file at a time with its video picture. It is made by a
// module opened at the first video or voice note, so that Qt Multimedia, and
// the sound server's and network libraries it brings, load only then and
// never at the program's start.
class MediaPlayback {
public:
    struct Events {
        std::function<void(qint64 milliseconds)> position;
        std::function<void(qint64 milliseconds)> duration;
        std::function<void(bool playing)> playing;
    };

    virtual ~MediaPlayback() = default;
    // Made without a parent; whoever places it owns it, and it must outlive the player.
    virtual QWidget* video() = 0;
    virtual void setSource(const QUrl& file) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setPosition(qint64 milliseconds) = 0;
    virtual bool isPlaying() const = 0;
};

using MakeMediaPlayback = MediaPlayback* (*)(MediaPlayback::Events events);

// The module's maker, opened once; null when the module is not installed.
MakeMediaPlayback mediaPlaybackMaker();

} // namespace nimbrel
