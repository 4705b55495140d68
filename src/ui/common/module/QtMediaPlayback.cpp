// The media player module's only entry point: Qt Multimedia behind MediaPlayback.
#include "ui/common/MediaPlayback.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoWidget>

namespace {

// Passes calls on to one QMediaPlayer and its signals back to the callbacks in Events, so callers
// need only the MediaPlayback interface.
class QtMediaPlayback final : public nimbrel::MediaPlayback {
public:
    explicit QtMediaPlayback(Events events)
        : video_(new QVideoWidget)
    {
        video_->setFocusPolicy(Qt::NoFocus);
        player_.setAudioOutput(&audio_);
        player_.setVideoOutput(video_);
        QObject::connect(&player_, &QMediaPlayer::positionChanged, &player_, events.position);
        QObject::connect(&player_, &QMediaPlayer::durationChanged, &player_, events.duration);
        // Paused and stopped are both reported as not playing.
        QObject::connect(&player_, &QMediaPlayer::playbackStateChanged, &player_,
                         [playing = events.playing](QMediaPlayer::PlaybackState state) {
                             playing(state == QMediaPlayer::PlayingState);
                         });
    }
    // Stopping can still report a change of state, so the callbacks must stay usable until this
    // object is destroyed.
    ~QtMediaPlayback() override { player_.stop(); }

    QWidget* video() override { return video_; }
    void setSource(const QUrl& file) override { player_.setSource(file); }
    void play() override { player_.play(); }
    void pause() override { player_.pause(); }
    void stop() override { player_.stop(); }
    void setPosition(qint64 milliseconds) override { player_.setPosition(milliseconds); }
    bool isPlaying() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }

private:
    // Made without a parent and not deleted here; its lifetime is up to whoever places it in a
    // window.
    QVideoWidget* video_;
    // Declared before the player and so destroyed after it: the player does not outlive its
    // output.
    QAudioOutput audio_;
    QMediaPlayer player_;
};

} // namespace

// C linkage and default visibility export the plain name for lookup at run time. A backend already
// set in the environment is kept.
extern "C" __attribute__((visibility("default"))) nimbrel::MediaPlayback*
nimbrel_make_media_playback(nimbrel::MediaPlayback::Events events)
{
    // FFmpeg's backend needs no codec plugins of the desktop's own; it is chosen by the first object made.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    return new QtMediaPlayback(std::move(events));
}

// A lookup by name checks no types, so a changed signature has to fail here, at build time.
static_assert(std::is_same_v<decltype(&nimbrel_make_media_playback), nimbrel::MakeMediaPlayback>);
