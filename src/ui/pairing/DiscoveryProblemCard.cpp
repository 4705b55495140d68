/*
 * Builds the card shown when the search for phones can't run. problemOf() turns the failure into a
 * title and an explanation, and Try Again restarts discovery through the view.
 */
#include "model/PairingGuidance.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"
#include "ui/pairing/PairingContents.h"
#include "ui/pairing/PairingText.h"
#include "ui/pairing/PairingView.h"

#include <QCoreApplication>

namespace nimbrel {

namespace {
// The two texts of one failure, both empty when problemOf() knows no case for it.
struct Problem {
    QString title;
    QString explanation;
};

// Shown as they stand, not looked up: each says what to do on this desktop.
Problem problemOf(DiscoveryFailure failure)
{
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // here when a failure is added.
    switch (failure) {
    case DiscoveryFailure::localNetworkDenied:
        // This explanation comes from the shared pairing guidance; the other two are written out
        // here.
        return {QStringLiteral("Local Network Access Is Off"), pairing_guidance::localNetworkBlocked()};
    case DiscoveryFailure::socketUnavailable:
        return {QStringLiteral("Couldn't Start Searching"),
                QStringLiteral("The discovery port couldn't be opened.  If another phone companion app is running on "
                               "this computer, quit it and try again.")};
    case DiscoveryFailure::networkUnavailable:
        return {QStringLiteral("No Network Connection"),
                QStringLiteral("Connect this computer to the same Wi-Fi network as your phone, then try again.")};
    }
    // Reached for a value outside the cases above: the card then has its symbol and button but no
    // words.
    return {};
}
} // namespace

QWidget* makeDiscoveryProblemCard(PairingView& view, DiscoveryFailure failure)
{
    using namespace layout;
    Theme& theme = view.theme();
    // Worked out once, as the card is built; another failure needs another card.
    const Problem problem = problemOf(failure);
    ActionButton* again = nullptr;
    QWidget* card = build(theme,
        column({.spacing = 16, .padding = 20},
               spacer(),
               symbol(QStringLiteral("wifi.exclamationmark"), 40)
                   .modify([&theme](SymbolView* mark) {
                       // The colour is set through bind, not just once, so that the symbol can
                       // follow a switch between light and dark.
                       bind(mark, [mark, &theme] { mark->setColour(status_colors::orange(theme.isDark())); });
                   })
                   .align(Qt::AlignHCenter),
               column({.spacing = 4},
                      pairing_text::title(problem.title, {15, QFont::DemiBold}),
                      pairing_text::narrowed(pairing_text::detail(problem.explanation, style::caption), 420)),
               actionButton(QCoreApplication::translate("DiscoveryProblemCard", "Try Again"), true,
                            [&view] { view.restartDiscovery(); })
                   .tooltip(QCoreApplication::translate("DiscoveryProblemCard", "Searches your Wi-Fi for your phone again"))
                   .align(Qt::AlignHCenter)
                   .into(again),
               spacer()));
    // Has to follow build(), which fills in the pointer through into(); before that it is null.
    view.setDefaultButton(again);
    return card;
}

} // namespace nimbrel
