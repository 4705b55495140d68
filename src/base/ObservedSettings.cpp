/*
 * Keeps one observation source for each key that has been read, and has the store's change signal
 * wake the bindings recorded there.
 */
#include "base/ObservedSettings.h"

namespace nimbrel {

ObservedSettings::ObservedSettings(Settings& settings, QObject* parent)
    : QObject(parent)
    , settings_(settings)
{
    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        // A key that was never read has no entry, so the lookup gives null and the change is
        // passed over.
        if (const auto source = sources_.value(key))
            source->changed();
    });
}

void ObservedSettings::noteRead(const QString& key) const
{
    auto& source = sources_[key];
    if (!source)
        source = std::make_shared<ObservationSource>();
    source->read();
}

std::optional<QString> ObservedSettings::text(const QString& key) const
{
    // Recorded even when the key is absent, so its first write reruns the binding.
    noteRead(key);
    return settings_.text(key);
}

std::optional<bool> ObservedSettings::flag(const QString& key) const
{
    noteRead(key);
    return settings_.flag(key);
}

std::optional<double> ObservedSettings::number(const QString& key) const
{
    noteRead(key);
    return settings_.number(key);
}

} // namespace nimbrel
