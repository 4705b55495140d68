/*
 * Builds a help block whose steps and guide link depend on one value, vendor_. The constructor
 * guesses it from the phone's name, and the picker overwrites it when the user chooses. The step
 * list is made from that value, and openGuide() reads it at the moment of the click, so the link
 * leads to the maker shown.
 */
#include "ui/common/BatteryOptimizationHelpView.h"

#include "model/ProductAddresses.h"
#include "ui/kit/Layout.h"


namespace nimbrel {

namespace {
constexpr TextStyle callout {12, QFont::Normal};

// The raw text serves as the choice's key and the display name as its label. The picker's callback
// turns the key back into a vendor, so the two conversions must agree.
std::vector<KitPicker::Choice> vendorChoices()
{
    std::vector<KitPicker::Choice> choices;
    for (PhoneVendor vendor : allPhoneVendors)
        choices.push_back({rawText(vendor), displayName(vendor), QString()});
    return choices;
}

// Step numbers in a column of one width, so that the texts line up.
layout::Item stepLine(int number, const QString& step)
{
    using namespace layout;
    // The number's label is at least as wide as "0." in its own font, which lines up steps 1 to 9.
    // A two-digit number would be wider and push its text to the right.
    return row({.spacing = 8, .align = Qt::AlignTop},
               text(QString::number(number) + u'.', callout, ColourRole::secondary).modify([](TextLabel* label) {
                   label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0.")));
               }).align(Qt::AlignTop),
               text(step, callout).lines(100).stretch(1));
}
} // namespace

// The device name is matched as if it were a manufacturer's name; a name that gives no match ends
// at the same fallback as no name.
PhoneVendor BatteryOptimizationHelpView::initialVendor(const std::optional<QString>& deviceName)
{
    if (!deviceName)
        return PhoneVendor::other;
    return phoneVendorFromManufacturer(*deviceName).value_or(PhoneVendor::other);
}

QString BatteryOptimizationHelpView::explanation()
{
    return tr("Android can pause the KDE Connect app in the background to save power, which drops the connection "
              "when your phone's screen is off.  Exempt it from battery optimization so Nimbrel stays connected.");
}

QString BatteryOptimizationHelpView::linkTitle()
{
    return tr("Full guide at %1").arg(product::batteryGuideSiteName());
}

BatteryOptimizationHelpView::BatteryOptimizationHelpView(Theme& theme, const std::optional<QString>& deviceName,
                                                         std::function<bool(const QUrl&)> openLink, QWidget* parent)
    : QWidget(parent)
    , vendor_(initialVendor(deviceName))
    , openLink_(std::move(openLink))
{
    using namespace layout;
    build(theme,
          column({.spacing = 10},
                 text(explanation(), style::caption, ColourRole::secondary).lines(100),
                 row({.spacing = 8},
                     text(tr("Your phone"), callout).align(Qt::AlignVCenter),
                     layout::picker(tr("Your phone"), vendorChoices(), [this] { return rawText(vendor_.get()); },
                            [this](const QString& key) {
                                // A key that names no vendor changes nothing, so the steps on show
                                // stay.
                                if (const auto chosen = fromRawText<PhoneVendor>(key))
                                    vendor_.set(*chosen);
                            })
                         .into(picker_),
                     spacer()),
                 remade<PhoneVendor>([this] { return vendor_.get(); },
                                     [](const PhoneVendor& vendor) {
                                         std::vector<Item> lines;
                                         const QStringList steps = batteryOptimisationSteps(vendor);
                                         // The index starts at 0 and the numbering at 1: the first
                                         // step is shown as "1.".
                                         for (int i = 0; i < steps.size(); ++i)
                                             lines.push_back(stepLine(i + 1, steps[i]));
                                         return Item(holder(stack(Qt::Vertical, {.spacing = 6}, std::move(lines))));
                                     }),
                 row({.spacing = 3},
                     linkButton(linkTitle(), [this] { openGuide(); }, callout).into(link_),
                     symbol(QStringLiteral("arrow.up.right.square"), 11, ColourRole::accent).align(Qt::AlignVCenter),
                     spacer())),
          this);
}

// Without a link handler a click does nothing.
void BatteryOptimizationHelpView::openGuide()
{
    if (openLink_)
        openLink_(guideUrl(vendor_.peek()));
}

} // namespace nimbrel
