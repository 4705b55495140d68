/*
 * Builds the card that stands while a pairing request is out: a ring around a phone symbol, the
 * device's name, advice to wait, the verification key once there is one, and Cancel. The name is
 * written in when the card is built, while the key is read from the hub's pairing state through
 * functions handed to the labels. The card keeps no state of its own, and Cancel goes straight to
 * the hub.
 */
#include "hub/ConnectionService.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/KitSpinner.h"
#include "ui/kit/SymbolView.h"
#include "ui/pairing/PairingCard.h"
#include "ui/pairing/PairingContents.h"
#include "ui/pairing/PairingText.h"
#include "ui/pairing/PairingView.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGridLayout>

namespace nimbrel {

namespace {
// The ring turning around a phone while the phone is asked.
QWidget* pairingRing(Theme& theme)
{
    auto* ring = new QWidget;
    auto* stack = new QGridLayout(ring);
    stack->setContentsMargins(0, 0, 0, 0);
    // The spinner and the symbol share cell 0,0, so they overlap, and the symbol, added second,
    // lies on top.
    stack->addWidget(new KitSpinner(theme, QCoreApplication::translate("ProgressCard", "Pairing"), 62, 5), 0, 0,
                     Qt::AlignCenter);
    stack->addWidget(new SymbolView(theme, QStringLiteral("iphone"), 26, ColourRole::accent), 0, 0, Qt::AlignCenter);
    // The same 62 as the spinner is given; with no margins around the grid, the two have to change
    // together.
    ring->setFixedSize(62, 62);
    return ring;
}

// The key that the phone shows beside its question, as the phone writes it.
QFont keyFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(18);
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    return font;
}

QString shownKey(ConnectionService& hub)
{
    // Any other pairing state gives a null pointer and so an empty string, the same answer as a
    // pairing whose key is still empty. Callers need only test for empty.
    const auto* pairing = std::get_if<pairing_state::Pairing>(&hub.pairing().state());
    return pairing ? pairing->verificationKey : QString();
}
} // namespace

QWidget* makeProgressCard(PairingView& view, const DiscoveredDevice& device)
{
    using namespace layout;
    const auto tr = [](const char* text) { return QCoreApplication::translate("ProgressCard", text); };
    ConnectionService& hub = view.hub();
    // hub is itself a reference, so the capture refers to the service and stays valid after this
    // function returns, as long as the service lives.
    const auto hasKey = [&hub] { return !shownKey(hub).isEmpty(); };
    return makePairingCard(view.theme(), 320,
        column({.spacing = PairingCard::spacing},
               Item(pairingRing(view.theme()), Qt::AlignHCenter),
               pairing_text::title(tr("Pairing with %1…").arg(device.name)),
               pairing_text::narrowed(pairing_text::detail(tr("This can take a few seconds while Nimbrel keeps trying, so there's no need to "
                                       "retry here.  Tap Accept when the request appears on %1.")
                                        .arg(device.name)), 280),
               column({.spacing = 4},
                      text(QString(), style::body)
                          .text([&hub] { return shownKey(hub); })
                          .modify([](TextLabel* key) {
                              key->setFont(keyFont());
                              key->setAlignment(Qt::AlignCenter);
                              key->setAccessibleDescription(QCoreApplication::translate("ProgressCard", "Verification key"));
                          })
                          .visible(hasKey),
                      pairing_text::detail(tr("Accept only if your phone shows the same key.")).visible(hasKey)),
               actionButton(tr("Cancel"), false, [&hub] { hub.cancelPairing(); }).align(Qt::AlignHCenter)));
}

} // namespace nimbrel
