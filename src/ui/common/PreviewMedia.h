#pragma once

#include "base/Observation.h"

#include <QImage>
#include <QUrl>
#include <QWidget>

#include <memory>

class QStackedLayout;

namespace nimbrel {

class FittedPicture;
class IconButton;
class MediaPlayback;
class TextLabel;
class Theme;

// A video or voice note: its poster frame until it plays, then the video;
// play and pause, and a bar to seek. Keys stay with the window (Space closes it).
class PreviewMedia : public QWidget {
    Q_OBJECT
public:
    PreviewMedia(Theme& theme, QWidget* parent = nullptr);
    ~PreviewMedia() override;

    void load(const QUrl& file, const QImage& poster, bool isVideo);
    void stop();
    void playPause();

    IconButton* playButton() const { return play_; }
    // The clip's length in seconds as the player read it; 0 until it has.
    double duration() const { return duration_.peek(); }
    bool showsPoster() const;

private:
    // Made at the first video or voice note; none when the player module is missing.
    MediaPlayback* ensurePlayer();

    std::unique_ptr<MediaPlayback> player_;
    QWidget* video_ = nullptr;
    FittedPicture* poster_;
    QStackedLayout* screen_;
    IconButton* play_ = nullptr;
    Observable<double> position_ {0};
    Observable<double> duration_ {0};
    Observable<bool> playing_ {false};
};

} // namespace nimbrel
