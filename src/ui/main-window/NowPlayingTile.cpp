#include "ui/main-window/NowPlayingTile.h"

#include "ui/kit/ConsolePanel.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TextLabel.h"
#include "ui/main-window/WindowStyle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace nimbrel {

namespace {
constexpr int artHeight = 58;
} // namespace

QString NowPlayingTile::title(const MediaPlayer& player)
{
    return player.title.isEmpty() ? player.name : player.title;
}

QString NowPlayingTile::subtitle(const MediaPlayer& player)
{
    return player.artist.isEmpty() ? player.name : player.artist + QStringLiteral(" \u00B7 ") + player.name;
}

double NowPlayingTile::progressFraction(const MediaPlayer& player)
{
    if (player.lengthMs < 1)
        return 0;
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
        if (art == art_)
            return;
        art_ = art;
        picture_ = {};
        update();
        if (art && art->isLocalFile()) {
            // Decoded at the size of the widest sidebar tile, on a worker.
            const QSize shown = QSize(180, artHeight) * devicePixelRatioF();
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
    return art_;
}

NowPlayingTile::NowPlayingTile(Theme& theme, ImageCache& images, Actions actions, QWidget* parent)
    : ThemedWidget(theme, parent)
    , theme_(theme)
    , actions_(std::move(actions))
    , art_(new Art(theme, images))
    , title_(new TextLabel(theme, QString(), style::body, ColourRole::primary))
    , subtitle_(new TextLabel(theme, QString(), style::caption, ColourRole::secondary))
    , progress_(new Progress(theme))
    , controls_(new QWidget)
{
    title_->setFont(windowFont(13, QFont::DemiBold));
    subtitle_->setFont(windowFont(10, QFont::Normal));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);

    auto* buttons = new QHBoxLayout(controls_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(18);
    const auto button = [&](const QString& symbol, int points, ColourRole role, const QString& name,
                            const std::function<void()>& action) {
        auto* made = new IconButton(theme, {.symbol = symbol, .points = points, .role = role,
                                            .box = {points + 4, points + 4}},
                                    name);
        made->onClick(action);
        return made;
    };
    previous_ = button(QStringLiteral("backward.fill"), 11, ColourRole::secondary, tr("Previous track"),
                       actions_.previous);
    next_ = button(QStringLiteral("forward.fill"), 11, ColourRole::secondary, tr("Next track"), actions_.next);
    buttons->addStretch();
    buttons->addWidget(previous_, 0, Qt::AlignVCenter);
    buttons->addWidget(next_, 0, Qt::AlignVCenter);
    buttons->addStretch();

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(8, 8, 8, 8);
    stack->setSpacing(6);
    stack->addWidget(art_);
    stack->addLayout(texts);
    stack->addWidget(progress_);
    stack->addWidget(controls_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void NowPlayingTile::present(const MediaPlayer& player, const std::optional<QUrl>& art, bool isReachable, bool showsArt)
{
    art_->setVisible(showsArt);
    art_->setArt(art);
    title_->setText(title(player));
    subtitle_->setText(subtitle(player));
    progress_->setFraction(progressFraction(player));
    if (!playPause_ || player.isPlaying != isPlaying_) {
        isPlaying_ = player.isPlaying;
        const bool hadFocus = playPause_ && playPause_->hasFocus();
        const bool hadRing = playPause_ && playPause_->showsFocusRing();
        delete playPause_;
        playPause_ = new IconButton(theme_, {.symbol = isPlaying_ ? QStringLiteral("pause.circle.fill")
                                                                  : QStringLiteral("play.circle.fill"),
                                             .points = 22, .role = ColourRole::accent, .box = {26, 26}},
                                    isPlaying_ ? tr("Pause") : tr("Play"));
        playPause_->onClick(actions_.playPause);
        static_cast<QHBoxLayout*>(controls_->layout())->insertWidget(2, playPause_, 0, Qt::AlignVCenter);
        // The new button keeps the focus as the old one showed it: a click leaves no ring.
        if (hadFocus)
            playPause_->setFocus(hadRing ? Qt::OtherFocusReason : Qt::MouseFocusReason);
    }
    const auto enable = [](IconButton* button, bool enabled) {
        button->setEnabled(enabled);
        button->setDrawnOpacity(enabled ? 1.0 : 0.4);
    };
    enable(previous_, player.canGoPrevious && isReachable);
    enable(playPause_, isReachable);
    enable(next_, player.canGoNext && isReachable);
}

void NowPlayingTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintConsolePanel(painter, QRectF(rect()), look().palette, look().gradientActive, false);
}

} // namespace nimbrel
