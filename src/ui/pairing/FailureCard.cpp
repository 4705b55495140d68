/*
 * Builds the card shown after a pairing attempt fails: a warning mark, the reason, and a Try Again
 * button that goes back to discovery through the view instead of repeating the request to the same
 * phone.
 */
#include "ui/kit/ActionButton.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"
#include "ui/pairing/PairingCard.h"
#include "ui/pairing/PairingContents.h"
#include "ui/pairing/PairingText.h"
#include "ui/pairing/PairingView.h"

#include <QCoreApplication>

namespace nimbrel {

QWidget* makeFailureCard(PairingView& view, PairingFailure failure)
{
    using namespace layout;
    const auto tr = [](const char* text) { return QCoreApplication::translate("FailureCard", text); };
    Theme& theme = view.theme();
    // Anything but a timeout reads as declined, so a new kind of failure would need its own text
    // here.
    const QString reason = failure == PairingFailure::timedOut
        ? tr("The phone didn't respond.  Make sure it's nearby and try again.")
        : tr("The phone declined the pairing request.");
    ActionButton* again = nullptr;
    QWidget* card = makePairingCard(theme, 320,
        column({.spacing = PairingCard::spacing},
               statusMark(QStringLiteral("exclamationmark.triangle.fill"), 34, status_colors::orange)
                   .align(Qt::AlignHCenter),
               column({.spacing = 4},
                      pairing_text::title(tr("Pairing Failed")),
                      pairing_text::narrowed(pairing_text::detail(reason), 280)),
               actionButton(tr("Try Again"), true, [&view] { view.restartDiscovery(); })
                   .align(Qt::AlignHCenter)
                   .into(again)));
    // Waits until the card is built, because into() sets the pointer during the build. The button
    // then becomes the view's default.
    view.setDefaultButton(again);
    return card;
}

} // namespace nimbrel
