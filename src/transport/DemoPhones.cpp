/*
 * Holds a fixed list of two demo phones and chooses the status of a newly paired device by
 * comparing its id with the first entry's.
 */
#include "transport/DemoPhones.h"

namespace nimbrel {

const QList<DiscoveredDevice>& demoPhones()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const QList<DiscoveredDevice> phones {
        {QStringLiteral("demo_pixel_8_0000000000000000000"), QStringLiteral("Pixel 8"), QStringLiteral("Google")},
        {QStringLiteral("demo_galaxy_s24_0000000000000000"), QStringLiteral("Galaxy S24"), QStringLiteral("Samsung")},
    };
    return phones;
}

DeviceStatus demoPairingStatus(const DiscoveredDevice& device)
{
    const DiscoveredDevice& pixel = demoPhones().first();
    // Only the id decides: a device with this id but another name still gets the name from the
    // list.
    if (device.id == pixel.id) {
        return DeviceStatus {
            .id = pixel.id,
            .name = pixel.name,
            .batteryPercent = 82,
            .isCharging = false,
            .signalBars = 3,
            .carrier = QStringLiteral("5G"),
            .storageUsedGB = 96,
            .storageTotalGB = 128,
            .hasBatteryReport = true,
            .hasConnectivityReport = true,
        };
    }
    // Keeps the id and name it was given, so a device that is not in the list still gets a status
    // under its own id, with a battery of 64 percent.
    return DeviceStatus {
        .id = device.id,
        .name = device.name,
        .batteryPercent = 64,
        .isCharging = true,
        .signalBars = 4,
        .carrier = QStringLiteral("Northwind Mobile"),
        .storageUsedGB = 187,
        .storageTotalGB = 256,
        .hasBatteryReport = true,
        .hasConnectivityReport = true,
    };
}

} // namespace nimbrel
