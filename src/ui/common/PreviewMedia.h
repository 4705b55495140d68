#pragma once

#include "base/Observation.h"

#include <QImage>
#include <QUrl>
#include <QWidget>

class QAudioOutput;
class QMediaPlayer;
class QStackedLayout;
class QVideoWidget;

namespace nimbrel {

class FittedPicture;
class IconButton;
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

    QMediaPlayer* player() const { return player_; }
    IconButton* playButton() const { return play_; }
    bool showsPoster() const;

private:
    QMediaPlayer* ensurePlayer();

    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QVideoWidget* video_ = nullptr;
    FittedPicture* poster_;
    QStackedLayout* screen_;
    IconButton* play_ = nullptr;
    Observable<double> position_ {0};
    Observable<double> duration_ {0};
    Observable<bool> playing_ {false};
};

} // namespace nimbrel
