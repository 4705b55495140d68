/*
 * Turns the hub's device and link state into the words, colours and battery figure on the card,
 * and builds the card from them. `DeviceCardFacts::of` takes a snapshot of the hub, and the small
 * methods derive each text or colour from that snapshot alone. The constructor hands closures to
 * the layout builder, and each one takes a fresh snapshot whenever it runs, so the card stores no
 * facts that could go stale.
 */
#include "ui/main-window/DeviceCard.h"

#include "hub/ConnectionService.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/Layout.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"
#include "ui/main-window/WindowStyle.h"

#include <QCoreApplication>
#include <QPainter>

namespace nimbrel {

namespace {
// `DeviceCardFacts` is a plain struct without QObject's tr(), so its members find this function.
// Inside `DeviceCard` the inherited tr() is found first.
QString tr(const char* text)
{
    return QCoreApplication::translate("DeviceCard", text);
}
} // namespace

QString DeviceCardFacts::nameLine() const
{
    // Falls back only when there is no name at all; a name that is present but empty is returned
    // empty.
    return deviceName.value_or(QStringLiteral("Nimbrel"));
}

QString DeviceCardFacts::statusText() const
{
    // Asked before the link state, so that without a device the answer is the same whatever the
    // link says.
    if (!deviceConnected)
        return tr("No phone paired");
    switch (linkState) {
    case LinkState::connected: return tr("Connected");
    case LinkState::reconnecting: return tr("Reconnecting\u2026");
    // Falls through to the return after the switch. With no default label, a compiler that checks
    // switches can point out a LinkState added later.
    case LinkState::offline: break;
    }
    return tr("Offline");
}

std::optional<QColor> DeviceCardFacts::dotColour(bool dark) const
{
    // Without a device the link state is not consulted and the dot gets no colour of its own.
    return deviceConnected ? status_colors::linkDot(linkState, dark) : std::nullopt;
}

QString DeviceCardFacts::accessibleLabel() const
{
    // Returning here also keeps "No phone paired" out of the sentence below, where statusText()
    // can then only name a link state.
    if (!deviceConnected)
        return tr("No phone paired.  Pair a device.");
    // An unnamed phone is "Phone" here, not the program's name as in nameLine(). Connected at 80
    // percent, it reads "Phone, Connected, battery 80 percent.  Open pairing."
    QString label = deviceName.value_or(tr("Phone")) + QStringLiteral(", ") + statusText();
    if (batteryPercent)
        label += tr(", battery ") + QString::number(*batteryPercent) + tr(" percent");
    return label + tr(".  Open pairing.");
}

DeviceCardFacts DeviceCardFacts::of(const ConnectionService& hub)
{
    // Name and percentage are copied into the facts, so the result stays valid after the hub's
    // device changes or goes.
    const auto& device = hub.state().connectedDevice.get();
    DeviceCardFacts facts;
    facts.deviceConnected = device.has_value();
    facts.linkState = hub.linkState();
    if (device) {
        facts.deviceName = device->name;
        // Without a report the percentage stays none instead of becoming a number nobody reported;
        // showsBattery() relies on that to hide the battery.
        if (device->hasBatteryReport)
            facts.batteryPercent = device->batteryPercent;
    }
    return facts;
}

DeviceCard::DeviceCard(Theme& theme, ConnectionService& hub, QWidget* parent)
    : KitButton(theme, QString(), parent)
{
    using namespace layout; // the button's own text() hides the builder's: named in full below
    setToolTip(tr("Pair or manage device"));
    // Holds the hub by reference and is copied into the closures below, so the hub must outlive
    // the card. The same goes for the theme.
    const auto facts = [&hub] { return DeviceCardFacts::of(hub); };
    build(theme,
          row({.spacing = 9, .padding = 10, .bottom = 7},
              chip(QStringLiteral("iphone"), 33).align(Qt::AlignVCenter).follow([facts, &theme](Chip* chip) {
                  // With a device the chip gets no tint; without one it takes the secondary text's
                  // colour. The colour is wrapped in an optional because the two branches need a
                  // common type.
                  chip->setTint(facts().deviceConnected ? std::nullopt
                                                        : std::optional(ConsolePalette {theme.isDark()}.secondaryText()));
              }),
              column({.spacing = 1}, // 1.5 in the design; the font's leading gives the half
                     layout::text(QString()).font(TextStyle {13, QFont::DemiBold}.font()).text([facts] { return facts().nameLine(); }),
                     row({.spacing = 3},
                         // The Files pane's badge dot, for the same link.
                         symbol(QStringLiteral("circle.fill"), 6, ColourRole::secondary)
                             .align(Qt::AlignVCenter)
                             .follow([facts, &theme](SymbolView* dot) { dot->setColour(facts().dotColour(theme.isDark())); })
                             .into(dot_),
                         layout::text(QString(), style::caption, ColourRole::secondary)
                             .font(TextStyle {9.5, QFont::Normal}.font())
                             .align(Qt::AlignVCenter)
                             .text([facts] { return facts().statusText(); }),
                         shownWhile([facts] { return facts().showsBattery(); },
                                    row({}, // the symbol's box leaves the half point
                                        symbol(QString(), 10, ColourRole::accent)
                                            .modify([](SymbolView* battery) { battery->setBox({11, 10}); })
                                            .align(Qt::AlignVCenter)
                                            .follow([facts](SymbolView* battery) {
                                                // The row is shown only with a battery figure, but
                                                // this closure takes its own snapshot and must not
                                                // dereference an empty one. Without a figure the
                                                // last symbol stays.
                                                if (const auto percent = facts().batteryPercent)
                                                    battery->setSymbol(batterySymbolName(*percent));
                                            }),
                                        layout::text(QString(), style::caption, ColourRole::accent)
                                            .font(TextStyle {8.5, QFont::DemiBold}.font())
                                            .text([facts] {
                                                // Read once into a local, so that the check and the
                                                // number come from the same snapshot: 80 gives
                                                // "80%", none gives an empty text.
                                                const auto percent = facts().batteryPercent;
                                                return percent ? QString::number(*percent) + u'%' : QString();
                                            })))
                             .align(Qt::AlignVCenter),
                         spacer()))
                  .stretch(1)),
          this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The button was made with an empty text, so its accessible name has to be set separately,
    // from the same facts as the labels.
    bind(this, [this, facts] { setAccessibleName(facts().accessibleLabel()); });
}

void DeviceCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // KitButton's own paintEvent is not called, so this is all that is painted here. The ring's
    // rectangle lies 4 inside each edge: a card of 200 by 50 gives 192 by 42.
    paintFocusRing(painter, QRectF(rect()).adjusted(4, 4, -4, -4), 7);
}

} // namespace nimbrel
