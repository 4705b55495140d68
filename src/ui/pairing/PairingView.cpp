#include "ui/pairing/PairingView.h"

#include "base/ObservedSettings.h"
#include "base/Overloaded.h"
#include "hub/ConnectionService.h"
#include "platform/NetworkPathMonitor.h"
#include "ui/common/ShellRequests.h"
#include "model/AppSection.h"
#include "ui/kit/AlertCard.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/KitButton.h"
#include "ui/kit/Layout.h"
#include "ui/kit/LazyShownWhile.h"
#include "ui/kit/ScrollRoom.h"
#include "ui/kit/Theme.h"
#include "ui/pairing/PairingContents.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace nimbrel {

namespace {

// The controls of `group` that Tab reaches, in the window's focus chain.
QList<QWidget*> stopsIn(QWidget* group)
{
    QList<QWidget*> stops;
    QWidget* window = group->window();
    for (QWidget* at = window->nextInFocusChain(); at != window; at = at->nextInFocusChain()) {
        if (group->isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus))
            stops.append(at);
    }
    return stops;
}

bool takesTabNow(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled();
}

} // namespace

PairingView::PairingView(Theme& theme, Collaborators collaborators, QWidget* parent)
    : ThemedWidget(theme, parent)
    , c_(std::move(collaborators))
{
    setAccessibleName(appSectionTitle(AppSection::pairing));
    if (c_.previewLoginStatus) {
        state_.loginOffer = true;
        state_.loginStatus.set(*c_.previewLoginStatus);
    }
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The section's title, as every pane of the window has it.
    grid->addWidget(new ConsolePaneHeader(theme, appSectionTitle(AppSection::pairing)), 0, 0);
    grid->setRowStretch(1, 1);
    ConnectionService& hub = c_.hub;
    exitDemo_ = layout::build(theme,
        layout::column({.vertical = 16},
            layout::borderedButton({.title = tr("Exit Demo"), .symbol = QStringLiteral("rectangle.portrait.and.arrow.right")},
                                   [this] { relaunchWithTransport(TransportPreference::kde); })
                .tooltip(tr("Leave the scripted demo and return to pairing your own Android phone."))));
    // Below the content rather than over it, so that a content taller than the pane never runs under it.
    grid->addWidget(exitDemo_, 2, 0, Qt::AlignHCenter);
    bind(exitDemo_, [this, &hub] {
        exitDemo_->setVisible(hub.isDemoTransport() && !hub.state().connectedDevice.get().has_value());
    });
    bind(this, [this] {
        const ContentKey key = contentKey();
        Untracked untracked;
        showContent(key);
    });
    if (NetworkPathMonitor* paths = c_.shell.networkPaths()) {
        connect(paths, &NetworkPathMonitor::pathChanged, this, [this] {
            if (shown_ && std::holds_alternative<pairing_state::Searching>(shown_->state))
                readLocalNetwork();
        });
    }
    // Back from the desktop's firewall settings, the search tries again by itself.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState now) {
        const auto* failed = std::get_if<pairing_state::SearchFailed>(&c_.hub.pairing().state());
        if (now == Qt::ApplicationActive && failed && failed->failure == DiscoveryFailure::localNetworkDenied)
            restartDiscovery();
    });
}

PairingView::~PairingView()
{
    // The content reads the view's state, down to the focus it gives up as it goes.
    delete room_;
}

PairingView::ContentKey PairingView::contentKey() const
{
    ContentKey key {c_.hub.pairing().state(), std::nullopt};
    std::visit(Overloaded {
                   // The list follows its phones in place; only its coming and going changes the content.
                   [&](const pairing_state::Searching& searching) {
                       key.state = searching.devices.isEmpty() ? pairing_state::Searching {}
                                                               : pairing_state::Searching {{DiscoveredDevice {}}};
                   },
                   // The verification key fills in on the card.
                   [&](const pairing_state::Pairing& pairing) { key.state = pairing_state::Pairing {pairing.device, {}}; },
                   [&](const pairing_state::Idle&) {
                       if (const auto& device = c_.hub.state().connectedDevice.get())
                           key.connectedName = device->name;
                   },
                   [](const auto&) {},
               },
               key.state);
    return key;
}

QWidget* PairingView::makeContent(const ContentKey& key)
{
    return std::visit(Overloaded {
                          [&](const pairing_state::Searching& searching) {
                              return searching.devices.isEmpty() ? makeSearchingDiagnostics(*this)
                                                                 : makeFoundDeviceList(*this);
                          },
                          [&](const pairing_state::SearchFailed& failed) {
                              return makeDiscoveryProblemCard(*this, failed.failure);
                          },
                          [&](const pairing_state::Confirming& confirming) {
                              return makeConfirmationCard(*this, confirming.device);
                          },
                          [&](const pairing_state::Pairing& pairing) { return makeProgressCard(*this, pairing.device); },
                          [&](const pairing_state::Paired& paired) { return makePairedCard(*this, paired.status); },
                          [&](const pairing_state::Failed& failed) { return makeFailureCard(*this, failed.failure); },
                          [&](const pairing_state::Idle&) {
                              return key.connectedName ? makeAlreadyConnectedView(*this, *key.connectedName)
                                                       : makeWelcomePane(*this);
                          },
                      },
                      key.state);
}

void PairingView::showContent(const ContentKey& key)
{
    if (shown_ == key)
        return;
    shown_ = key;
    const QWidget* focus = QApplication::focusWidget();
    const bool focusHere = focus != nullptr && (focus == this || isAncestorOf(focus));
    // The window's root holds the keyboard while no control does, as after a click on a phone.
    const QWidget* windowFocus = window()->focusWidget();
    const bool onNoControl = windowFocus == nullptr || windowFocus->isAncestorOf(this);
    // Not a button the pointer pressed: the keyboard is at work here.
    const auto* button = qobject_cast<const KitButton*>(focus);
    const bool keyboardHere = focusHere && (button == nullptr || button->showsFocusRing());
    default_ = nullptr;
    delete room_;
    content_ = makeContent(key);
    // The welcome pane is taller than the window at its first size.
    room_ = new ScrollRoom;
    room_->setFocusPolicy(Qt::NoFocus);
    room_->hold(content_);
    static_cast<QGridLayout*>(layout())->addWidget(room_, 1, 0);
    // Made after Exit Demo, the content's controls go before it, as on screen.
    if (const QList<QWidget*> stops = stopsIn(room_); !stops.isEmpty())
        layout::placeInFocusChain(exitDemo_, stops.last());
    // The pane keeps the keyboard, or takes it from no control, so that Return
    // reaches the new content; from the keyboard its default button takes it
    // on once shown, so that a ring says where the keyboard is.
    if (focusHere || onNoControl) {
        setFocus(Qt::OtherFocusReason);
        if (const QPointer<QAbstractButton> button = default_; button && keyboardHere) {
            QTimer::singleShot(0, this, [this, button] {
                if (button && window()->focusWidget() == this && takesTabNow(button))
                    button->setFocus(Qt::OtherFocusReason);
            });
        }
    }
    Q_EMIT contentShown();
}

void PairingView::restartDiscovery()
{
    c_.hub.startDiscovery();
}

void PairingView::relaunchWithTransport(TransportPreference preference)
{
    c_.settings.store().setText(transportPreferenceKey, rawText(preference));
    c_.shell.relaunch();
}

void PairingView::askToForget()
{
    const auto& device = c_.hub.state().connectedDevice.peek();
    const QString name = device ? device->name : tr("your phone");
    presentAlert(theme(), window(), Alert {
        .title = tr("Forget this device?"),
        .message = tr("Nimbrel will unpair from %1 and stop syncing.  You'll need to pair again to reconnect.").arg(name),
        .buttons = {{.title = tr("Forget Device"), .role = Alert::Button::Role::destructive,
                     .action = [view = QPointer(this)] {
                         if (view)
                             view->forgetDevice();
                     }},
                    {.title = tr("Cancel"), .role = Alert::Button::Role::cancel, .action = {}}},
    });
}

void PairingView::forgetDevice()
{
    c_.hub.resetDeviceState();
    c_.hub.phone().command(device_command::Disconnect {});
}

void PairingView::finish()
{
    c_.hub.pairing().setState(pairing_state::Idle {});
    if (c_.onFinished)
        c_.onFinished();
}

void PairingView::readLocalNetwork()
{
    state_.localNetwork.set(c_.shell.localNetwork());
}

void PairingView::paintEvent(QPaintEvent*)
{
    // Over the gradient the pane is clear, as every other pane is.
    if (!look().gradientActive)
        QPainter(this).fillRect(rect(), look().palette.canvas());
}

bool PairingView::focusNextPrevChild(bool next)
{
    // Holding the keyboard itself, the pane hands Tab to its first control and
    // Shift-Tab to the control before that, wherever Qt keeps the pane itself.
    if (QApplication::focusWidget() != this)
        return ThemedWidget::focusNextPrevChild(next);
    const QList<QWidget*> stops = stopsIn(this);
    const auto first = std::find_if(stops.begin(), stops.end(), takesTabNow);
    if (first == stops.end())
        return ThemedWidget::focusNextPrevChild(next);
    if (next) {
        (*first)->setFocus(Qt::TabFocusReason);
        return true;
    }
    for (QWidget* at = (*first)->previousInFocusChain(); at != *first; at = at->previousInFocusChain()) {
        if (!isAncestorOf(at) && at != this && takesTabNow(at)) {
            at->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return ThemedWidget::focusNextPrevChild(next);
}

void PairingView::keyPressEvent(QKeyEvent* event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && default_ && default_->isVisible()
        && default_->isEnabled()) {
        default_->click();
        event->accept();
        return;
    }
    ThemedWidget::keyPressEvent(event);
}

} // namespace nimbrel
