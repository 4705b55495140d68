/*
 * Keeps the accent mode and custom colour as observables fed from the settings store, and builds
 * from them the state that gives the accent colours. A choice is set in memory first and then
 * written to the store, whose watches feed the same observables. The gradient's settings are not
 * kept here but read on each call.
 */
#include "ui/kit/AppearanceModel.h"

#include "base/ObservedSettings.h"
#include "ui/kit/AppearanceKeys.h"
#include "ui/kit/SystemAppearance.h"

namespace nimbrel {

AppearanceModel::AppearanceModel(ObservedSettings& settings, SystemAppearance& system, QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , system_(system)
{
    Settings& store = settings_.store();
    const auto follow = [this, &store] {
        accentMode_.set(store.text(appearance_keys::accentMode()).value_or(QStringLiteral("neutral")));
        customHex_.set(store.text(appearance_keys::customHex()).value_or(QString()));
    };
    // The first fill is done by hand, then either key's watch reads both texts again.
    follow();
    store.watch(appearance_keys::accentMode(), this, follow);
    store.watch(appearance_keys::customHex(), this, follow);
}

void AppearanceModel::chooseCustomHex(const QString& hex)
{
    // Colour before mode, in memory and in the store, so that whoever reacts to the custom mode
    // finds the new colour already there.
    setCustomHex(hex);
    setAccentMode(rawText(AppearanceAccentMode::custom));
    settings_.store().setText(appearance_keys::customHex(), hex);
    settings_.store().setText(appearance_keys::accentMode(), rawText(AppearanceAccentMode::custom));
}

void AppearanceModel::chooseMode(AppearanceAccentMode mode)
{
    setAccentMode(rawText(mode));
    settings_.store().setText(appearance_keys::accentMode(), rawText(mode));
}

bool AppearanceModel::systemIsDark() const
{
    return system_.isDark();
}

bool AppearanceModel::gradientEnabled() const
{
    return settings_.flag(appearance_keys::gradientEnabled()).value_or(false);
}

double AppearanceModel::gradientIntensity() const
{
    return settings_.number(appearance_keys::gradientIntensity()).value_or(appearance_keys::defaultGradientIntensity);
}

AppearanceState AppearanceModel::accentState(bool isDark) const
{
    AppearanceState state;
    state.mode = AppearanceState::modeOf(accentMode_.get());
    state.customHex = customHex_.get();
    state.isDark = isDark;
    // Read in this mode only, so that a binding under a neutral or custom accent does not come to
    // depend on the desktop's accent.
    if (state.mode == AppearanceAccentMode::system)
        state.systemAccent = system_.accent();
    return state;
}

AppearanceState AppearanceModel::state(bool isDark) const
{
    AppearanceState state = accentState(isDark);
    state.gradientEnabled = gradientEnabled();
    state.gradientIntensity = gradientIntensity();
    return state;
}

} // namespace nimbrel
