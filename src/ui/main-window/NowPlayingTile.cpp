/*
 * Shows one media player as a small tile and passes button presses to the given actions. The
 * constructor builds the parts once, and `present` then pushes each new player state into them.
 * The art block loads its picture asynchronously and draws a gradient with a note until it has
 * one. The static helpers derive the texts and the played fraction from the player alone.
 */
#include "ui/main-window/NowPlayingTile.h"

#include "ui/kit/ConsolePanel.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TextLabel.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace nimbrel {

namespace {
// Used both for the block's fixed height and for the size the art is decoded at, so the two stay
// equal.
constexpr int artHeight = 58;
} // namespace

QString NowPlayingTile::title(const MediaPlayer& player)
{
    // With neither title nor artist, both lines of the tile show the player's name.
    return player.title.isEmpty() ? player.name : player.title;
}

QString NowPlayingTile::subtitle(const MediaPlayer& player)
{
    return player.artist.isEmpty() ? player.name : player.artist + QStringLiteral(" \u00B7 ") + player.name;
}

double NowPlayingTile::progressFraction(const MediaPlayer& player)
{
    // Rules out zero and negative lengths before the division.
    if (player.lengthMs < 1)
        return 0;
    // Converted before dividing, as whole numbers would lose the fraction: 90000 of 240000 gives
    // 0.375. A position of 250000 is past the end and is clamped to 1.
    const double fraction = double(player.positionMs) / double(player.lengthMs);
    return std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
}

// The accent gradient with the note, or the album art filling it.
class NowPlayingTile::Art : public ThemedWidget {
public:
    Art(Theme& theme, ImageCache& images)
        : ThemedWidget(theme)
        , images_(images)
    {
        setFixedHeight(artHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setArt(const std::optional<QUrl>& art)
    {
        // `present` passes the art with every update; without this check each one would blank the
        // picture and request it again.
        if (art == art_)
            return;
        // Set before the request, because the answer is compared with it. Clearing the picture
        // brings the gradient back, so the old cover is not shown for the new track.
        art_ = art;
        picture_ = {};
        update();
        // Art at any other kind of URL is not requested and leaves the gradient and note.
        if (art && art->isLocalFile()) {
            // Decoded at the size of the widest sidebar tile, on a worker.
            const QSize shown = QSize(180, artHeight) * devicePixelRatioF();
            // Answers can arrive after the art has changed. If A was requested and then B, A's
            // image finds B in art_ and is dropped. A null image also leaves the gradient, since
            // paintEvent checks for it.
            images_.request(art->toLocalFile(), shown, this, [this, wanted = *art](QImage image) {
                if (art_ == wanted) {
                    picture_ = std::move(image);
                    update();
                }
            });
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF box(rect());
        QPainterPath shape;
        shape.addRoundedRect(box, 6, 6);
        painter.setClipPath(shape);
        if (!picture_.isNull()) {
            // Scaled to cover the whole box and centred, with the overhang cut off by the clip. A
            // square picture in a box of 180 by 58 becomes 180 by 180 and starts at y = -61.
            const QSizeF filled = QSizeF(picture_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
            painter.drawImage(QRectF(QPointF((box.width() - filled.width()) / 2, (box.height() - filled.height()) / 2),
                                     filled),
                              picture_);
            return;
        }
        QLinearGradient wash(box.topLeft(), box.bottomRight());
        wash.setColorAt(0, look().accent);
        wash.setColorAt(1, QColor::fromRgbF(0.45f, 0.35f, 0.85f));
        painter.fillRect(box, wash);
        const int points = 20;
        // Centres the note: in a box of 180 by 58 its corner is at (80, 19).
        painter.drawPixmap(QPointF((box.width() - points) / 2, (box.height() - points) / 2),
                           symbols::pixmap(QStringLiteral("music.note"), whiteAt(0.92), points, devicePixelRatioF()));
    }

private:
    ImageCache& images_;
    std::optional<QUrl> art_;
    QImage picture_;
};

// The 3-point capsule with the accent part of the played fraction.
class NowPlayingTile::Progress : public ThemedWidget {
public:
    explicit Progress(Theme& theme)
        : ThemedWidget(theme)
    {
        setFixedHeight(3);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setFraction(double fraction)
    {
        // Taken as it is, so the caller must keep it within 0…1, as progressFraction does.
        fraction_ = fraction;
        update();
    }
    double fraction() const { return fraction_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look().palette.dark ? whiteAt(0.08) : blackAt(0.04));
        painter.drawRoundedRect(QRectF(rect()), 1.5, 1.5);
        // At 0 only the track is drawn. At 0.375 a bar 160 wide gets an accent part of 60.
        if (fraction_ > 0) {
            painter.setBrush(look().accent);
            painter.drawRoundedRect(QRectF(0, 0, width() * fraction_, height()), 1.5, 1.5);
        }
    }

private:
    double fraction_ = 0;
};

QWidget* NowPlayingTile::artBlock() const
{
    // Defined here because the header only declares Art; turning it into a QWidget pointer needs
    // the complete class above.
    return art_;
}

namespace {
// Used for the first face and every later one, so that play and pause share size and box and the
// row does not shift when they swap.
IconButton::Face playPauseFace(bool isPlaying)
{
    return {.symbol = isPlaying ? QStringLiteral("pause.circle.fill") : QStringLiteral("play.circle.fill"),
            .points = 22, .role = ColourRole::accent, .box = {26, 26}};
}
} // namespace

NowPlayingTile::NowPlayingTile(Theme& theme, ImageCache& images, Actions actions, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    using namespace layout;
    // Makes the two skip buttons alike. They are smaller than the play button between them.
    const auto step = [](const QString& symbol, const QString& name, const std::function<void()>& action) {
        return iconButton({.symbol = symbol, .points = 11, .role = ColourRole::secondary, .box = {15, 15}}, name, action)
            .align(Qt::AlignVCenter);
    };
    build(theme,
          column({.spacing = 6, .padding = 8},
                 widget<Art>([&images](Theme& theme) { return new Art(theme, images); }).into(art_),
                 column({.spacing = 1},
                        text(QString()).font(TextStyle {13, QFont::DemiBold}.font()).into(title_),
                        text(QString(), style::caption, ColourRole::secondary)
                            .font(TextStyle {10, QFont::Normal}.font())
                            .into(subtitle_)),
                 widget<Progress>([](Theme& theme) { return new Progress(theme); }).into(progress_),
                 row({.spacing = 18},
                     spacer(),
                     step(QStringLiteral("backward.fill"), tr("Previous track"), actions.previous).into(previous_),
                     iconButton(playPauseFace(false), tr("Play"), actions.playPause)
                         .align(Qt::AlignVCenter)
                         .into(playPause_),
                     step(QStringLiteral("forward.fill"), tr("Next track"), actions.next).into(next_),
                     spacer())),
          this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void NowPlayingTile::present(const MediaPlayer& player, const std::optional<QUrl>& art, bool isReachable, bool showsArt)
{
    // Hidden art is still set below, so the right picture is there once the block is shown again.
    art_->setVisible(showsArt);
    art_->setArt(art);
    title_->setText(title(player));
    subtitle_->setText(subtitle(player));
    progress_->setFraction(progressFraction(player));
    // isPlaying_ starts false, matching the Play face from the constructor, so face and name need
    // changing only when the state does.
    if (player.isPlaying != isPlaying_) {
        isPlaying_ = player.isPlaying;
        playPause_->setFace(playPauseFace(isPlaying_), isPlaying_ ? tr("Pause") : tr("Play"));
    }
    // Dims a disabled button as well, so that it also looks unavailable.
    const auto enable = [](IconButton* button, bool enabled) {
        button->setEnabled(enabled);
        button->setDrawnOpacity(enabled ? 1.0 : 0.4);
    };
    enable(previous_, player.canGoPrevious && isReachable);
    // Play and pause need only a reachable phone, while the skip buttons also need the player to
    // offer that step.
    enable(playPause_, isReachable);
    enable(next_, player.canGoNext && isReachable);
}

void NowPlayingTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The panel fills the whole tile, with palette and gradient state taken from the current look
    // at each paint.
    paintConsolePanel(painter, QRectF(rect()), look().palette, look().gradientActive, false);
}

} // namespace nimbrel
