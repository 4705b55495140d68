/*
 * Builds the clipboard pane from three blocks: sending text to the phone, applying the phone's
 * newest item, and the list of shared items. The blocks share one Local through copies of Pane,
 * which is how a copy made from a row also shows beside the apply button. Sending runs as a
 * coroutine that reports back through Local, while copying goes through applyToMac. The "copied"
 * mark has two sources, the pane's own last copy and the hub's last automatic one, and
 * copiedMarkerId decides between them.
 */
#include "ui/panes/ClipboardPane.h"

#include "base/ObservedSettings.h"
#include "hub/ConnectionService.h"
#include "model/RelativeAgeText.h"
#include "ui/common/PaneParts.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/Hairline.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"

#include <QCoreApplication>
#include <QLocale>

namespace nimbrel {

namespace {

using namespace layout;

QString tr(const char* text)
{
    return QCoreApplication::translate("ClipboardPane", text);
}

// What the pane holds of its own while it is on screen.
struct Local {
    // Held by shared_ptr, because the closures of several blocks and a send still under way use
    // the same values.
    Observable<QString> draft;
    Observable<bool> sendFailed {false};
    // True from the start of a send until its outcome is known. It disables the send button and
    // also stops a second submit.
    Observable<bool> isSending {false};
    Observable<std::optional<QString>> appliedItemId; // the item this pane last copied here
};

// A bundle meant to be captured by value: each copy points to the same Local, so a change made
// through one is seen through the others. The context, hub and state are references and must
// outlive every closure that holds a copy.
struct Pane {
    const PaneContext& context;
    ConnectionService& hub;
    const HubState& state;
    std::shared_ptr<Local> local;

    // A setting that was never stored counts as off, here and in autoSend.
    bool autoCopy() const { return context.settings.flag(EventSideEffects::autoCopyKey).value_or(false); }
    bool autoSend() const { return context.settings.flag(Sharing::autoSendKey).value_or(false); }
    // Blank text doesn't count: a draft of three spaces trims to nothing and can't be sent. The
    // draft itself is sent untrimmed.
    bool canSend() const { return !local->draft.get().trimmed().isEmpty() && state.isReachable.get(); }
    std::optional<QString> copiedMarkerId() const
    {
        // The pane's own copy wins over the hub's automatic one. If the hub last copied item A and
        // the user then copies B, the mark is on B; with no copy by the pane, it falls back to A.
        const std::optional<QString>& applied = local->appliedItemId.get();
        return applied ? applied : state.lastAutoCopiedClipboardId.get();
    }
};

// Takes the shared_ptr by value so that Local survives the wait even if the pane is closed
// meanwhile. The hub is a plain reference and must outlast the send. A QCoro task starts running
// when called, so isSending is already set when the caller gets control back.
QCoro::Task<> sendDraft(ConnectionService& hub, std::shared_ptr<Local> local)
{
    local->isSending.set(true);
    // The text is read once, before the wait; later typing doesn't alter what is being sent.
    auto sharing = hub.shareText(local->draft.peek());
    const SendOutcome outcome = co_await sharing;
    // Only an outright rejection keeps the draft, so that the user can try again. Every other
    // outcome counts as taken over by the hub and empties the box.
    if (outcome == SendOutcome::rejected) {
        local->sendFailed.set(true);
    } else {
        local->draft.set(QString());
        local->sendFailed.set(false);
    }
    // Reached after either outcome; while this stays true the box accepts no further send.
    local->isSending.set(false);
}

void applyToMac(ConnectionService& hub, Local& local, const ClipboardItem& item)
{
    // A failed write leaves both marks as they were, so the pane doesn't claim a copy that didn't
    // happen.
    if (!hub.writeStringToPasteboard(item.content))
        return;
    // The pane's own mark is set before the hub's is cleared. copiedMarkerId prefers the first, so
    // the mark goes straight to this item; in the opposite order there could be a moment with no
    // mark at all.
    local.appliedItemId.set(item.id);
    hub.clearLastAutoCopiedClipboardId();
}

struct KindFace {
    QString symbol;
    QString name;
};

KindFace faceOf(ClipboardKind kind)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a kind is added. A value outside the enumeration falls through to the plain text face
    // below.
    switch (kind) {
    case ClipboardKind::text: return {QStringLiteral("doc.plaintext"), QStringLiteral("Text")};
    case ClipboardKind::link: return {QStringLiteral("link"), QStringLiteral("Link")};
    case ClipboardKind::phoneNumber: return {QStringLiteral("phone"), QStringLiteral("Phone Number")};
    case ClipboardKind::email: return {QStringLiteral("envelope"), QStringLiteral("Email")};
    }
    return {QStringLiteral("doc.plaintext"), QStringLiteral("Text")};
}

// More than two lines hold at any width, and little enough to lay out at once.
constexpr qsizetype shownCharacters = 2000;

Item itemRow(const Pane& pane, const ClipboardItem& item)
{
    Theme& theme = pane.context.theme;
    const KindFace face = faceOf(item.kind);
    // Used only in the copy button's spoken name. The visible text is cut separately, from a
    // longer single line.
    const QString preview = item.preview();
    return row({.spacing = 10, .horizontal = 12, .vertical = 8, .align = Qt::AlignVCenter},
               chip(face.symbol, 30).follow([&theme](Chip* chip) { chip->setTint(theme.palette().secondaryText()); }),
               column({.spacing = 2},
                      row({.spacing = 6},
                          text(face.name, {9, QFont::DemiBold}, ColourRole::secondary),
                          spacer(),
                          text(relativeAgeText(item.receivedAt, pane.hub.clock()), {9, QFont::Normal}, ColourRole::muted)
                              .sizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred)),
                      // Cut where its two lines end, not at the preview's length.
                      text(item.oneLine(shownCharacters), style::caption).lines(2))
                   .stretch(1),
               remade<bool>([pane, id = item.id] { return pane.copiedMarkerId() == id; },
                            [pane, &theme, item, face, preview](const bool& justApplied) -> Item {
                                // The row's button gives way to a check mark while this item is
                                // the marked one, and returns when the mark moves on. Only this
                                // corner is remade; the text beside it stays.
                                if (justApplied)
                                    return symbol(QStringLiteral("checkmark.circle.fill"), 11)
                                        .follow([&theme](SymbolView* view) {
                                            view->setColour(status_colors::green(theme.isDark()));
                                        })
                                        .name(tr("Copied to this computer"))
                                        .tooltip(tr("Copied to this computer"));
                                return iconButton({.symbol = QStringLiteral("doc.on.doc"), .points = 10,
                                                   .role = ColourRole::muted},
                                                  tr("Copy %1 to this computer's clipboard, %2").arg(face.name.toLower(), preview),
                                                  [pane, item] { applyToMac(pane.hub, *pane.local, item); })
                                    .tooltip(tr("Copy this to this computer's clipboard"));
                            }));
}

// Returns a pointer into the given list, or null when the id is gone. It holds only as long as
// that list is unchanged, which is why the rows copy the item into their closures.
const ClipboardItem* itemOf(const QList<ClipboardItem>& items, const QString& id)
{
    for (const ClipboardItem& item : items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

Item itemList(const Pane& pane)
{
    const HubState& state = pane.state;
    // Only the change between empty and not empty swaps the whole view. A further item arriving
    // leaves the list standing and reaches it through the keys below.
    return remade<bool>([&state] { return state.clipboard.get().isEmpty(); }, [pane, &state](const bool& isEmpty) -> Item {
        if (isEmpty)
            return emptyState({.symbol = QStringLiteral("doc.on.clipboard"),
                               .title = tr("Nothing Copied Yet"),
                               .message = tr("Items you share from your phone's KDE Connect app will appear here.")});
        return panes::paneList(
            pane.context.theme,
            [&state] {
                QList<QString> keys;
                for (const ClipboardItem& item : state.clipboard.get())
                    keys.append(item.id);
                return keys;
            },
            [pane, &state](const QString& id) -> Item {
                // The list may have changed since the keys were made, so the item is looked up
                // afresh and a missing one becomes an empty gap.
                const ClipboardItem* item = itemOf(state.clipboard.peek(), id);
                if (!item)
                    return gap(0);
                return panes::dividedRow(itemRow(pane, *item), [&state, id] {
                    // Asked against the current list, so the answer stays right when items are
                    // added or removed around this row.
                    const QList<ClipboardItem>& items = state.clipboard.get();
                    return items.isEmpty() || items.last().id == id;
                });
            });
    });
}

Item sendBox(const Pane& pane)
{
    // The inner field is drawn without a box of its own, because fieldBox below draws one around
    // both the field and the send button.
    const FieldFace face {.style = style::caption, .boxed = false, .radius = 7, .padding = {10, 7, 10, 7}};
    const QString placeholder = tr("Send text or a link to your phone…");
    auto send = [pane] {
        // Disabling the button isn't enough: the field's submit runs this same function. Without
        // the check, a submit could send a blank draft, or start a second send during the first.
        if (pane.canSend() && !pane.local->isSending.peek())
            sendDraft(pane.hub, pane.local);
    };
    // A static render shows the placeholder as plain text in place of an editable field.
    Item field = pane.context.staticRender
        ? Item(text(placeholder, style::caption, ColourRole::muted).stretch(1))
        : Item(textField(tr("Send text or a link to your phone"), placeholder, face)
                   .draft([pane] { return pane.local->draft.get(); },
                          [pane](const QString& typed) {
                              pane.local->draft.set(typed);
                              // The failure note speaks of the previous attempt, so the first edit
                              // takes it away.
                              pane.local->sendFailed.set(false);
                          })
                   .onSubmit(send)
                   .stretch(1));
    return fieldBox(FieldFace {.style = style::caption, .radius = 7, .padding = {10, 7, 10, 7}}, 8,
                    {std::move(field),
                     iconButton({.symbol = QStringLiteral("paperplane.circle.fill"), .points = 17, .box = {22, 22}},
                                tr("Send to phone"), send)
                         .follow([pane](IconButton* button) {
                             // Colour and enabled state are decided separately: during a send the
                             // button is disabled but keeps its accent colour, as canSend doesn't
                             // look at isSending.
                             button->setFace({.symbol = QStringLiteral("paperplane.circle.fill"), .points = 17,
                                              .role = pane.canSend() ? ColourRole::accent : ColourRole::muted,
                                              .box = {22, 22}},
                                             tr("Send to phone"));
                         })
                         .enabled([pane] { return pane.canSend() && !pane.local->isSending.get(); })});
}

Item sendBlock(const Pane& pane)
{
    Theme& theme = pane.context.theme;
    ObservedSettings& settings = pane.context.settings;
    const HubState& state = pane.state;
    // The queued and the not-sent notes exclude each other. If the hub holds a queued clipboard,
    // that note wins even when an earlier attempt set sendFailed.
    return column(
        {.spacing = 4, .horizontal = 12, .vertical = 10},
        holder(panes::note(QStringLiteral("clock.arrow.circlepath"), tr("Queued - sends when your phone reconnects."), 9,
                           ColourRole::muted))
            .visible([&hub = pane.hub] { return hub.hasQueuedClipboard(); }),
        holder(panes::note(QStringLiteral("exclamationmark.triangle.fill"),
                           tr("Not sent - reconnect to your phone and try again."), 9, ColourRole::primary,
                           [&theme] { return status_colors::orange(theme.isDark()); }))
            .visible([pane] { return !pane.hub.hasQueuedClipboard() && pane.local->sendFailed.get(); }),
        sendBox(pane),
        column({.spacing = 3, .top = 2},
               checkbox(tr("Send copies from this computer automatically"), [pane] { return pane.autoSend(); },
                        [&settings](bool on) { settings.store().setFlag(Sharing::autoSendKey, on); }, ControlSize::small)
                   .tooltip(tr("Send the text you copy on this computer to your phone's clipboard while it's connected")),
               holder(column({}, text(tr("Text you copy on this computer goes to your phone's clipboard while it's "
                                         "connected.  Copies your password manager marks as private stay on this computer."),
                                      {9, QFont::Normal}, ColourRole::muted)
                                     .lines(20)))
                   .visible([pane] { return pane.autoSend(); }),
               holder(row({.spacing = 4},
                          symbol(QStringLiteral("checkmark.circle.fill"), 9).align(Qt::AlignTop).follow([&theme](SymbolView* view) {
                              view->setColour(status_colors::green(theme.isDark()));
                          }),
                          text(QString(), {9, QFont::Normal})
                              .lines(20)
                              .colour([&theme] { return status_colors::green(theme.isDark()); })
                              .text([&state] {
                                  // Only the time of day is shown, converted to local time: a copy
                                  // sent at 15:30 UTC reads as 17:30 on a computer two hours
                                  // ahead. The empty text for a missing time isn't seen, because
                                  // the row is hidden then.
                                  const std::optional<QDateTime>& sent = state.lastMacCopySentAt.get();
                                  return sent ? tr("Your last copy was sent to your phone at %1.")
                                                    .arg(QLocale().toString(sent->toLocalTime().time(),
                                                                            QLocale::ShortFormat))
                                              : QString();
                              })
                              .stretch(1)))
                   .visible([pane, &state] { return pane.autoSend() && state.lastMacCopySentAt.get().has_value(); })));
}

Item applyBlock(const Pane& pane)
{
    Theme& theme = pane.context.theme;
    const HubState& state = pane.state;
    return column(
        {.spacing = 4, .horizontal = 12, .vertical = 8},
        row({.spacing = 8, .align = Qt::AlignVCenter},
            borderedButton({.title = tr("Apply Latest to This Computer"), .symbol = QStringLiteral("arrow.down.doc")},
                           [pane] {
                               // The list is checked again at the click, since first() must not be
                               // called on an empty list.
                               const QList<ClipboardItem>& items = pane.state.clipboard.peek();
                               if (!items.isEmpty())
                                   applyToMac(pane.hub, *pane.local, items.first());
                           })
                .tooltip(tr("Copy your phone's most recent clipboard item onto this computer"))
                .enabled([&state] { return !state.clipboard.get().isEmpty(); }),
            holder(panes::note(QStringLiteral("checkmark.circle.fill"), tr("Copied to this computer"), 9, ColourRole::primary,
                               [&theme] { return status_colors::green(theme.isDark()); }))
                .visible([pane, &state] {
                    const QList<ClipboardItem>& items = state.clipboard.get();
                    const std::optional<QString> marker = pane.copiedMarkerId();
                    // Shown only while the marked item is also the newest. After copying A the
                    // note appears; when B arrives it disappears, though A's row in the list keeps
                    // its check mark.
                    return marker && !items.isEmpty() && items.first().id == *marker;
                }),
            spacer()),
        text(QString(), {9, QFont::Normal}, ColourRole::muted)
            .lines(20)
            .text([pane] {
                return pane.autoCopy()
                    ? tr("When your phone shares its clipboard (Send clipboard in its KDE Connect app), it's copied to "
                         "this computer right away, ready to paste.")
                    : tr("Your phone shares its clipboard when you tap Send clipboard in its KDE Connect app.  Copy it "
                         "to this computer here, or turn on Copy automatically.");
            }));
}

// A new automatic copy by the hub moves the marks to its item; the pane's own
// clearing of it, and its first value, change nothing.
void followAutomaticCopies(QWidget* owner, const Pane& pane)
{
    auto previous = std::make_shared<std::optional<QString>>(pane.state.lastAutoCopiedClipboardId.peek());
    bind(owner, [pane, previous] {
        const std::optional<QString> now = pane.state.lastAutoCopiedClipboardId.get();
        // Counts as an arrival only when there is an id and it differs from the last one seen.
        // From A to A or from A to nothing is no arrival; from A to B is one. As clearing is
        // remembered too, A, nothing, A counts as an arrival the second time.
        const bool arrived = now && now != *previous;
        *previous = now;
        if (!arrived)
            return;
        // The write happens untracked, so that this binding depends on the hub's id alone and not
        // on anything touched by the change it makes.
        Untracked untracked;
        // Dropping the pane's own mark lets copiedMarkerId fall back to the hub's id, which is the
        // item that has just arrived.
        pane.local->appliedItemId.set(std::nullopt);
    });
}

} // namespace

QWidget* makeClipboardPane(const PaneContext& handed, bool hasDevice)
{
    auto* kept = new panes::KeptContext(handed);
    const PaneContext& context = kept->context;
    // The one place where Local is made. Building a second one for some block would split the
    // marks and the draft between them.
    const Pane self {context, context.hub, context.hub.state(), std::make_shared<Local>()};
    const QString title = QStringLiteral("Clipboard");
    std::vector<Item> trailing;
    if (hasDevice)
        trailing.push_back(checkbox(tr("Copy automatically"), [self] { return self.autoCopy(); },
                                    [&settings = context.settings](bool on) {
                                        settings.store().setFlag(EventSideEffects::autoCopyKey, on);
                                    },
                                    ControlSize::small)
                               .tooltip(tr("Copy each clipboard your phone sends onto this computer as soon as it arrives")));
    Item content = hasDevice
        ? column({}, sendBlock(self), widget<Hairline>([](Theme& theme) { return new Hairline(theme); }),
                 applyBlock(self), widget<Hairline>([](Theme& theme) { return new Hairline(theme); }),
                 itemList(self).stretch(1))
        : panes::noDeviceState(context, QStringLiteral("doc.on.clipboard"),
                               tr("Pair an Android phone to share its clipboard here."));
    QWidget* built = buildWidget(context.theme, layout::pane(paneHeader(title, std::move(trailing)), std::move(content)));
    built->setAccessibleName(title);
    // Comes after the build because the binding needs the finished widget as its owner.
    followAutomaticCopies(built, self);
    return kept->owning(built);
}

} // namespace nimbrel
