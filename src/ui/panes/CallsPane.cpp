/*
 * Builds the calls pane as a keyed list that follows the hub's telephony state. listKeys turns
 * that state into an ordered list of strings, and callList turns each key back into a row: the
 * ringing call's card, a missed call, or a note. Rows read contacts and reachability themselves,
 * so a change there can rebuild one row without touching the list. Buttons send commands to the
 * hub or call it directly and leave the rows alone; what the user sees changes when the state
 * does.
 */
#include "ui/panes/CallsPane.h"

#include "hub/ConnectionService.h"
#include "model/RelativeAgeText.h"
#include "state/CallerDisplay.h"
#include "ui/common/PaneParts.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/PictureTile.h"
#include "ui/kit/Theme.h"

#include <QCoreApplication>

namespace nimbrel {

namespace {

using namespace layout;

// These helpers belong to no QObject, so they have no tr() of their own. The context string is
// part of the translation lookup; changing it cuts the texts off from their translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("CallsPane", text);
}

const QColor missedRed = QColor::fromRgbF(0.9f, 0.32f, 0.32f);
const QString cueKey = QStringLiteral("cue");
const QString infoKey = QStringLiteral("info");
const QString offlineKey = QStringLiteral("offline");
// The prefix keeps phone-supplied ids apart from the fixed keys above: a call whose id is "info"
// gets the key "missed:info".
const QString missedPrefix = QStringLiteral("missed:");

// The pointer leads into the telephony state's own list, so use it at once and copy the call
// before keeping it. An id no longer in the list gives null.
const CallEvent* missedCall(const TelephonyState& telephony, const QString& id)
{
    for (const CallEvent& call : telephony.missedCalls) {
        if (call.id == id)
            return &call;
    }
    return nullptr;
}

// What the incoming-call card is made from; a change makes it again.
struct CueFacts {
    CallEvent call;
    bool isReachable = false;
    bool isPreview = false;
    CallerDisplay display;
    // Every field counts in this comparison, so a field added to the struct also becomes a reason
    // to make the card again.
    friend bool operator==(const CueFacts&, const CueFacts&) = default;
};

Item callCue(const PaneContext& context)
{
    ConnectionService& hub = context.hub;
    const HubState& state = hub.state();
    return remade<std::optional<CueFacts>>(
        [&state]() -> std::optional<CueFacts> {
            // These reads sit in the facts function rather than the builder, so a change in the
            // call, reachability, preview flag or contacts is noticed here and reaches the card as
            // new facts.
            const auto& call = state.telephony.get().currentCall;
            if (!call)
                return std::nullopt;
            return CueFacts {*call, state.isReachable.get(), state.isPreviewCall.get(),
                             callerDisplay(state.contacts.get(), *call)};
        },
        [&context, &hub](const std::optional<CueFacts>& facts) -> Item {
            if (!facts)
                return gap(0);
            // The facts are copied into the picture callback, so the card doesn't depend on the
            // reference handed to this builder. The hub is held by reference and must outlive the
            // card.
            return panes::withPicture(context.images, facts->display.pictures, 30, [facts = *facts, &hub](const QImage& photo) {
                return Item(holder(row({.horizontal = 12, .top = 10, .bottom = 4},
                                widget<CallCue>([facts, photo, &hub](Theme& theme) {
                                    return new CallCue(theme, facts.call,
                                                       {.isReachable = facts.isReachable,
                                                        .isPreview = facts.isPreview,
                                                        .callerName = facts.display.name,
                                                        .photo = photo,
                                                        .onMute = [&hub] { hub.muteRinger(); },
                                                        .onDismiss = [&hub] { hub.dismissCurrentCall(); }});
                                }).stretch(1))));
            });
        });
}

Item callerPicture(const PaneContext& context, const CallerDisplay& display)
{
    Theme& theme = context.theme;
    return panes::pictureTile(context.images, display.pictures, 30).follow([&theme](PictureTile* tile) {
        tile->setChip(QStringLiteral("phone.down.fill"), theme.palette().secondaryText());
    });
}

Item missedRow(const PaneContext& context, const CallEvent& call)
{
    ConnectionService& hub = context.hub;
    const HubState& state = hub.state();
    // The call is captured by value because the caller's reference points into a list that can
    // change. Only the caller's display is watched: a contact renamed on the phone remakes the
    // row, while the call's own fields stay as they were when the row was built.
    return remade<CallerDisplay>(
        [&state, call] { return callerDisplay(state.contacts.get(), call); },
        [&context, &hub, call](const CallerDisplay& display) -> Item {
            return holder(row({.spacing = 10, .horizontal = 12, .vertical = 8, .align = Qt::AlignVCenter},
                       callerPicture(context, display),
                       column({.spacing = 2},
                              text(display.name, {11, QFont::Medium}),
                              panes::note(QStringLiteral("phone.down.fill"), tr("Missed call"), 10, ColourRole::primary,
                                   [] { return missedRed; }))
                           .stretch(1),
                       gap(6),
                       text(relativeAgeText(call.receivedAt, hub.clock()), {10, QFont::Normal}, ColourRole::muted)
                           .sizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred),
                       iconButton({.symbol = QStringLiteral("xmark.circle.fill"), .role = ColourRole::muted},
                                  tr("Dismiss missed call from %1").arg(display.name),
                                  [&hub, id = call.id] { panes::sendCommand(hub, device_command::DismissMissedCall {id}); })
                           .tooltip(tr("Remove this missed call from the list"))));
        });
}

// The order here is the order on screen. With a call ringing, missed calls 7 and 9 and the phone
// offline, the keys are cue, missed:7, missed:9, info, offline. The info key is added in every
// case, and a static render leaves out the offline note.
QList<QString> listKeys(const HubState& state, bool staticRender)
{
    const TelephonyState& telephony = state.telephony.get();
    QList<QString> keys;
    if (telephony.currentCall)
        keys.append(cueKey);
    for (const CallEvent& call : telephony.missedCalls)
        keys.append(missedPrefix + call.id);
    keys.append(infoKey);
    if (!state.isReachable.get() && !staticRender)
        keys.append(offlineKey);
    return keys;
}

Item callList(const PaneContext& context)
{
    const HubState& state = context.hub.state();
    const bool staticRender = context.staticRender;
    return panes::paneList(context.theme, [&state, staticRender] { return listKeys(state, staticRender); },
                           [&context, &state](const QString& key) -> Item {
        if (key == cueKey)
            return callCue(context);
        if (key == infoKey)
            return row({.horizontal = 12, .top = 10, .bottom = 6},
                       panes::note(QStringLiteral("info.circle"),
                                   tr("Nimbrel alerts you to calls and mutes the ringer.  Answering, declining, and "
                                      "dialing happen on your phone."),
                                   9, ColourRole::muted));
        if (key == offlineKey)
            return row({.horizontal = 12, .top = 0, .bottom = 6},
                       panes::note(QStringLiteral("wifi.slash"),
                                   tr("Phone offline - muting will resume when it reconnects."), 9, ColourRole::muted));
        // Whatever is not one of the three fixed keys is taken to be a missed call, so a new fixed
        // key needs its own branch above. "missed:42" becomes "42".
        const QString id = key.mid(missedPrefix.size());
        const CallEvent* call = missedCall(state.telephony.peek(), id);
        // The call may have left the list by the time its row is built; an empty gap then stands
        // in for it.
        if (!call)
            return gap(0);
        // Tells whether this row is the last one. It looks at the current list rather than a
        // stored position, so when call 9 is removed from 7 and 9, the row of 7 becomes last
        // without being rebuilt.
        return panes::dividedRow(missedRow(context, *call), [&state, id] {
            const QList<CallEvent>& missed = state.telephony.get().missedCalls;
            return missed.isEmpty() || missed.last().id == id;
        });
    });
}

} // namespace

QWidget* makeCallsPane(const PaneContext& handed, bool hasDevice)
{
    // The closures below hold references to the context and run after this function has returned,
    // so they must be given kept->context and not the caller's handed.
    auto* kept = new panes::KeptContext(handed);
    const PaneContext& context = kept->context;
    ConnectionService& hub = context.hub;
    const HubState& state = hub.state();
    const QString title = QStringLiteral("Calls");
    // The switch between list and empty state depends on one bool. Going from one missed call to
    // two leaves it false, so the list stays in place and only its keys change.
    Item content = !hasDevice
        ? panes::noDeviceState(context, QStringLiteral("phone.badge.waveform"),
                               tr("Pair an Android phone to see incoming and missed calls here."))
        : remade<bool>([&state] { return state.telephony.get().isEmpty(); },
                       [&context](const bool& isEmpty) -> Item {
                           if (!isEmpty)
                               return callList(context);
                           return emptyState({.symbol = QStringLiteral("phone"),
                                              .title = tr("No Recent Calls"),
                                              .message = tr("Incoming and missed calls appear here.  If they don't, "
                                                            "allow KDE Connect the Phone and call-log permission on "
                                                            "your phone.")});
                       });
    std::vector<Item> trailing;
    // Present only with a paired device, and then shown only while there is something to clear.
    if (hasDevice)
        trailing.push_back(iconButton({.symbol = QStringLiteral("trash"), .points = 10, .role = ColourRole::muted},
                                      tr("Clear calls"),
                                      [&hub] { panes::sendCommand(hub, device_command::ClearCallHistory {}); })
                               .visible([&state] { return !state.telephony.get().isEmpty(); }));
    QWidget* built = buildWidget(context.theme, pane(paneHeader(title, std::move(trailing)), std::move(content)));
    built->setAccessibleName(title);
    return kept->owning(built);
}

} // namespace nimbrel
