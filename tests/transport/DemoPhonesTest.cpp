#include "transport/DemoPhones.h"

#include "model/DeviceId.h"

#include <gtest/gtest.h>

#include <utility>

using namespace nimbrel;
using namespace Qt::StringLiterals;

// The demo phones must pass what a real phone's id passes: stored pairings,
// per-device files and restores all check it.
TEST(DemoPhones, HaveValidDeviceIds)
{
    ASSERT_EQ(demoPhones().size(), 2);
    for (const DiscoveredDevice& phone : demoPhones()) {
        EXPECT_TRUE(isValidDeviceId(phone.id)) << phone.id.toStdString();
        EXPECT_TRUE(isValidDeviceId(demoPairingStatus(phone).id)) << phone.id.toStdString();
    }
    EXPECT_NE(demoPhones()[0].id, demoPhones()[1].id);
}

TEST(DemoPhones, ReportTheirOwnStatusWhenPaired)
{
    const DiscoveredDevice pixel = demoPhones()[0];
    const DiscoveredDevice galaxy = demoPhones()[1];
    EXPECT_EQ(pixel, (DiscoveredDevice {pixel.id, u"Pixel 8"_s, u"Google"_s}));
    EXPECT_EQ(galaxy, (DiscoveredDevice {galaxy.id, u"Galaxy S24"_s, u"Samsung"_s}));

    // Any phone other than the first reports as the second does, under its own id and name.
    const DiscoveredDevice other {u"0123456789abcdef0123456789abcdef"_s, u"Someone's phone"_s, u"Phone"_s};
    struct Case {
        DiscoveredDevice device;
        DeviceStatus status; // the carrier aside
    };
    const Case cases[] = {
        {{pixel.id, u"Renamed"_s, u"Phone"_s}, {pixel.id, u"Pixel 8"_s, 82, false, 3, {}, 96, 128, true, true}},
        {galaxy, {galaxy.id, u"Galaxy S24"_s, 64, true, 4, {}, 187, 256, true, true}},
        {other, {other.id, other.name, 64, true, 4, {}, 187, 256, true, true}},
    };
    for (const Case& c : cases) {
        DeviceStatus status = demoPairingStatus(c.device);
        EXPECT_FALSE(std::exchange(status.carrier, QString()).isEmpty());
        EXPECT_EQ(status, c.status) << c.device.name.toStdString();
    }
}
