/*
 * Builds the pane that comes before a search: a heading, an install panel with a code to scan,
 * cards for steps 2 and 3, and the actions. It is laid out in one pass and keeps no state; its
 * buttons act through the view, which restarts discovery, relaunches on the demo transport or
 * opens a link by the window's rule. One listing address feeds the code, the link and the link's
 * tooltip, so the three agree.
 */
#include "hub/ConnectionService.h"
#include "model/ProductAddresses.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/PanelFrame.h"
#include "ui/pairing/InstallQr.h"
#include "ui/pairing/PairingContents.h"
#include "ui/pairing/PairingText.h"
#include "ui/pairing/PairingView.h"
#include "ui/pairing/StepBadge.h"

#include <QCoreApplication>
#include <QUrl>

namespace nimbrel {

namespace {
using namespace layout;

// The builders here are free functions and have no tr of their own from QObject. The context
// string is part of the lookup, so changing it would lose the existing translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("WelcomePane", text);
}

// The badge is not made here but when the layout calls the function with its theme; the number is
// copied into the lambda for that later call.
View<StepBadge> badge(int number)
{
    return View<StepBadge>([number](Theme& theme) { return new StepBadge(theme, number); });
}

// The step titles and subtitles stand as written, not looked up.
Item stepCard(int number, const QString& symbolName, const QString& title, const QString& subtitle)
{
    // The spacer at the end takes the spare width, which keeps the badge and the text at the left
    // while the card expands along its row.
    return panel(row({.spacing = 8, .align = Qt::AlignVCenter},
                     badge(number),
                     column({.spacing = 1},
                            row({.spacing = 4, .align = Qt::AlignLeft | Qt::AlignVCenter},
                                symbol(symbolName, 10, ColourRole::accent),
                                text(title, {10, QFont::DemiBold})),
                            text(subtitle, {9, QFont::Normal}, ColourRole::secondary)
                                .modify([](TextLabel* line) { line->setMinimumScale(0.85); })),
                     spacer()),
                 QMargins(10, 10, 10, 10))
        .modify([](PanelFrame* card) { card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred); });
}
} // namespace

// The search button becomes the view's default from within modify, as it exists only once the
// layout has made it. The view keeps it in a QPointer, which clears itself when the button is
// deleted with this pane.
QWidget* makeWelcomePane(PairingView& view)
{
    const QString listing = product::installListingAddress();
    // The address is copied because the local string is gone by the time of a click; the view is
    // held by reference and has to outlive the pane.
    const auto openListing = [&view, listing] { view.openLink(QUrl(listing)); };
    // Read once, as the pane is built. On the demo transport the entry's place is taken by an
    // empty gap, and wrapping the button in Item gives both branches of the choice a common type.
    const bool showDemoEntry = !view.hub().isDemoTransport();
    // This variable hides the layout helper of the same name, even within its own initialiser, so
    // the calls below have to be written layout::column; a plain column would mean the pointer.
    QWidget* column = build(view.theme(),
        layout::column({.spacing = 14},
            layout::column({.spacing = 4},
                symbol(QStringLiteral("antenna.radiowaves.left.and.right"), 26, ColourRole::accent)
                    .align(Qt::AlignHCenter),
                pairing_text::title(tr("Connect your Android phone")),
                pairing_text::detail(tr("Notifications, texts, calls, and files on your computer."), {9, QFont::Normal})),
            panel(layout::column({.spacing = 9},
                      row({.spacing = 6, .align = Qt::AlignLeft | Qt::AlignVCenter},
                          badge(1),
                          text(tr("GET THE APP"), {9, QFont::DemiBold}, ColourRole::secondary)
                              .modify([](TextLabel* label) {
                                  // The label's own font is copied, changed and set back, so the
                                  // size and weight given above stay and only the letter spacing
                                  // differs.
                                  QFont font = label->font();
                                  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
                                  label->setFont(font);
                              })),
                      row({.spacing = 12, .align = Qt::AlignTop},
                          layout::column({.spacing = 4, .align = Qt::AlignTop},
                              View<InstallQr>([listing](Theme&) { return new InstallQr(listing, 78); })
                                  .align(Qt::AlignHCenter),
                              pairing_text::detail(tr("Scan to install"), {9, QFont::Normal})),
                          layout::column({.spacing = 5, .align = Qt::AlignTop},
                              pairing_text::leadingText(tr("Install KDE Connect on your phone"), {11, QFont::DemiBold},
                                                        ColourRole::primary),
                              pairing_text::leadingText(tr("It's free and open source.  Point your phone's camera at "
                                                           "the code, or open the listing."),
                                                        {9, QFont::Normal}, ColourRole::secondary),
                              row({.spacing = 3, .align = Qt::AlignLeft | Qt::AlignVCenter},
                                  linkButton(tr("Get KDE Connect"), openListing, {10, QFont::DemiBold}).tooltip(listing),
                                  symbol(QStringLiteral("arrow.up.right"), 10, ColourRole::accent))))),
                  QMargins(12, 12, 12, 12)),
            row({.spacing = 8},
                stepCard(2, QStringLiteral("wifi"), QStringLiteral("Same Wi-Fi"),
                         QStringLiteral("Phone + PC, one network")),
                stepCard(3, QStringLiteral("antenna.radiowaves.left.and.right"), QStringLiteral("Search & pair"),
                         QStringLiteral("Confirm the code on both"))),
            layout::column({.spacing = 8, .align = Qt::AlignHCenter},
                gap(2),
                actionButton(tr("Search for Devices"), true, [&view] { view.restartDiscovery(); })
                    .align(Qt::AlignHCenter)
                    .modify([&view](ActionButton* search) { view.setDefaultButton(search); }),
                showDemoEntry ? Item(textButton(tr("Explore a demo device"), ColourRole::accent,
                                                [&view] { view.relaunchWithTransport(TransportPreference::demo); })
                                         .align(Qt::AlignHCenter)
                                         .modify([](TextButton* demo) { demo->setFont(TextStyle {10, QFont::Medium}.font()); }))
                              : gap(0),
                linkButton(tr("Need help connecting?"), [&view] { view.openLink(product::supportMailUrl()); },
                           {9, QFont::Normal}, ColourRole::secondary)
                    .align(Qt::AlignHCenter))));
    // The panels' shadows lie outside their 340 points.
    return pairing_text::centred(column, 340 + PanelFrame::shadowMargins().left() + PanelFrame::shadowMargins().right(),
                                 QMargins(24, 22, 24, 22));
}

} // namespace nimbrel
