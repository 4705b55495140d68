#pragma once

#include <QString>
#include <optional>

namespace nimbrel {

class Settings;

// This computer as the phone knows it: a stable device id and a clean name.
struct LocalIdentity {
    QString deviceId;
    QString deviceName;

    friend bool operator==(const LocalIdentity&, const LocalIdentity&) = default;

    // Reads "kdeconnect.deviceId", or makes and stores a new id when none is
    // stored or the stored one is one that phones refuse.
    static LocalIdentity loadOrCreate(Settings& settings, const std::optional<QString>& computerName);

    // One line, without the device-name punctuation, trimmed, at most 32
    // characters; nothing when nothing is left.
    static std::optional<QString> sanitizedDeviceName(const std::optional<QString>& name);
};

} // namespace nimbrel
