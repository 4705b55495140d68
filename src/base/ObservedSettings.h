#pragma once

#include "base/Observation.h"
#include "base/Settings.h"

#include <QHash>
#include <QObject>

#include <memory>

namespace nimbrel {

// Reads of the settings store that a binding follows: a binding that read a
// key runs again when the store's change signal names that key, whoever wrote it.
class ObservedSettings : public QObject {
    Q_OBJECT
public:
    explicit ObservedSettings(Settings& settings, QObject* parent = nullptr);

    Settings& store() const { return settings_; }

    std::optional<QString> text(const QString& key) const;
    std::optional<bool> flag(const QString& key) const;
    std::optional<double> number(const QString& key) const;

private:
    void noteRead(const QString& key) const;

    Settings& settings_;
    mutable QHash<QString, std::shared_ptr<ObservationSource>> sources_;
};

} // namespace nimbrel
