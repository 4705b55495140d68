/*
 * Builds the page shown when a phone is already paired, with its name, a short explanation and one
 * way out. A demo offers to leave by relaunching with the real transport; a paired phone offers to
 * be forgotten, which goes through the view's askToForget(). A warning about a changed identity
 * sits between the two and is shown according to the hub's state.
 */
#include "hub/ConnectionService.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/Layout.h"
#include "ui/pairing/PairingContents.h"
#include "ui/pairing/PairingText.h"
#include "ui/pairing/PairingView.h"

#include <QCoreApplication>

namespace nimbrel {

QWidget* makeAlreadyConnectedView(PairingView& view, const QString& phoneName)
{
    using namespace layout;
    const auto tr = [](const char* text) { return QCoreApplication::translate("AlreadyConnectedView", text); };
    ConnectionService& hub = view.hub();
    // Read once, so the description and the button below always agree; a later change of transport
    // needs a new page.
    const bool demo = hub.isDemoTransport();
    const QString description =
        demo ? tr("You are exploring %1, a scripted demo device.  Exit the demo to pair your own Android phone.").arg(phoneName)
             : tr("Nimbrel is paired with %1.  Forget this device to pair a different phone.").arg(phoneName);
    // The paired phone answered somewhere with a certificate other than its pin.
    const auto identityChanged = [&hub] {
        const auto& change = hub.state().phoneIdentityChange.get();
        const auto& device = hub.state().connectedDevice.get();
        return change && device && change->deviceId == device->id;
    };
    // The handlers hold the view by reference, so it must outlive the page. Both buttons are
    // wrapped in Item to give the conditional one type.
    return build(view.theme(),
        column({.horizontal = 20, .vertical = 40},
               spacer(),
               column({.spacing = 8},
                      symbol(QStringLiteral("checkmark.circle"), 26, ColourRole::muted).align(Qt::AlignHCenter),
                      text(tr("Already Connected"), style::paneTitle).align(Qt::AlignHCenter),
                      pairing_text::narrowed(pairing_text::detail(description, style::caption), 360),
                      pairing_text::narrowed(
                          pairing_text::detail(tr("It answered with a different identity.  If you reinstalled KDE "
                                                  "Connect, forget it and pair again."),
                                               style::caption)
                              .visible(identityChanged),
                          360),
                      gap(2),
                      demo ? Item(linkButton(tr("Exit Demo"),
                                             [&view] { view.relaunchWithTransport(TransportPreference::kde); })
                                      .align(Qt::AlignHCenter))
                           : Item(actionButton(tr("Forget This Device"), false, [&view] { view.askToForget(); })
                                      .modify([](ActionButton* forget) { forget->setDestructive(true); })
                                      .align(Qt::AlignHCenter))),
               spacer()));
}

} // namespace nimbrel
