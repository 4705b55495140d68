/*
 * Builds the pane's widget tree from small closures that read the hub's media state again whenever
 * they run, so the widgets hold no copy of a player. Pane is the bundle those closures capture,
 * and Local, shared among its copies, holds what the user has picked or is dragging. makeMediaPane
 * finds the name of the player to show and builds nowPlaying for it; the rows below look the
 * player up by that name on each run and accept that it may be gone. User actions go the other
 * way, through Pane::control or the refresh button, as device commands sent to the hub. With
 * staticRender set, the live controls are replaced by plain labels and bars.
 */
#include "ui/panes/MediaPane.h"

#include "hub/ConnectionService.h"
#include "ui/common/PaneParts.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/PictureTile.h"
#include "ui/kit/Theme.h"
#include "ui/panes/TickWhileShown.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cmath>

namespace nimbrel {

namespace {

using namespace layout;
using namespace std::chrono_literals;

QString tr(const char* text)
{
    return QCoreApplication::translate("MediaPane", text);
}

// What the pane holds of its own while it is on screen.
struct Local {
    // Holds a player's name and not a pointer, so it stays meaningful when the phone sends a new
    // list.
    Observable<std::optional<QString>> selectedName; // the user's pick; none follows the phone
    // A set draft wins over the phone's position in both the slider and the elapsed clock. The
    // slider's onDraft sets it and onCommit clears it.
    Observable<std::optional<double>> seekDraftMs;   // while the position is dragged
    Observable<std::optional<double>> volumeDraft;   // while the volume is dragged
};

// Copied by value into the closures. The copies share one Local, so a pick or a draft set through
// one is seen by the others. The three references must outlive the widgets, which is why
// makeMediaPane builds this on the context it keeps.
struct Pane {
    const PaneContext& context;
    ConnectionService& hub;
    const HubState& state;
    std::shared_ptr<Local> local;

    bool isReachable() const { return state.isReachable.get(); }
    // Returns null when neither the pick nor the phone's current player is in the list, and
    // callers must check for that. Use the pointer within the same run and keep the name for
    // later, because the next media state may not have that player.
    const MediaPlayer* shownPlayer() const
    {
        const MediaState& media = state.media.get();
        // A pick that is no longer listed falls through to the current player, so the pane is
        // right even before followPlayerList clears the pick.
        if (const std::optional<QString>& selected = local->selectedName.get()) {
            if (const MediaPlayer* player = media.player(selected))
                return player;
        }
        return media.player(media.currentPlayerName);
    }
    // Takes the player's name explicitly, so a command goes to the player its row was built for,
    // even if the phone's current player has changed since.
    void control(const QString& player, MediaAction action) const
    {
        panes::sendCommand(hub, device_command::MediaControl {player, std::move(action)});
    }
};

// A player the phone no longer lists is no longer picked: the pane follows the phone again.
void followPlayerList(QObject* owner, const Pane& pane)
{
    // Empty until the first run, so that run records the names and never counts as a change.
    auto previous = std::make_shared<std::optional<QStringList>>();
    bind(owner, [pane, previous] {
        QStringList names;
        for (const MediaPlayer& player : pane.state.media.get().players)
            names.append(player.name);
        // The comparison includes order: [A, B] turning into [B, A] counts as a change, but the
        // pick survives it because its name is still contained.
        const bool changed = *previous && **previous != names;
        *previous = names;
        // Media state also changes with things like title or position; those leave the names equal
        // and end here.
        if (!changed)
            return;
        Untracked untracked;
        // Read with peek, because this binding is meant to react to the phone's list and not to
        // the pick it may itself reset below.
        const std::optional<QString>& selected = pane.local->selectedName.peek();
        if (selected && !names.contains(*selected))
            pane.local->selectedName.set(std::nullopt);
    });
}

// Seconds with their fraction, the form MediaPlayer::position is given here: 1500 ms becomes 1.5.
// Dividing as integers would make the shown position move in whole-second jumps.
double secondsSince1970(const Clock& clock)
{
    return double(clock.now().toMSecsSinceEpoch()) / 1000.0;
}

// Lets the user choose among the phone's players. A static render gets a label with the shown
// player's name in place of the live picker.
Item playerPicker(const Pane& pane)
{
    const HubState& state = pane.state;
    Item choice = pane.context.staticRender
        ? row({.spacing = 6, .align = Qt::AlignVCenter},
              symbol(QStringLiteral("chevron.up.chevron.down"), 9, ColourRole::secondary),
              text(QString(), {10, QFont::Normal}, ColourRole::secondary).text([pane] {
                  const MediaPlayer* player = pane.shownPlayer();
                  return player ? player->name : QString();
              }).stretch(1))
        : Item(livePicker(
                   tr("Player"),
                   [&state] {
                       std::vector<KitPicker::Choice> choices;
                       for (const MediaPlayer& player : state.media.get().players)
                           choices.push_back({.key = player.name, .title = player.name});
                       return choices;
                   },
                   [pane] {
                       // Shows the player the pane really displays, so the picker follows the
                       // phone while nothing is picked.
                       const MediaPlayer* player = pane.shownPlayer();
                       return player ? player->name : QString();
                   },
                   [pane](const QString& name) {
                       // The pick is set first, so the pane switches at once from the state it
                       // already has; the command then asks the phone for fresh details of that
                       // player.
                       pane.local->selectedName.set(name);
                       pane.control(name, media_action::Refresh {});
                   },
                   ControlSize::small)
                   .align(Qt::AlignLeft));
    // With one player there is nothing to choose, so the picker appears from two players on.
    return holder(column({}, std::move(choice)))
        .visible([&state] { return state.media.get().players.size() >= 2; });
}

// Shows the player's artwork, or the note symbol on its coloured ground when there is none.
// Pictures arrive later through a callback, so the tile's "art" property remembers which file is
// wanted now.
Item artTile(const Pane& pane, const QString& name)
{
    ImageCache& images = pane.context.images;
    const HubState& state = pane.state;
    return widget<PictureTile>([](Theme& theme) {
               return new PictureTile(theme, {.size = 84,
                                              .radius = 10,
                                              .to = QColor::fromRgbF(0.45f, 0.35f, 0.85f),
                                              .symbol = QStringLiteral("music.note"),
                                              .symbolPoints = 30,
                                              .symbolColour = whiteAt(0.92)});
           })
        .follow([&images, &state, name](PictureTile* tile) {
            // Read before the Untracked guard, so that a new media state runs this again; what
            // follows the guard is not meant to add dependencies.
            const MediaState& media = state.media.get();
            const MediaPlayer* player = media.player(name);
            const std::optional<QUrl> art = player ? media.artURL(*player) : std::nullopt;
            Untracked untracked;
            // toLocalFile gives an empty string for a URL that is not a local file, so such
            // artwork is treated like none.
            const QString file = art ? art->toLocalFile() : QString();
            // Must be set before the request and also when the file is empty. If a.png is asked
            // for and the track then moves on to b.png, the late a.png finds "b.png" here and is
            // dropped; without this it would replace the newer picture.
            tile->setProperty("art", file);
            if (file.isEmpty()) {
                tile->setPicture(QImage());
                return;
            }
            // The tile is 84 logical pixels wide, so the request is scaled to the screen: a ratio
            // of 1.5 asks for 126 pixels. Rounding up keeps the picture from falling short of the
            // tile at fractional ratios.
            const int pixels = int(std::ceil(84 * qGuiApp->devicePixelRatio()));
            images.request(file, QSize(pixels, pixels), tile, [tile, file](QImage picture) {
                if (tile->property("art").toString() == file)
                    tile->setPicture(picture);
            });
        });
}

// Title, artist and album, one above the other. An empty artist or album hides its line, so no gap
// is left in the column.
Item trackTexts(const Pane& pane, const QString& name)
{
    const HubState& state = pane.state;
    // Makes a reader for one text member of the player. The same reader supplies the text and
    // decides visibility, so the two cannot disagree; a missing player reads as empty.
    const auto field = [&state, name](QString MediaPlayer::*part) {
        return [&state, name, part] {
            const MediaPlayer* player = state.media.get().player(name);
            return player ? player->*part : QString();
        };
    };
    return column({.spacing = 3},
                  text(QString(), {12, QFont::DemiBold}).lines(2).text([&state, name] {
                      const MediaPlayer* player = state.media.get().player(name);
                      // A player that reports no title shows its own name instead, so the headline
                      // stays filled while the player is listed.
                      return !player ? QString() : player->title.isEmpty() ? player->name : player->title;
                  }),
                  text(QString(), style::caption, ColourRole::secondary)
                      .text(field(&MediaPlayer::artist))
                      .visible([get = field(&MediaPlayer::artist)] { return !get().isEmpty(); }),
                  text(QString(), {9, QFont::Normal}, ColourRole::muted)
                      .text(field(&MediaPlayer::album))
                      .visible([get = field(&MediaPlayer::album)] { return !get().isEmpty(); }));
}

// How the position shows: only the elapsed clock, a slider, or a bar.
enum class PositionShape { clockOnly, slider, bar };

// The key that decides when the position controls are built again. The running position is left
// out on purpose: with it in the key, each tick would replace the slider, even under the user's
// drag. Length is in it because the slider's range and the total time are fixed when they are
// built.
struct PositionFacts {
    PositionShape shape = PositionShape::clockOnly;
    qint64 lengthMs = 0;
    bool operator==(const PositionFacts&) const = default;
};

// Shows where playback stands. A key of shape and length selects the controls, closures fill in
// the moving position, and a ticker outside the rebuilt part keeps those closures running while
// the track plays.
Item positionBlock(const Pane& pane, const QString& name)
{
    const HubState& state = pane.state;
    const bool still = pane.context.staticRender;
    Clock& clock = pane.hub.clock();
    // The count itself means nothing; changing it makes the readers of the position run again,
    // since the passing of time changes no media state.
    auto ticks = std::make_shared<Observable<qint64>>(0);
    // The position now: extrapolated at each tick, the phone's own in a still picture.
    const auto position = [&state, &clock, name, still, ticks]() -> qint64 {
        const MediaPlayer* player = state.media.get().player(name);
        if (!player)
            return 0;
        // Returns before the clock is read, so a static render does not depend on when it is
        // drawn.
        if (still)
            return player->positionMs;
        (void)ticks->get();
        return player->position(secondsSince1970(clock));
    };
    // What the elapsed clock shows: the dragged position while there is a draft, cut to whole
    // milliseconds, otherwise the running one.
    const auto shown = [pane, position] {
        const std::optional<double>& draft = pane.local->seekDraftMs.get();
        return draft ? qint64(std::trunc(*draft)) : position();
    };
    Item block = remade<PositionFacts>(
        [pane, &state, name, still] {
            const MediaPlayer* player = state.media.get().player(name);
            // An unknown length leaves just the elapsed clock. This also guarantees a length of at
            // least 1 for the slider's range and the bar's division.
            if (!player || player->lengthMs < 1)
                return PositionFacts {};
            // Losing the connection changes the shape from slider to bar, so a position that
            // cannot be sent cannot be dragged either.
            const bool seeks = !still && player->canSeek && pane.isReachable();
            return PositionFacts {seeks ? PositionShape::slider : PositionShape::bar, player->lengthMs};
        },
        [pane, name, position, shown](const PositionFacts& facts) -> Item {
            const auto elapsed = [shown] { return mediaClockText(shown()); };
            if (facts.shape == PositionShape::clockOnly)
                return text(QString(), {9, QFont::Normal}, ColourRole::muted).text(elapsed).align(Qt::AlignLeft);
            const qint64 length = facts.lengthMs;
            Item bar = facts.shape == PositionShape::slider
                ? Item(slider(tr("Playback position"),
                              {.range = {0, double(length)},
                               .value = [pane, position] {
                                   const std::optional<double>& draft = pane.local->seekDraftMs.get();
                                   return draft ? *draft : double(position());
                               },
                               .onCommit = [pane, name, length](double value) {
                                   // The draft is taken before it is cleared, with the slider's
                                   // own value as the fallback when nothing was drafted. Once
                                   // cleared, the slider follows the phone's position again.
                                   const double at = pane.local->seekDraftMs.peek().value_or(value);
                                   pane.local->seekDraftMs.set(std::nullopt);
                                   // Cut to whole milliseconds and held within the track: with a
                                   // length of 200000, 200000.7 sends 200000.
                                   const qint64 ms = std::clamp<qint64>(qint64(std::trunc(at)), 0, length);
                                   pane.control(name, media_action::Seek {ms});
                               },
                               .onDraft = [pane](double value) { pane.local->seekDraftMs.set(value); },
                               .size = ControlSize::mini}))
                : Item(progressBar(tr("Playback position"),
                                   [position, length]() -> std::optional<double> {
                                       // The extrapolated position can run past the end before the
                                       // phone reports again, so the fraction is held at 1. At
                                       // 45000 of 180000 ms the bar stands at 0.25.
                                       return std::clamp(double(position()) / double(length), 0.0, 1.0);
                                   },
                                   ControlSize::mini));
            return holder(column({.spacing = 3}, std::move(bar),
                                 row({},
                                     text(QString(), {9, QFont::Normal}, ColourRole::muted).text(elapsed),
                                     spacer(),
                                     text(mediaClockText(length), {9, QFont::Normal}, ColourRole::muted))));
        });
    // A static render has no moving position, so it gets no ticker.
    if (still)
        return block;
    // Twice a second while on screen and playing; not at all otherwise.
    return holder(column({}, std::move(block))).modify([&state, &clock, name, ticks](QWidget* host) {
        // Attached to the outer holder and not to the remade block, so the ticker survives a
        // switch between slider and bar.
        auto* ticker = new TickWhileShown(host, clock, 500ms, [ticks] { ticks->set(ticks->peek() + 1); });
        ticker->setObjectName(QStringLiteral("positionTicker"));
        // Runs with each media state, so pausing or losing the player stops the ticks and resuming
        // starts them again.
        bind(ticker, [ticker, &state, name] {
            const MediaPlayer* player = state.media.get().player(name);
            ticker->setWanted(player && player->isPlaying);
        });
    });
}

// Previous, play or pause, and next. Previous and next need both a reachable phone and the
// player's own permission flag, while the middle button needs just the phone.
Item transportRow(const Pane& pane, const QString& name)
{
    const HubState& state = pane.state;
    // Looks the player up afresh on each call; a pointer kept from building time could belong to
    // an older state.
    const auto player = [&state, name] { return state.media.get().player(name); };
    const auto enabledWhen = [pane, player](bool MediaPlayer::*can) {
        return [pane, player, can] {
            const MediaPlayer* shown = player();
            return pane.isReachable() && shown && shown->*can;
        };
    };
    // A transport button the phone cannot take now is off and drawn faded.
    const auto usable = [](std::function<bool()> can) {
        // Sets the opacity together with the enabled state, so the look and the behaviour change
        // in one step.
        return [can](IconButton* button) {
            const bool enabled = can();
            button->setEnabled(enabled);
            button->setDrawnOpacity(enabled ? 1.0 : 0.4);
        };
    };
    return row({.spacing = 30, .align = Qt::AlignVCenter},
               spacer(),
               iconButton({.symbol = QStringLiteral("backward.fill"), .points = 20, .role = ColourRole::accent},
                          tr("Previous track"), [pane, name] { pane.control(name, media_action::Previous {}); })
                   .follow(usable(enabledWhen(&MediaPlayer::canGoPrevious))),
               iconButton({.symbol = QStringLiteral("play.circle.fill"), .points = 46, .role = ColourRole::accent,
                           .box = {50, 50}},
                          tr("Play"), [pane, name] { pane.control(name, media_action::PlayPause {}); })
                   .follow([player](IconButton* button) {
                       // The face shows what a press will do: a playing player gets the pause
                       // symbol and label. The command is PlayPause either way. Size and box are
                       // the same in both faces, so the row does not shift.
                       const MediaPlayer* shown = player();
                       const bool playing = shown && shown->isPlaying;
                       button->setFace({.symbol = playing ? QStringLiteral("pause.circle.fill")
                                                          : QStringLiteral("play.circle.fill"),
                                        .points = 46,
                                        .role = ColourRole::accent,
                                        .box = {50, 50}},
                                       playing ? tr("Pause") : tr("Play"));
                   })
                   .follow(usable([pane] { return pane.isReachable(); })),
               iconButton({.symbol = QStringLiteral("forward.fill"), .points = 20, .role = ColourRole::accent},
                          tr("Next track"), [pane, name] { pane.control(name, media_action::Next {}); })
                   .follow(usable(enabledWhen(&MediaPlayer::canGoNext))),
               spacer());
}

// Volume from 0 to 100, shown when the player reports one. Presence is what counts: a volume of 0
// keeps the row, a missing value or player hides it.
Item volumeRow(const Pane& pane, const QString& name)
{
    const HubState& state = pane.state;
    const auto volume = [&state, name]() -> std::optional<qint64> {
        const MediaPlayer* player = state.media.get().player(name);
        return player ? player->volume : std::nullopt;
    };
    Item control = pane.context.staticRender
        ? Item(progressBar(tr("Volume"),
                           [volume]() -> std::optional<double> {
                               return std::clamp(double(volume().value_or(0)) / 100.0, 0.0, 1.0);
                           },
                           ControlSize::mini)
                   .stretch(1))
        : Item(slider(tr("Volume"),
                      {.range = {0, 100},
                       .value = [pane, volume] {
                           const std::optional<double>& draft = pane.local->volumeDraft.get();
                           return draft ? *draft : double(volume().value_or(0));
                       },
                       .onCommit = [pane, name](double value) {
                           // As with seeking, the draft is taken before it is cleared, so the
                           // slider then returns to the volume the phone reports.
                           const double at = pane.local->volumeDraft.peek().value_or(value);
                           pane.local->volumeDraft.set(std::nullopt);
                           // Rounded to the nearest whole step and not cut off: 62.5 sends 63 and
                           // 62.4 sends 62.
                           pane.control(name, media_action::SetVolume {std::clamp<qint64>(std::lround(at), 0, 100)});
                       },
                       .onDraft = [pane](double value) { pane.local->volumeDraft.set(value); },
                       .size = ControlSize::mini})
                   .enabled([pane] { return pane.isReachable(); })
                   .stretch(1));
    return holder(row({.spacing = 10, .align = Qt::AlignVCenter},
                      symbol(QStringLiteral("speaker.fill"), 10, ColourRole::muted),
                      std::move(control),
                      symbol(QStringLiteral("speaker.wave.3.fill"), 10, ColourRole::muted)))
        .visible([volume] { return volume().has_value(); });
}

// Lays out the rows for one player. The name is fixed here, so showing another player means
// building all this again, which makeMediaPane does; changes within the same player reach the rows
// through their closures.
Item nowPlaying(const Pane& pane, const QString& name)
{
    std::vector<Item> items;
    items.push_back(playerPicker(pane));
    items.push_back(row({.spacing = 14, .align = Qt::AlignVCenter}, artTile(pane, name),
                        trackTexts(pane, name).stretch(1)));
    items.push_back(positionBlock(pane, name));
    items.push_back(transportRow(pane, name));
    items.push_back(volumeRow(pane, name));
    // A static render leaves the offline note out altogether; the live pane builds it once and
    // shows or hides it with the connection.
    if (!pane.context.staticRender)
        items.push_back(holder(panes::note(QStringLiteral("wifi.slash"),
                                           tr("Phone offline - controls will resume when it reconnects."), 9,
                                           ColourRole::muted))
                            .visible([pane] { return !pane.isReachable(); }));
    items.push_back(spacer());
    return stack(Qt::Vertical, {.spacing = 18, .horizontal = 16, .top = 14, .bottom = 10}, std::move(items));
}

// Asks the phone for its media anew. The button stays in the header while the phone is offline,
// but turned off and muted.
Item refreshButton(const Pane& pane)
{
    return iconButton({.symbol = QStringLiteral("arrow.clockwise"), .points = 10}, tr("Refresh players"),
                      [pane] { panes::sendCommand(pane.hub, device_command::RefreshMedia {}); })
        .follow([pane](IconButton* button) {
            const bool reachable = pane.isReachable();
            button->setFace({.symbol = QStringLiteral("arrow.clockwise"), .points = 10,
                             .role = reachable ? ColourRole::accent : ColourRole::muted},
                            tr("Refresh players"));
            button->setEnabled(reachable);
        });
}

} // namespace

// Part seconds are dropped and minutes are not folded into hours: 65999 ms is 65 whole seconds and
// gives "1:05", and 3725000 ms gives 62 minutes. The seconds are padded to two digits.
QString mediaClockText(qint64 milliseconds)
{
    const qint64 seconds = std::max<qint64>(0, milliseconds / 1000);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QWidget* makeMediaPane(const PaneContext& handed, bool hasDevice)
{
    // Made first, since everything below refers to its context and not to the caller's reference:
    // the closures run long after this call has returned.
    auto* kept = new panes::KeptContext(handed);
    const PaneContext& context = kept->context;
    const Pane self {context, context.hub, context.hub.state(), std::make_shared<Local>()};
    const QString title = QStringLiteral("Media");
    std::vector<Item> trailing;
    // Without a device there is no player list to follow and nothing to refresh, so the header
    // stays bare.
    if (hasDevice) {
        followPlayerList(kept, self);
        trailing.push_back(refreshButton(self));
    }
    // Keyed on the shown player's name alone, so a new track or position keeps the widgets, and a
    // drag in progress, in place. A different name builds nowPlaying again, and no player at all
    // gives the empty state.
    Item content = hasDevice
        ? remade<std::optional<QString>>(
              [self]() -> std::optional<QString> {
                  const MediaPlayer* player = self.shownPlayer();
                  return player ? std::optional(player->name) : std::nullopt;
              },
              [self](const std::optional<QString>& name) -> Item {
                  if (name)
                      return holder(nowPlaying(self, *name));
                  return emptyState({.symbol = QStringLiteral("music.note"),
                                     .title = tr("Nothing Playing"),
                                     .message = tr("Start playing audio or video on your phone to control it from here.")});
              })
        : panes::noDeviceState(context, QStringLiteral("play.slate"),
                               tr("Pair an Android phone to control its media playback here."));
    QWidget* built = buildWidget(context.theme, layout::pane(paneHeader(title, std::move(trailing)), std::move(content)));
    built->setAccessibleName(title);
    // Joins the kept context to the finished widget, so that the references held by the closures
    // last as long as the pane.
    return kept->owning(built);
}

} // namespace nimbrel
