/*
 * Plays a video or sound behind a poster, with a play button, a seek bar and two clocks. The
 * player is made at the first load; its callbacks write position, length and playing state into
 * observables, and the controls read those rather than the player. Commands go the other way: the
 * button and the bar call the player directly. While there is no player, playPause and stop do
 * nothing.
 */
#include "ui/common/PreviewMedia.h"

#include "ui/common/PreviewBodies.h"
#include "ui/kit/Layout.h"

#include "ui/common/MediaPlayback.h"

#include <QCoreApplication>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace nimbrel {

namespace {
QString clockText(double seconds)
{
    // Negative times count as 0 and fractions are dropped: 125.9 gives 2:05. Hours stay in the
    // minutes, so 3725 gives 62:05.
    const qint64 whole = qint64(std::max(0.0, seconds));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

PreviewMedia::PreviewMedia(Theme& theme, QWidget* parent)
    : QWidget(parent)
    , poster_(new FittedPicture)
{

    auto* screen = new QWidget;
    screen_ = new QStackedLayout(screen);
    screen_->addWidget(poster_);

    using namespace layout;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(screen, 1);
    column->addWidget(buildWidget(theme, row({.spacing = 10, .horizontal = 14, .vertical = 10, .align = Qt::AlignVCenter},
        iconButton({.symbol = QStringLiteral("play.fill"), .points = 13, .role = ColourRole::primary}, tr("Play"),
                   [this] { playPause(); })
            .into(play_)
            .follow([this](IconButton* button) {
                const bool playing = playing_.get();
                button->setFace({.symbol = playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"),
                                 .points = 13, .role = ColourRole::primary},
                                playing ? tr("Pause") : tr("Play"));
            }),
        text(QString(), {10, QFont::Normal}, ColourRole::secondary)
            .text([this] { return clockText(position_.get()); }),
        slider(tr("Position"), {.range = {0, 1},
                                .value = [this] {
                                    // The bar runs from 0 to 1 and rests at 0 until the length is
                                    // known, which also avoids dividing by zero.
                                    const double length = duration_.get();
                                    return length > 0 ? position_.get() / length : 0.0;
                                },
                                .onCommit = [this](double at) {
                                    // The fraction becomes milliseconds: 0.25 of 120 seconds seeks
                                    // to 30000.
                                    if (player_)
                                        player_->setPosition(qint64(at * duration_.peek() * 1000));
                                },
                                .valueText = [this](double at) { return clockText(at * duration_.peek()); },
                                .size = ControlSize::small})
            .stretch(1),
        text(QString(), {10, QFont::Normal}, ColourRole::secondary)
            .text([this] { return clockText(duration_.get()); }))));
}

PreviewMedia::~PreviewMedia()
{
    // Members are destroyed in reverse order, so left to itself the player would also outlast the
    // observables its callbacks write to.
    player_.reset(); // before its video picture, which the screen holds
}

MediaPlayback* PreviewMedia::ensurePlayer()
{
    if (player_)
        return player_.get();
    // Made at the first video or voice note, not with the window: a picture
    // or a text never loads the multimedia libraries.
    const MakeMediaPlayback make = mediaPlaybackMaker();
    if (!make)
        return nullptr;
    player_.reset(make({
        .position = [this](qint64 ms) { position_.set(ms / 1000.0); },
        .duration = [this](qint64 ms) { duration_.set(ms / 1000.0); },
        .playing = [this](bool playing) { playing_.set(playing); },
    }));
    video_ = player_->video();
    // The poster stays in front, as adding a page to a filled stack does not change the current
    // one.
    screen_->addWidget(video_);
    return player_.get();
}

void PreviewMedia::load(const QUrl& file, const QImage& poster, bool isVideo)
{
    if (MediaPlayback* player = ensurePlayer()) {
        player->stop();
        player->setSource(file);
    }
    position_.set(0);
    // A sound clears the poster, and playPause takes a null poster as the sign not to bring the
    // video page forward.
    poster_->setPicture(isVideo ? poster : QImage());
    screen_->setCurrentWidget(poster_);
}

void PreviewMedia::stop()
{
    if (!player_)
        return;
    player_->stop();
    // The source is cleared too, so playing again takes a new load.
    player_->setSource(QUrl());
}

void PreviewMedia::playPause()
{
    if (!player_)
        return;
    if (player_->isPlaying()) {
        player_->pause();
        return;
    }
    if (!poster_->picture().isNull())
        screen_->setCurrentWidget(video_);
    player_->play();
}

bool PreviewMedia::showsPoster() const
{
    return screen_->currentWidget() == poster_;
}

} // namespace nimbrel
