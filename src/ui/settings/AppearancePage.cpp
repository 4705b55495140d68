/*
 * Builds the settings page for the accent colour, the sidebar icon tint and the background
 * gradient. Controls read their state through small lambdas over the appearance model or the
 * observed settings, and their handlers write back to the model or the settings store; the
 * swatches and switches don't set their own state on a click. The custom colour is the exception:
 * it lives in a shared observable that the swatches show and the colour dialog updates along with
 * the model. The model, settings, theme and system objects are captured by reference and must
 * outlive the page.
 */
#include "ui/settings/AppearancePage.h"

#include "base/Observation.h"
#include "base/ObservedSettings.h"
#include "base/Settings.h"
#include "ui/kit/AppColor.h"
#include "ui/kit/AppearanceAccentMode.h"
#include "ui/kit/AppearanceKeys.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/ConsolePalette.h"
#include "ui/kit/KitSlider.h"
#include "ui/kit/Layout.h"
#include "ui/kit/SystemAppearance.h"
#include "ui/kit/TextLabel.h"
#include "ui/kit/Theme.h"
#include "ui/settings/AccentSwatch.h"
#include "ui/settings/SettingsRows.h"
#include "ui/settings/SettingsText.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QPointer>

#include <cmath>

namespace nimbrel {

using namespace layout;
using namespace settings_rows;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("AppearancePage", text);
}

// Gives the accent mode as known raw text. Stored text that matches no mode reads as neutral, so
// the Default swatch is then the one marked, while the stored text itself is left as it was.
QString modeOf(const AppearanceModel& appearance)
{
    const auto mode = fromRawText<AppearanceAccentMode>(appearance.accentMode());
    return rawText(mode.value_or(AppearanceAccentMode::neutral));
}

// The page's own colour: what the stored hex gives, or mid grey, read once.
struct CustomColour {
    Observable<QColor> colour;
};

} // namespace

QString intensityPercentText(double intensity)
{
    // For example 0.254 becomes 25.4 and shows "25%", and 0.375 becomes 37.5 and shows "38%". The
    // value isn't clamped here, so 1.2 would show "120%".
    return QString::number(qint64(std::round(intensity * 100))) + u'%';
}

QWidget* makeAppearancePage(const SettingsContext& context)
{
    Theme& theme = context.theme;
    AppearanceModel& appearance = context.appearance;
    ObservedSettings& settings = context.settings;
    SystemAppearance& system = context.system;

    // Shared, because the swatches' bindings and the dialog's handler go on using the colour after
    // this function has returned.
    auto custom = std::make_shared<CustomColour>();
    // Taken from the plain store and not the observed settings, so a hex written later by someone
    // else does not reach this page's colour until the page is made again.
    const QString storedHex = settings.store().text(appearance_keys::customHex()).value_or(QString());
    custom->colour.set(storedHex.isEmpty() ? AppColor::grey(0.5).toQColor() : AppColor::fromHex(storedHex).toQColor());

    auto isCustom = [&appearance] { return modeOf(appearance) == rawText(AppearanceAccentMode::custom); };
    // Makes one swatch of the mode row. The inner lambda copies help, symbol, mode and fill, as
    // these arguments don't outlive the call. The click just asks the model for the mode; the
    // binding then compares the model's mode with the swatch's own, which moves the ring from the
    // old swatch to the new one with no swatch knowing the others.
    auto swatch = [&](const QString& help, const QString& symbol, AppearanceAccentMode mode,
                      std::function<QColor()> fill) {
        return widget<AccentSwatch>([=, &appearance](Theme& t) {
            auto* button = new AccentSwatch(t, help, symbol);
            button->setFill(fill);
            bind(button, [button, &appearance, mode] { button->setSelected(modeOf(appearance) == rawText(mode)); });
            button->onClick([&appearance, mode] { appearance.chooseMode(mode); });
            return button;
        });
    };
    // Takes a colour from the dialog. The comparison is made on hex text, the form that is stored,
    // so a difference too small to show up there counts as no change. When nothing is stored and
    // the mid grey on show is accepted, the store therefore stays empty.
    auto storeColour = [custom, &appearance](const QColor& picked) {
        const AppColor colour = AppColor::fromQColor(picked);
        if (colour.hexString() == AppColor::fromQColor(custom->colour.get()).hexString())
            return; // the colour already shown writes nothing
        // The shared colour is set before the model is told, so the swatches already have the new
        // colour when whatever follows the model reacts.
        custom->colour.set(colour.toQColor());
        appearance.chooseCustomHex(colour.hexString());
    };

    // The swatch row's flag is isCustom, the same test that builds the row below it, so it is true
    // just while another row follows. The Default swatch's fill asks the theme each time it is
    // read: grey 0.9 when dark, 0.2 when light.
    Item accent = section(
        tr("Accent Color"),
        tr("Default follows light mode or dark mode automatically.  System matches your desktop accent color.  Custom "
           "lets you pick any color."),
        {
            contentRow(isCustom,
                       row({.spacing = 14, .align = Qt::AlignVCenter},
                           swatch(tr("Default (light or dark mode automatically)"), {}, AppearanceAccentMode::neutral,
                                  [&theme] { return (theme.isDark() ? AppColor::grey(0.9) : AppColor::grey(0.2)).toQColor(); }),
                           swatch(tr("System (follow the desktop accent color)"), QStringLiteral("sparkles"),
                                  AppearanceAccentMode::system, [&system] { return system.accent().toQColor(); }),
                           swatch(tr("Custom - pick any color"), {}, AppearanceAccentMode::custom,
                                  [custom] { return custom->colour.get(); }),
                           spacer())),
            // Made only when asked for, as the first picture seldom shows it.
            builtWhile(isCustom, [custom, storeColour] {
                return settings_rows::row(tr("Custom color"), std::nullopt, fixed(false),
                                          widget<AccentSwatch>([custom, storeColour](Theme& t) {
                                              // This swatch opens the dialog and stands for no
                                              // mode, so nothing marks it as selected. It shows
                                              // the same shared colour as the Custom swatch above,
                                              // and the two change together.
                                              auto* button = new AccentSwatch(t, tr("Custom color"), {});
                                              button->setFill([custom] { return custom->colour.get(); });
                                              button->onClick([button, custom, storeColour] {
                                                  // The dialog starts from the colour on show and
                                                  // belongs to the window, not to the button. It
                                                  // deletes itself on closing, so a new one is made
                                                  // for each click.
                                                  auto* dialog = new QColorDialog(custom->colour.get(), button->window());
                                                  dialog->setAttribute(Qt::WA_DeleteOnClose);
                                                  dialog->setWindowTitle(tr("Custom color"));
                                                  dialog->setOption(QColorDialog::ShowAlphaChannel, false);
                                                  // open() returns at once and the choice arrives
                                                  // later by signal. The slot named here is joined to
                                                  // colorSelected, so accepting a colour puts the
                                                  // focus back on the swatch.
                                                  dialog->open(button, SLOT(setFocus()));
                                                  // The button is the context object, so the
                                                  // connection ends if the custom row is taken down
                                                  // while the dialog is open. Cancelling sends no
                                                  // colorSelected, and nothing is stored.
                                                  QObject::connect(dialog, &QColorDialog::colorSelected, button, storeColour);
                                              });
                                              return button;
                                          }));
            }),
        });

    // Unset counts as off. The state is read through the observed settings so the switch can
    // follow it, while the handler writes to the store underneath.
    auto iconsOn = [&settings] { return settings.flag(appearance_keys::useAccentForIcons()).value_or(false); };
    Item icons = section(tr("Sidebar Icons"), std::nullopt,
                         {settings_rows::row(tr("Use accent color for sidebar icons"),
                                             tr("Draw the Settings sidebar tiles in your accent color instead of their own colors."),
                                             fixed(false),
                                             toggle(tr("Use accent color for sidebar icons"), iconsOn, [&settings](bool on) {
                                                 settings.store().setFlag(appearance_keys::useAccentForIcons(), on);
                                             }))});

    // Both values are read from the appearance model, though the handlers below write to the
    // settings store. What the controls show is therefore the model's view of the settings and not
    // the raw keys.
    auto gradientOn = [&appearance] { return appearance.gradientEnabled(); };
    auto intensity = [&appearance] { return appearance.gradientIntensity(); };
    Item gradient = section(
        tr("Background Gradient"),
        tr("Adds a soft gradient wash derived from your accent color, behind the app and this window.  Off by default."),
        {
            settings_rows::row(tr("Show background gradient"), std::nullopt, gradientOn,
                               toggle(tr("Show background gradient"), gradientOn, [&settings](bool on) {
                                   // Switching the gradient off removes the intensity row but
                                   // leaves the intensity key alone, so the old strength is still
                                   // stored when it is switched on again.
                                   settings.store().setFlag(appearance_keys::gradientEnabled(), on);
                               })),
            builtWhile(gradientOn, [&settings, intensity] {
                return settings_rows::row(
                           tr("Intensity"), std::nullopt, fixed(false),
                           row({.spacing = 8, .align = Qt::AlignVCenter},
                               slider(tr("Gradient intensity"),
                                      {.range = {0, 1, 0},
                                       .value = intensity,
                                       .onCommit = [&settings](double value) {
                                           // Commit and draft write the same key, so whichever of
                                           // the two is called last decides the stored strength.
                                           settings.store().setNumber(appearance_keys::gradientIntensity(), value);
                                       },
                                       .onDraft = [&settings](double value) {
                                           settings.store().setNumber(appearance_keys::gradientIntensity(), value);
                                       },
                                       .valueText = intensityPercentText})
                                   .modify([](KitSlider* s) { s->setFixedWidth(150); }),
                               text(QString(), settings_text::note, ColourRole::secondary)
                                   .text([intensity] { return intensityPercentText(intensity()); })
                                   .modify([](TextLabel* label) {
                                       // A fixed-pitch font, a fixed width and right alignment
                                       // keep the number steady, so the slider beside it doesn't
                                       // shift as the text grows from "5%" to "100%".
                                       QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
                                       mono.setPixelSize(settings_text::note.points); // the kit's sizes are pixels
                                       label->setFont(mono);
                                       label->setFixedWidth(34);
                                       label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                                   })));
            }),
        });

    // The items are moved into the page in the order they are shown, and the widgets are made by
    // this one build() with the page's theme.
    QWidget* page = build(theme, settings_rows::page({std::move(accent), std::move(icons), std::move(gradient)}));
    page->setObjectName(QStringLiteral("appearancePage"));
    return page;
}

} // namespace nimbrel
