/*
 * Builds the card that asks whether to pair with the chosen phone. Back restarts discovery and
 * Pair sends the request through the hub; two flags in the view's state carry the keyboard focus
 * between the list and this card.
 */
#include "hub/ConnectionService.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/pairing/PairingCard.h"
#include "ui/pairing/PairingContents.h"
#include "ui/pairing/PairingText.h"
#include "ui/pairing/PairingView.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace nimbrel {

QWidget* makeConfirmationCard(PairingView& view, const DiscoveredDevice& device)
{
    using namespace layout;
    const auto tr = [](const char* text) { return QCoreApplication::translate("ConfirmationCard", text); };
    PairingViewState& state = view.viewState();
    // Back's handler is written before its button exists, so both share this slot, which is filled
    // once the button is made. The QPointer turns null if the button is destroyed.
    auto back = std::make_shared<QPointer<ActionButton>>();
    ActionButton* pair = nullptr;
    QWidget* card = makePairingCard(view.theme(), 320,
        column({.spacing = PairingCard::spacing},
               chip(QStringLiteral("iphone"), 52).align(Qt::AlignHCenter),
               column({.spacing = 4},
                      pairing_text::title(tr("Pair with %1?").arg(device.name)),
                      pairing_text::detail(device.maker)),
               row({.spacing = 10, .align = Qt::AlignHCenter},
                   actionButton(tr("Back"), false, [&view, &state, back] {
                       // Whether Back held the keyboard: then the list takes it back.
                       state.keyboardWentBack = *back && (*back)->hasFocus();
                       // Comes after the focus is noted, since restarting may replace this card.
                       view.restartDiscovery();
                   }).modify([back](ActionButton* button) { *back = button; }),
                   actionButton(tr("Pair"), true, [&view, device] { view.hub().requestPair(device); }).into(pair))));
    // The build above has filled in the pointer by now; earlier it would still be null.
    view.setDefaultButton(pair);
    // Chosen from the keyboard, the phone's card puts the keyboard on Pair.
    if (std::exchange(state.keyboardChosePhone, false))
        QTimer::singleShot(0, pair, [pair] { pair->setFocus(Qt::TabFocusReason); });
    return card;
}

} // namespace nimbrel
