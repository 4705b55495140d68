/*
 * Builds one notification's row and runs its reply composer, action buttons and policy menu. The
 * constructor's lambdas read the shared notification, the hub and the row's memory as observables,
 * so labels and buttons follow later changes without the row being rebuilt. A reply starts in
 * toggleReply, which flips `replying`; a binding then calls replyOpened to focus the field and
 * scroll to it. sendReply hands the draft to deliverReply, which writes the outcome back into the
 * memory, and that closes the composer or shows the warning.
 */
#include "ui/panes/NotificationRow.h"

#include "hub/ConnectionService.h"
#include "model/RelativeAgeText.h"
#include "ui/common/NotificationCommands.h"
#include "ui/common/NotificationGlyphItem.h"
#include "ui/common/NotificationRemoveButtons.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/HandToList.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/ScheduleFocusTwice.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"
#include "ui/kit/NotificationIconGlyph.h"
#include "ui/panes/NotificationPolicyMenu.h"
#include "ui/panes/RevealInScroll.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>

#include <qcoro/qcorotask.h>

namespace nimbrel {

namespace {
constexpr TextStyle appNameStyle {9, QFont::DemiBold};
constexpr TextStyle ageStyle {9, QFont::Normal};
// Unread and read titles share one size, so reading a notification changes only the weight.
constexpr TextStyle unreadTitleStyle {11, QFont::DemiBold};
constexpr TextStyle readTitleStyle {11, QFont::Medium};
constexpr TextStyle detailStyle {10, QFont::Normal};
constexpr TextStyle warningStyle {9, QFont::Normal};
constexpr int glyphSize = 30;
// The field shows this far clear of the list's edges once the composer opens.
constexpr int revealMargin = 10;
// The composer's row has grown by the later passes: measured, laid out, scrolled.
constexpr std::array scrollPassDelays {std::chrono::milliseconds(50), std::chrono::milliseconds(200),
                                       std::chrono::milliseconds(450)};

// The row may be gone when the hub answers; the memory it kept is not.
QCoro::Task<> deliverReply(ConnectionService& hub, std::shared_ptr<NotificationRowMemory> memory, QString id)
{
    // Set before the wait begins: canSendReply reads it, so a second Return or click is turned
    // away until the hub has answered.
    memory->sending.set(true);
    // `memory` and `id` are taken by value, so the coroutine holds its own share of them after
    // sendReply has returned.
    auto replying = hub.replyToNotification(id, memory->draft.peek());
    const bool sent = co_await replying;
    memory->sending.set(false);
    if (!sent) {
        // The draft and the open composer are left as they are, so the same text can be sent
        // again.
        memory->sendFailed.set(true);
        co_return;
    }
    memory->draft.set(QString());
    memory->sendFailed.set(false);
    // Closing the composer hides the field. If the field has the focus, Qt then looks for another
    // widget to take it, and that search passes through focusNextPrevChild below.
    memory->replying.set(false);
}
} // namespace

QString NotificationRow::warningText()
{
    return tr("Not sent - reconnect to your phone and try again.");
}

NotificationRow::NotificationRow(const PaneContext& context, Source notification,
                                 std::shared_ptr<NotificationRowMemory> memory, std::function<bool()> isLast,
                                 QWidget* parent)
    : ThemedWidget(context.theme, parent)
    , context_(context)
    , notification_(std::move(notification))
    , memory_(std::move(memory))
{
    using namespace layout;
    Theme& theme = context.theme;
    ConnectionService& hub = context.hub;
    Clock& clock = hub.clock();
    // Reads with get(), so a binding that calls it runs again when the notification changes. It
    // captures the shared pointer rather than the row. notification() peeks instead and suits
    // click handlers, which need the value only once.
    const auto shown = [source = notification_]() -> const PhoneNotification& { return source->get(); };
    const auto reachable = [&hub] { return hub.state().isReachable.get(); };
    const auto policy = [&hub, shown] { return hub.notificationPolicy(shown().appName); };
    const auto warning = [&theme] { return status_colors::orange(theme.isDark()); };

    // A static render gets a bare symbol in place of the button, and `policy_` stays null.
    // openPolicyMenu can use `policy_` unchecked because this button's handler is its one caller.
    Item policyControl = context.staticRender
        ? Item(symbol(QString(), 10, ColourRole::muted)
                   .align(Qt::AlignVCenter)
                   .follow([policy](SymbolView* view) { view->setSymbol(notificationPolicySymbol(policy())); }))
        : Item(iconButton({.symbol = QStringLiteral("bell"), .points = 10, .role = ColourRole::muted, .box = {16, 16}},
                          QString(), [this] { openPolicyMenu(); })
                   .align(Qt::AlignVCenter)
                   .follow([policy, shown](IconButton* button) {
                       // Both the policy and the app name are read in here, so the symbol, title
                       // and tooltip follow a change to either.
                       const NotificationAppPolicy now = policy();
                       const QString app = shown().appName;
                       button->setFace({.symbol = notificationPolicySymbol(now), .points = 10,
                                        .role = ColourRole::muted, .box = {16, 16}},
                                       notificationPolicyTitle(app));
                       button->setToolTip(plainToolTip(notificationPolicyTitle(app) + QStringLiteral(": ")
                                                       + notificationPolicyWord(now)));
                       button->setAccessibleDescription(
                           tr("Choose to show, hide content, or turn off notifications from this app"));
                   })
                   .modify([this](IconButton* button) { policy_ = button; }));

    Item topLine = row(
        {.spacing = 6},
        text(QString(), appNameStyle, ColourRole::secondary)
            .align(Qt::AlignVCenter)
            .text([shown] { return shown().appName; }),
        text(QString(), ageStyle, ColourRole::muted)
            .align(Qt::AlignVCenter)
            .text([shown, &clock] { return relativeAgeText(shown().receivedAt, clock); })
            .into(age_),
        spacer(4),
        std::move(policyControl),
        notificationRemoveButtons({.hub = hub, .shown = shown},
                                  dismiss_, hide_));

    // The conditions exclude each other: hidden content shows the lock line alone, otherwise the
    // title shows, with the body under it unless that is empty. A notification with a title and no
    // body therefore takes one line here.
    Item content = column(
        {.spacing = 3},
        shownWhile([shown] { return shown().isContentHidden; },
                   row({.spacing = 4},
                       symbol(QStringLiteral("lock.fill"), 10, ColourRole::secondary).align(Qt::AlignVCenter),
                       text(tr("Content hidden"), detailStyle, ColourRole::secondary).align(Qt::AlignVCenter),
                       spacer())),
        shownWhile([shown] { return !shown().isContentHidden; },
                   text(QString(), readTitleStyle)
                       .text([shown] { return shown().title; })
                       .follow([shown](TextLabel* label) {
                           label->setFont((shown().isUnread ? unreadTitleStyle : readTitleStyle).font());
                       })
                       .into(title_)),
        shownWhile([shown] { return !shown().isContentHidden && !shown().body.isEmpty(); },
                   text(QString(), detailStyle, ColourRole::secondary).lines(3).text([shown] {
                       return shown().body;
                   })));

    using ActionsKey = std::pair<QList<QString>, bool>;
    // The key holds just what decides which buttons exist: the action names and whether a reply is
    // possible. A new title or body leaves the key equal; the accessible names, which are built
    // from the notification, are kept current by each button's own `follow`.
    Item actions = remade<ActionsKey>(
        [shown] { return ActionsKey(shown().actions, shown().replyId.has_value()); },
        [this, shown, reachable](const ActionsKey& key) {
            std::vector<Item> buttons;
            for (const QString& action : key.first) {
                buttons.push_back(borderedButton({.title = action, .style = detailStyle},
                                                 [this, action] {
                                                        // The id is read at the click, while the action's
                                                        // name was copied when the button was made.
                                                        triggerNotificationAction(context_.hub, this->notification().id, action);
                                                    })
                                      .enabled(reachable)
                                      .follow([shown, action](BorderedButton* button) {
                                          button->setAccessibleName(
                                              shown().accessibilityLabel(action + u',', QString()));
                                      }));
            }
            // Reply has to be added after the actions, since focusNextPrevChild takes the last
            // button for it. Unlike the actions it isn't tied to `reachable`: a draft can be
            // written while the phone is away, and canSendReply holds back the sending.
            if (key.second) {
                buttons.push_back(borderedButton({.title = tr("Reply"),
                                                  .symbol = QStringLiteral("arrowshape.turn.up.left"),
                                                  .style = detailStyle},
                                                 [this] { toggleReply(); })
                                      .follow([shown](BorderedButton* button) {
                                          button->setAccessibleName(shown().accessibilityLabel(tr("Reply to"), QString()));
                                      }));
            }
            if (buttons.empty())
                return Item(gap(0));
            // The trailing spacer takes the spare width, which keeps the buttons together at the
            // left.
            buttons.push_back(spacer());
            return Item(holder(stack(Qt::Horizontal, {.spacing = 8, .top = 1}, std::move(buttons))));
        });

    // The lambdas below hold this plain reference. `memory_` owns a share of the object and is not
    // reassigned after construction.
    NotificationRowMemory& kept = *memory_;
    const auto canSend = [this] { return canSendReply(); };
    Item field = context.staticRender
        ? Item(text(tr("Reply\u2026"), detailStyle, ColourRole::muted).stretch(1))
        : Item(textField(tr("Reply"), tr("Reply\u2026"), {.style = detailStyle, .bordered = true})
                   .draft([&kept] { return kept.draft.get(); },
                          [&kept](const QString& edited) {
                              // Each edit goes straight to the shared memory, so a row made anew
                              // for the same notification shows the half-written text. Clearing
                              // `sendFailed` takes the warning away as soon as the user types.
                              kept.draft.set(edited);
                              kept.sendFailed.set(false);
                          })
                   .onSubmit([this] { sendReply(); })
                   .into(field_)
                   .stretch(1));
    // Whether the composer is open is also kept in the memory, so a rebuilt row comes back with it
    // open if it was.
    Item composer = shownWhile(
        [&kept] { return kept.replying.get(); },
        column({.spacing = 4, .top = 2},
               shownWhile([&kept] { return kept.sendFailed.get(); },
                          row({.spacing = 4},
                              symbol(QStringLiteral("exclamationmark.triangle.fill"), 9)
                                  .align(Qt::AlignVCenter)
                                  .follow([warning](SymbolView* view) { view->setColour(warning()); }),
                              text(warningText(), warningStyle).align(Qt::AlignVCenter).colour(warning),
                              spacer())),
               row({.spacing = 8},
                   std::move(field),
                   iconButton({.symbol = QStringLiteral("arrow.up.circle.fill"), .points = 17, .box = {22, 22}},
                              tr("Send reply"), [this] { sendReply(); })
                       .align(Qt::AlignVCenter)
                       .enabled(canSend)
                       .follow([canSend](IconButton* button) {
                           // The colour follows the same test that enables the button: accent when
                           // a reply can go out, muted otherwise.
                           button->setFace({.symbol = QStringLiteral("arrow.up.circle.fill"), .points = 17,
                                            .role = canSend() ? ColourRole::accent : ColourRole::muted,
                                            .box = {22, 22}},
                                           tr("Send reply"));
                       })
                       .into(send_))));

    build(theme,
          column({},
                 row({.spacing = 10, .horizontal = 12, .vertical = 8, .align = Qt::AlignTop},
                     widget<QWidget>([](Theme&) {
                         // This widget draws nothing and only reserves a 3 by 27 place; paintEvent
                         // fills it for an unread notification. Its fixed size keeps the text from
                         // shifting when the notification is read.
                         auto* marker = new QWidget;
                         marker->setFixedSize(3, 27);
                         return marker;
                     })
                         .align(Qt::AlignTop)
                         .into(marker_),
                     notificationGlyph(context.images, glyphSize, shown, glyph_),
                     column({.spacing = 3}, std::move(topLine), std::move(content), std::move(actions),
                            std::move(composer))
                         .stretch(1)),
                 shownWhile([isLast = std::move(isLast)] { return !isLast(); }, divider())),
          this);
    // The marker follows the read state and the accent.
    bind(this, [this, shown, &theme] {
        (void)shown().isUnread;
        (void)theme.accent();
        // The two reads above exist to subscribe this binding. paintEvent gets the read state
        // through notification(), which peeks, so the repaint has to be requested here.
        update();
    });
    // The composer takes the focus whenever it opens, never on first display.
    auto wasReplying = std::make_shared<bool>(kept.replying.peek());
    // `wasReplying` starts at the present value, so a first run finds no change and returns. A row
    // built with the composer already open thus leaves the focus alone; closing stores false, and
    // the next opening, false to true, calls replyOpened.
    bind(this, [this, wasReplying, &kept] {
        const bool now = kept.replying.get();
        if (now == *wasReplying)
            return;
        *wasReplying = now;
        // Keeps whatever replyOpened reads from becoming an input of this binding, which should
        // react to `replying` alone.
        Untracked untracked;
        if (now)
            replyOpened();
    });
}

NotificationRow::~NotificationRow() = default;

bool NotificationRow::canSendReply() const
{
    // A draft of blanks counts as empty, since "  " trims to "". The values are read with get(),
    // so the send button's bindings follow them; sendReply makes the same test under Untracked.
    return !memory_->draft.get().trimmed().isEmpty() && context_.hub.state().isReachable.get()
        && !memory_->sending.get();
}

void NotificationRow::toggleReply()
{
    // Only the flag changes here; the constructor's binding does the focusing. The draft stays, so
    // closing and reopening the composer brings the text back.
    memory_->replying.set(!memory_->replying.peek());
}

void NotificationRow::sendReply()
{
    Untracked untracked;
    if (!canSendReply())
        return; // Return in the field comes here too
    // Dropping the returned task does not cancel it: a QCoro coroutine runs on by itself, and this
    // one shares ownership of the memory.
    deliverReply(context_.hub, memory_, notification().id);
}

void NotificationRow::choosePolicy(NotificationAppPolicy policy)
{
    // The policy goes by app name, not by this notification's id. The row keeps no copy, and its
    // button reads the new value back from the hub.
    context_.hub.setNotificationPolicy(policy, notification().appName);
}

QList<BorderedButton*> NotificationRow::actionButtons() const
{
    QList<BorderedButton*> buttons;
    for (BorderedButton* button : findChildren<BorderedButton*>()) {
        // isVisibleTo asks whether the button would show if the row did, so the answer does not
        // depend on the row itself being on screen.
        if (button->isVisibleTo(this))
            buttons.append(button);
    }
    return buttons;
}

bool NotificationRow::focusNextPrevChild(bool next)
{
    // The reply closing after its send hands the keyboard to this row's Reply
    // button, not to the next row's mute or dismiss, which a second Return would press.
    // Should the row answered go, the list itself takes the keyboard.
    const QWidget* focus = QApplication::focusWidget();
    // A focused widget that is inside the row but no longer visible means that focus is being
    // moved because something was hidden. On an ordinary Tab press the focused widget is still
    // visible, and the base class handles it.
    if (focus && isAncestorOf(focus) && !focus->isVisible()) {
        const QList<BorderedButton*> buttons = actionButtons();
        if (isVisible() && notification().replyId && !buttons.isEmpty()) {
            // Remembers that Reply got the keyboard this way. If the row itself is hidden next,
            // with the focus still inside it, the branch below can pass the keyboard to the list.
            answered_ = true;
            buttons.last()->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (!isVisible() && answered_ && handToList(*this))
            return true;
    }
    return ThemedWidget::focusNextPrevChild(next);
}

void NotificationRow::replyOpened()
{
    // A new reply begins, so an earlier hand-back of the keyboard no longer counts.
    answered_ = false;
    // A static render has a plain text in the field's place and leaves `field_` null.
    if (field_ == nullptr)
        return;
    // The callbacks run later, when the field may already be destroyed; the QPointer is then null
    // and they do nothing.
    QPointer<TextField> field = field_;
    scheduleFocusTwice(this, context_.hub.clock(), [field] {
        if (field)
            field->setFocus(Qt::OtherFocusReason);
    });
    // The handles of an earlier opening are dropped first, so the vector holds at most the three
    // of the latest one.
    scrollPasses_.clear();
    for (const auto delay : scrollPassDelays) {
        // Each pass measures again, because the row may have grown since the last one. A field
        // that already shows with its margin is not moved, and one that has lost the focus is left
        // alone, so the list does not scroll back after the user has gone elsewhere.
        scrollPasses_.push_back(context_.hub.clock().schedule(delay, this, [field] {
            if (field && field->hasFocus())
                revealInScroll(field, revealMargin);
        }));
    }
}

void NotificationRow::openPolicyMenu()
{
    const QString app = notification().appName;
    // `menu_` is a QPointer because the menu deletes itself on closing, after which policyMenu()
    // returns null.
    menu_ = makeNotificationPolicyMenu(theme(), this, app, context_.hub.notificationPolicy(app),
                                       [this](NotificationAppPolicy policy) { choosePolicy(policy); });
    // Opens at the button's left edge, 2 below its bottom: a button 16 high puts the menu 18 below
    // its top.
    menu_->popup(policy_->mapToGlobal(QPoint(0, policy_->height() + 2)));
}

void NotificationRow::paintEvent(QPaintEvent*)
{
    if (!notification().isUnread)
        return; // the marker keeps its room, clear
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look().accent);
    const QRectF marker = marker_->geometry();
    // Half the width as radius makes the ends round: 3 / 2 is 1.5 here, since the QRectF keeps the
    // fraction that an integer rectangle would lose.
    painter.drawRoundedRect(marker, marker.width() / 2, marker.width() / 2);
}

} // namespace nimbrel
