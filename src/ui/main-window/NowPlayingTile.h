#pragma once

#include "model/MediaState.h"
#include "ui/kit/ThemedWidget.h"

#include <QUrl>

#include <functional>
#include <optional>

namespace nimbrel {

class IconButton;
class ImageCache;
class TextLabel;

// The small player at the foot of the sidebar: art, title, subtitle, the
// last reported progress and the three transport buttons.
class NowPlayingTile : public ThemedWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> previous;
        std::function<void()> playPause;
        std::function<void()> next;
    };

    NowPlayingTile(Theme& theme, ImageCache& images, Actions actions, QWidget* parent = nullptr);

    void present(const MediaPlayer& player, const std::optional<QUrl>& art, bool isReachable, bool showsArt);

    // The title, or the player's name when there is none.
    static QString title(const MediaPlayer& player);
    // "artist · player", or the player alone.
    static QString subtitle(const MediaPlayer& player);
    // The last reported position over the length, within 0…1; 0 without a length.
    static double progressFraction(const MediaPlayer& player);

    IconButton* playPauseButton() const { return playPause_; }
    IconButton* previousButton() const { return previous_; }
    IconButton* nextButton() const { return next_; }
    QWidget* artBlock() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Art;
    class Progress;

    Art* art_ = nullptr;
    TextLabel* title_ = nullptr;
    TextLabel* subtitle_ = nullptr;
    Progress* progress_ = nullptr;
    IconButton* previous_ = nullptr;
    IconButton* playPause_ = nullptr;
    IconButton* next_ = nullptr;
    bool isPlaying_ = false;
};

} // namespace nimbrel
