/*
 * Builds the card shown after a successful pairing, with the login offer, the Continue button and
 * the battery advice. It first settles whether to make the offer, as the layout depends on that,
 * and registers Continue as the default button once the layout has created it.
 */
#include "base/ObservedSettings.h"
#include "hub/ConnectionService.h"
#include "model/PhoneVendor.h"
#include "ui/common/ShellRequests.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"
#include "ui/pairing/LoginOfferRow.h"
#include "ui/pairing/PairingCard.h"
#include "ui/pairing/PairingContents.h"
#include "ui/pairing/PairingText.h"
#include "ui/pairing/PairingView.h"

#include <QCoreApplication>

namespace nimbrel {

namespace {
const QString offeredKey = QStringLiteral("openAtLoginOfferedAfterPairing");

// Offered once per user, only while the program is no login item yet, and
// never for the demo phone; decided the first time the card shows.
void decideLoginOffer(PairingView& view)
{
    PairingViewState& state = view.viewState();
    // An answer already there stands. Without this, a card built again would find the stored flag
    // and drop an offer still open; a preview status set by the view also stops here, and no flag
    // is written for it.
    if (state.loginOffer)
        return;
    if (view.hub().isDemoTransport()) {
        state.loginOffer = false;
        return;
    }
    // Read ahead of the test below, and also the value the row's switch starts from.
    state.loginStatus.set(view.shell().loginItem().status());
    Settings& settings = view.settings().store();
    // A flag never stored counts as not offered. Any status other than notRegistered rules the
    // offer out, not just enabled.
    if (settings.flag(offeredKey).value_or(false) || state.loginStatus.peek() != LoginItemStatus::notRegistered) {
        state.loginOffer = false;
        return;
    }
    state.loginOffer = true;
    // Stored when the card is built, whether or not the user touches the switch, so later pairings
    // do not ask again.
    settings.setFlag(offeredKey, true);
}
} // namespace

QWidget* makePairedCard(PairingView& view, const DeviceStatus& status)
{
    using namespace layout;
    const auto tr = [](const char* text) { return QCoreApplication::translate("PairedCard", text); };
    // Has to come before the layout, which dereferences loginOffer; every path through the call
    // leaves it set.
    decideLoginOffer(view);
    Theme& theme = view.theme();
    ActionButton* done = nullptr;
    // A copy, because the battery button's action runs long after this call and cannot rely on
    // `status`.
    const QString name = status.name;
    QWidget* card = makePairingCard(theme, 360,
        column({.spacing = PairingCard::spacing},
               statusMark(QStringLiteral("checkmark.circle.fill"), 40, status_colors::green).align(Qt::AlignHCenter),
               column({.spacing = 4},
                      pairing_text::title(tr("Paired with %1").arg(name)),
                      pairing_text::detail(tr("Its status stays in view while you're connected."))),
               *view.viewState().loginOffer
                   ? Item(View<LoginOfferRow>([&view](Theme& theme) {
                         return new LoginOfferRow(theme, view.shell().loginItem(), view.viewState().loginStatus);
                     }))
                   : gap(0),
               actionButton(tr("Continue"), true, [&view] { view.finish(); }).align(Qt::AlignHCenter).into(done),
               column({.spacing = 6},
                      gap(0),
                      row({.spacing = 4, .align = Qt::AlignHCenter},
                          symbol(QStringLiteral("battery.100.bolt"), 10),
                          text(tr("Keep it connected"), {10, QFont::DemiBold})),
                      pairing_text::detail(tr("Android may pause KDE Connect in the background, dropping the link when "
                                              "your phone sleeps.  Exempt it from battery optimization to stay connected "
                                              "- the steps are in Settings › General."),
                                           {9, QFont::Normal}),
                      actionButton(tr("Set Up Battery Optimization"), false, [&view, name] {
                          view.openLink(guideUrl(phoneVendorFromManufacturer(name).value_or(PhoneVendor::other)));
                      }).align(Qt::AlignHCenter))));
    // The pointer is null until makePairingCard() has built the rows. The view clears its default
    // before making content and reads it afterwards, so it must be set before returning.
    view.setDefaultButton(done);
    return card;
}

} // namespace nimbrel
