/*
 * Lays out the main window's columns and keeps them in step with RootState and the hub. A change
 * of section or of the phone's presence remakes the pane through makePane, and a change of prefill
 * or prompt goes through showSheet. Hub signals arrive through react, which turns them into
 * toasts, a section change or a desktop banner. Focus needs its own care, because panes are made
 * late: followScreen repairs the Tab order when a pane is shown, and enterPane moves the keyboard
 * into it. The hub itself is activated only after the window has first been drawn.
 */
#include "ui/main-window/RootView.h"

#include "base/ObservedSettings.h"
#include "hub/ConnectionService.h"
#include "hub/DesktopNotifier.h"
#include "model/FileTransfer.h"
#include "model/IncomingCallPresentationMode.h"
#include "ui/common/ChooseFilesToSend.h"
#include "ui/common/ShellRequests.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/FirstPicture.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Theme.h"
#include "ui/main-window/FolderPrompt.h"
#include "ui/main-window/NoTrayNotice.h"
#include "ui/main-window/SectionPanes.h"
#include "ui/kit/SheetLayer.h"
#include "ui/main-window/Sidebar.h"
#include "ui/main-window/StatusRail.h"
#include "ui/main-window/Toasts.h"
#include "ui/messages/NewMessageSheet.h"
#include "ui/pairing/PairingView.h"

#include <QGuiApplication>
#include <QPainter>
#include <QApplication>
#include <QTimer>

namespace nimbrel {

namespace {
// The hairline between the columns.
class ColumnDivider : public ThemedWidget {
public:
    explicit ColumnDivider(Theme& theme)
        : ThemedWidget(theme)
    {
        setFixedWidth(1);
    }

protected:
    // A translucent fill this tall goes through Qt's fill threads, and waiting
    // for them costs more than the line: a filled strip is drawn instead.
    void paintEvent(QPaintEvent*) override
    {
        const QColor colour = look().palette.dark ? whiteAt(0.09) : blackAt(0.06);
        const qreal ratio = devicePixelRatioF();
        if (strip_.size() != size() * ratio || strip_.devicePixelRatio() != ratio || stripColour_ != colour) {
            strip_ = QPixmap(size() * ratio);
            strip_.setDevicePixelRatio(ratio);
            strip_.fill(colour);
            stripColour_ = colour;
        }
        QPainter(this).drawPixmap(QPointF(0, 0), strip_);
    }

private:
    QPixmap strip_;
    QColor stripColour_;
};

// The widgets of `group` (itself included) that take focus, in the order of
// the window's focus chain; Qt orders only those.
QList<QWidget*> chainOf(QWidget* group)
{
    QList<QWidget*> members;
    QWidget* window = group->window();
    // The chain is a ring, so the walk ends on coming back to the window, which is itself never
    // listed. The result is a snapshot, which lets callers reorder the chain while going through
    // it.
    for (QWidget* at = window->nextInFocusChain(); at != window; at = at->nextInFocusChain()) {
        if ((at == group || group->isAncestorOf(at)) && at->focusPolicy() != Qt::NoFocus)
            members.append(at);
    }
    return members;
}

// Runs `onChange` with the old and the new value whenever `read` gives a
// different one; never for the first value.
template <typename T>
void react(QObject* owner, std::function<T()> read, std::function<void(const T& old, const T& now)> onChange)
{
    // The outer optional means "nothing read yet". This matters where T is itself an optional: a
    // first reading of "no call" is stored as a value, so the call that follows counts as a change
    // from none.
    auto previous = std::make_shared<std::optional<T>>();
    bind(owner, [previous, read = std::move(read), onChange = std::move(onChange)] {
        T now = read();
        if (!*previous) {
            *previous = std::move(now);
            return;
        }
        if (**previous == now)
            return;
        // The new value is stored before the callback runs, so a run set off from inside it
        // compares against the present value.
        T old = std::exchange(**previous, now);
        // What the callback reads must not become a dependency of this binding, which should
        // follow `read` alone.
        Untracked untracked;
        onChange(old, now);
    });
}
} // namespace

RootView::RootView(RootState& state, Parts parts, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , theme_(parts.theme)
    , images_(parts.images)
    , worker_(parts.worker)
    , pickers_(std::move(parts.pickers))
    , messagesPlace_ {state.messagesResetToken, state.messagesSearch, state.messagesInThread, state.readToggle}
    , openLink_(std::move(parts.openLink))
{
    ConnectionService& hub = state_.hub();
    sidebar_ = new Sidebar(theme_, hub, state_, parts.images,
                           {.previous = [this] { sendMediaControl(media_action::Previous {}); },
                            .playPause = [this] { sendMediaControl(media_action::PlayPause {}); },
                            .next = [this] { sendMediaControl(media_action::Next {}); }},
                           parts.band);
    // Opened from the keyboard, a section takes the keyboard once its pane is there.
    // A section's new pane is shown a turn after it is made.
    connect(sidebar_, &Sidebar::openedByKeyboard, this, &RootView::enterPaneWhenShown);
    rail_ = new StatusRail(theme_, hub,
                           {.ring = [this] { ringPhone(); },
                            .sendFiles = [this] { sendFiles(); },
                            .newMessage = [this] { state_.composeNewMessage(); },
                            .openSettings = [this] { state_.shell().openSettings(); }});
    // The demo opens on Pairing the first time the window comes up without its
    // phone; decided before the build, so that the pane is built once.
    discoverDemoOnShow_ = hub.isDemoTransport() && !hub.isConnected() && !state_.didAutoOpenDemo;
    if (discoverDemoOnShow_) {
        state_.didAutoOpenDemo = true;
        state_.select(AppSection::pairing);
    }
    using namespace layout;
    const auto hairline = [] { return widget<ColumnDivider>([](Theme& theme) { return new ColumnDivider(theme); }); };
    // The pane sits in a part that is remade whenever its key changes, while the sidebar and the
    // rail are made once and stay.
    build(theme_,
          row({},
              Item(sidebar_),
              hairline(),
              column({},
                     shownWhile([this] { return noTrayNoticeShown(); },
                                column({.horizontal = 10, .top = 10},
                                       widget<NoTrayNotice>([this](Theme& theme) {
                                           return new NoTrayNotice(theme, [this] {
                                               state_.settings().store().setFlag(noTrayNoticeDismissedKey, true);
                                           });
                                       }).into(noTrayNotice_))),
                     remade<std::pair<AppSection, bool>>(
                         // The pairing screen follows the phone itself and keeps its state meanwhile.
                         [this, &hub] {
                             // Key of the pane. On Photos, a phone connecting turns (photos,
                             // false) into (photos, true) and a new pane is made; on Pairing the
                             // second half stays false, so the same pane lives through the
                             // connection.
                             const AppSection section = state_.shownSection();
                             return std::pair(section, section != AppSection::pairing
                                                           && hub.state().connectedDevice.get().has_value());
                         },
                         [this](const std::pair<AppSection, bool>& shown) {
                             return Item(makePane(shown.first, shown.second));
                         })
                         .stretch(1))
                  .stretch(1),
              hairline(),
              Item(rail_)),
          this);

    toasts_ = std::make_unique<Toasts>(theme_, hub.clock(), this, [this](AppSection section) { state_.select(section); });
    // Made before the binding below, since showSheet asks it for the folder card.
    folderPrompt_ = std::make_unique<FolderPrompt>(state_, pickers_, worker_);

    // The two reads are there to subscribe to both values. showSheet then runs untracked, so that
    // whatever a new sheet reads while being built does not bring it back here.
    bind(this, [this] {
        (void)state_.composeSheet.get();
        (void)state_.showReceivedFolderPrompt.get();
        Untracked untracked;
        showSheet();
    });
    watchHub();
}

RootView::~RootView() = default;

void RootView::followScreen()
{
    // Qt puts what is made last at the end of the window's focus chain, as a
    // pane made after the rail: Tab goes on reading the window as it is laid out.
    QWidget* previous = nullptr;
    // Listed in reading order. With stops a and b in the sidebar, c in the pane and d in the rail,
    // the links made are a-b, b-c and c-d; a group that does not exist yet is skipped and its
    // neighbours are joined directly.
    const QList<QWidget*> groups {sidebar_, noTrayNotice_, pane_, rail_};
    for (QWidget* group : groups) {
        if (group == nullptr)
            continue;
        for (QWidget* member : chainOf(group)) {
            if (previous)
                QWidget::setTabOrder(previous, member);
            previous = member;
        }
    }
}

void RootView::enterPaneWhenShown()
{
    // Two ways lead to enterPane: the Show event of a new pane, or the timer when the pane was
    // already visible and no such event will come. Whichever is first clears the flag, and the
    // other then does nothing.
    enterPaneOnShow_ = true;
    QTimer::singleShot(0, this, [this] {
        if (enterPaneOnShow_ && pane_ && pane_->isVisible())
            enterPane();
    });
}

// Needs a pane, as chainOf dereferences its argument; both the timer and the event filter make
// sure of one before calling.
void RootView::enterPane()
{
    enterPaneOnShow_ = false;
    for (QWidget* stop : chainOf(pane_)) {
        // chainOf also lists stops that take focus by click alone, or that are hidden or disabled;
        // none of these should receive the keyboard here.
        if (stop->isVisible() && stop->isEnabled() && (stop->focusPolicy() & Qt::TabFocus)) {
            stop->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // A pane with nothing to press (an empty state): the keyboard waits on its section's row.
    for (QWidget* stop : chainOf(sidebar_)) {
        const auto* row = qobject_cast<SectionRow*>(stop);
        if (row && row->isSelected() && row->isVisible()) {
            stop->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool RootView::eventFilter(QObject* watched, QEvent* event)
{
    // A pane being replaced may still send events, so only the current one counts. The window
    // check leaves out a pane not yet placed in this window, whose focus chain would be a
    // different one. The event is passed on, not consumed.
    if (watched == pane_ && event->type() == QEvent::Show && pane_->window() == window()) {
        followScreen();
        if (enterPaneOnShow_)
            enterPane();
    }
    return QWidget::eventFilter(watched, event);
}

bool RootView::noTrayNoticeShown() const
{
    const ShellRequests& shell = state_.shell();
    // A dismissal never stored counts as not dismissed, so the notice shows by default when a tray
    // icon is wanted and missing.
    return shell.wantsTrayIcon() && !shell.showsTrayIcon()
        && !state_.settings().flag(noTrayNoticeDismissedKey).value_or(false);
}

bool RootView::isOnScreen() const
{
    // Asks about the top-level window, not this widget. A window covered by others still counts as
    // on screen.
    const QWidget* top = window();
    return top->isVisible() && !top->isMinimized();
}

QWidget* RootView::makePane(AppSection section, bool hasDevice)
{
    // Called by the layout each time the pane's key changes. It records the result in pane_, which
    // the focus code and the event filter rely on.
    ConnectionService& hub = state_.hub();
    PaneContext context {.theme = theme_,
                         .hub = hub,
                         .images = images_,
                         .worker = worker_,
                         .settings = state_.settings(),
                         .shell = state_.shell(),
                         .pairDevice = [this] { state_.select(AppSection::pairing); },
                         .exploreDemo = {},
                         .openLink = openLink_,
                         .messageNumber = [this](const QString& number) { state_.composeFromContacts(number); },
                         .messages = &messagesPlace_,
                         .chooseFile = [this](const QString& title, const QStringList& filters, QObject* owner,
                                              std::function<void(std::optional<QString>)> done) {
                             if (pickers_.file)
                                 pickers_.file(title, filters, owner, std::move(done));
                         },
                         .pickers = pickers_};
    // Left empty when the demo is already running, so panes are given no action for switching to
    // it.
    if (!hub.isDemoTransport())
        context.exploreDemo = [this] { state_.exploreDemo(); };
    pane_ = section == AppSection::pairing
        ? new PairingView(theme_, {.hub = hub,
                                   .shell = state_.shell(),
                                   .settings = state_.settings(),
                                   .openLink = context.openLink,
                                   // Continue goes on to the phone's messages, with the keyboard that pressed it.
                                   .onFinished = [this] {
                                       const QWidget* focus = QApplication::focusWidget();
                                       // Asked before the selection changes, because that change
                                       // replaces the pane and the focus inside it goes too.
                                       const bool keyboardHere = focus && pane_ && (focus == pane_ || pane_->isAncestorOf(focus));
                                       state_.select(AppSection::messages);
                                       if (keyboardHere)
                                           enterPaneWhenShown();
                                   }})
        : makeSectionPane(context, section, hasDevice);
    // Installed on every pane made, since the Show event is what starts the Tab order repair.
    pane_->installEventFilter(this);
    if (auto* pairing = qobject_cast<PairingView*>(pane_))
        connect(pairing, &PairingView::contentShown, this, &RootView::followScreen);
    // The Photos pane asks for the listing the first time it is shown with a phone.
    if (section == AppSection::photos && hasDevice &&
        std::holds_alternative<photo_library_status::Idle>(hub.state().photos.peek().status))
        hub.phone().command(device_command::RefreshPhotos {});
    return pane_;
}

// Brings the sheet on screen in line with the state, and may be called at any time: when the right
// sheet is already up it returns early.
void RootView::showSheet()
{
    const auto& prefill = state_.composeSheet.peek();
    // A message being written goes before the folder question. If both are wanted, the compose
    // sheet is shown, and once its prefill is cleared the folder card is made again, as its flag
    // is still set.
    const SheetKind wanted = prefill ? SheetKind::compose
                                     : state_.showReceivedFolderPrompt.peek() ? SheetKind::folder : SheetKind::none;
    // A new prefill is a new sheet, even with equal texts.
    const bool sameSheet = wanted == sheetKind_ &&
                           (wanted == SheetKind::none ||
                            (sheet_ && (wanted == SheetKind::folder ||
                                        sheet_->property("prefill").toUuid() == prefill->id)));
    if (sameSheet)
        return;
    // sheet_ is emptied before the old sheet is dismissed, so that anything the dismissal sets off
    // does not find a sheet on its way out.
    if (sheet_)
        std::exchange(sheet_, nullptr)->dismiss();
    sheetKind_ = wanted;
    if (wanted == SheetKind::none) {
        // The sheet gave the focus back; where there was none, the window keeps it.
        if (window()->focusWidget() == nullptr)
            setFocus(Qt::OtherFocusReason);
        return;
    }
    if (wanted == SheetKind::folder) {
        // Closing the layer counts as the answer "not now".
        sheet_ = new SheetLayer(theme_, this, folderPrompt_->makeCard(theme_), 360, [this] { folderPrompt_->notNow(); });
        return;
    }
    // The sheet reports a send before it closes, and composeSheetDismissed reads that to choose
    // the section to land on. Both the sheet's own close and the layer's go through that same
    // call, which clears the prefill and so leads back here.
    auto* content = new NewMessageSheet(
        theme_, state_.hub(), images_, {prefill->recipient, prefill->body, prefill->fromCallLink},
        {.sent = [this](SendOutcome outcome) {
             state_.composeSent();
             // Closed at once, a queued text would leave unseen.
             if (outcome == SendOutcome::queued)
                 toasts_->show({QStringLiteral("clock.arrow.circlepath"),
                                tr("Queued - sends when your phone reconnects."), std::nullopt});
         },
         .close = [this] { state_.composeSheetDismissed(); }});
    sheet_ = new SheetLayer(theme_, this, content, NewMessageSheet::size.width(), [this] { state_.composeSheetDismissed(); });
    // The id the check above compares with: the same prefill keeps its sheet, while a new one with
    // the same recipient and text gets a new sheet.
    sheet_->setProperty("prefill", prefill->id);
}

// Each reaction skips the value found at the start, so a signal left in the hub from before this
// view was built is not shown again.
void RootView::watchHub()
{
    ConnectionService& hub = state_.hub();
    const HubState& hubState = hub.state();
    react<std::optional<CallEvent>>(this, [&hubState] { return hubState.telephony.get().currentCall; },
                                    [this](const auto& old, const auto& now) {
        // From none to a call passes; a call that changes its details or ends does not, so the
        // user is not pulled back to Calls halfway through.
        if (old || !now)
            return; // only a call that has just begun
        if (incomingCallPresentationMode(state_.settings().store()) == IncomingCallPresentationMode::keepCurrentTab)
            return;
        // The section is switched only while the program is the active one; a call that begins
        // while the user works elsewhere leaves the selection as it was.
        if (QGuiApplication::applicationState() == Qt::ApplicationActive)
            state_.select(AppSection::calls);
    });
    react<std::optional<ReceivedFileSignal>>(this, [&hubState] { return hubState.lastReceivedFileSignal.get(); },
                                             [this](const auto&, const auto& now) {
        // With the window closed or minimised, neither the toast nor the folder question is raised
        // for this signal.
        if (!now || !isOnScreen())
            return;
        // On Files no toast is needed, as the user is already there. The folder prompt hears of
        // the files in either case.
        if (state_.shownSection() != AppSection::files)
            toasts_->show({QStringLiteral("tray.and.arrow.down.fill"), FileTransfer::receivedText(now->count),
                           AppSection::files});
        folderPrompt_->filesReceived(now);
    });
    react<std::optional<ShareOutcomeSignal>>(this, [&hubState] { return hubState.lastShareOutcomeSignal.get(); },
                                             [this](const auto&, const auto& now) {
        if (now)
            shareOutcome(*now);
    });
    react<std::optional<PhotoImportSignal>>(this, [&hubState] { return hubState.lastPhotoImportSignal.get(); },
                                            [this](const auto&, const auto& now) {
        // Photos itself needs no toast, and a window out of sight would show it to nobody. A
        // single failed import is enough for the warning symbol.
        if (!now || !isOnScreen() || state_.shownSection() == AppSection::photos)
            return;
        toasts_->show({now->failed > 0 ? QStringLiteral("exclamationmark.triangle.fill")
                                       : QStringLiteral("square.and.arrow.down.on.square"),
                       Toasts::photoImportText(now->imported, now->failed), std::nullopt});
    });
}

void RootView::shareOutcome(const ShareOutcomeSignal& signal)
{
    const QString text = FileTransfer::sendFailureText(signal.reason, signal.count);
    // A failure is told in one place only: in the window if it is on screen, else as a desktop
    // banner. Without a notifier the second case stays silent.
    if (isOnScreen()) {
        state_.shell().raiseMainWindow();
        toasts_->show({Toasts::shareOutcomeSymbol(signal.reason), text, std::nullopt});
        return;
    }
    // Sent from the tray or a file manager with the window closed: a toast would reach nobody.
    if (DesktopNotifier* notifier = state_.hub().notifier()) {
        notifier->postBanner(BannerRequest {
            .id = QStringLiteral("nimbrel.file-send.") + QString::number(signal.token),
            .appName = QStringLiteral("Nimbrel"),
            .title = QString(),
            .body = text,
        });
    }
}

void RootView::ringPhone()
{
    ConnectionService& hub = state_.hub();
    // Shown at once, without waiting for the phone to reply.
    toasts_->show({QStringLiteral("phone.arrow.up.right"), Toasts::ringText(hub.state().connectedDevice.peek()),
                   std::nullopt});
    hub.phone().command(device_command::RingPhone {});
}

void RootView::sendMediaControl(MediaAction action)
{
    ConnectionService& hub = state_.hub();
    const MediaState& media = hub.state().media.peek();
    // The current player is looked up by name, and when the list has no such player nothing is
    // sent. The command carries the name, so the phone knows which player is meant.
    if (const MediaPlayer* player = media.player(media.currentPlayerName))
        hub.phone().command(device_command::MediaControl {player->name, action});
}

void RootView::sendFiles()
{
    // The section changes before the chooser opens, so Files is behind it, whatever the answer.
    state_.select(AppSection::files);
    chooseFilesToSend(state_.hub(), pickers_);
}

void RootView::showEvent(QShowEvent* event)
{
    // Runs on every show, not just the first. The discovery flag is taken and cleared in the same
    // step, so later shows call activate again but do not start discovery.
    QWidget::showEvent(event);
    // The phone has no part in the window's first picture: it starts just after.
    afterFirstPicture(*window(), std::chrono::milliseconds(500),
                      [hub = QPointer(&state_.hub()), discover = std::exchange(discoverDemoOnShow_, false)] {
                          // The callback runs later, when the hub may already be gone; the
                          // QPointer is null by then.
                          if (!hub)
                              return;
                          hub->activate();
                          if (discover)
                              hub->startDiscovery();
                      });
}

} // namespace nimbrel
