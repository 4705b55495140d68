#pragma once

#include <QString>

namespace nimbrel {

// The paired phone's status line. A status made when a pairing is accepted
// carries only `id` and `name`.
struct DeviceStatus {
    QString id;
    QString name;
    qint64 batteryPercent = 0;  // 0 until a battery report arrives
    bool isCharging = false;
    qint64 signalBars = 0;      // 0 to 4
    QString carrier;            // the network type reported with the signal
    double storageUsedGB = 0;   // the phone sends no storage report: stays 0
    double storageTotalGB = 0;
    bool hasBatteryReport = false;
    bool hasConnectivityReport = false;

    // Floats compare numerically, so a status holding NaN equals nothing, not even itself.
    friend bool operator==(const DeviceStatus&, const DeviceStatus&) = default;
};

} // namespace nimbrel
