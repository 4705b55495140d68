/*
 * Feeds a battery monitor a series of readings and checks which of them yield a banner. The
 * fixture's run() hands each reading, with the shared settings, to evaluate(), which returns a
 * banner or nothing. The monitor keeps its armed state between calls, so a later run() in a test
 * goes on from where the earlier one stopped and their order matters. The defaults of the banner
 * categories and the equality of a device status are checked here as well.
 */
#include "model/BatteryAlertMonitor.h"

#include "base/Settings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace nimbrel;

namespace {

class BatteryAlert : public ::testing::Test {
protected:
    // The percentages at which a banner was posted.
    QList<qint64> run(std::initializer_list<std::pair<qint64, bool>> levels)
    {
        QList<qint64> banners;
        for (auto [percent, charging] : levels) {
            const DeviceStatus status {.id = QStringLiteral("p"), .name = QStringLiteral("Pixel"),
                                       .batteryPercent = percent, .isCharging = charging};
            if (monitor.evaluate(status, settings))
                banners.append(percent);
        }
        return banners;
    }

    // Members are built in this order, and settings takes its path from folder, so folder has to
    // come first.
    nimbrel::testing::TempFolder folder;
    Settings settings {folder.file(QStringLiteral("n.conf"))};
    BatteryAlertMonitor monitor;
};

} // namespace

TEST_F(BatteryAlert, FiresOnceOnTheWayDownAndRearmsAtTwentyFive)
{
    // 16 is still too high; 15 fires and disarms the monitor, so 14 and 10 stay silent.
    EXPECT_EQ(run({{30, false}, {16, false}, {15, false}, {14, false}, {10, false}}), QList<qint64>({15}));
    // Still disarmed from the run above: 24 is one short of rearming, so this time 15 gives
    // nothing.
    EXPECT_EQ(run({{24, false}, {20, false}, {15, false}}), QList<qint64>());
    EXPECT_EQ(run({{25, false}, {15, false}}), QList<qint64>({15}));
}

TEST_F(BatteryAlert, ChargingRearmsWithoutABanner)
{
    EXPECT_EQ(run({{5, false}}), QList<qint64>({5})); // starts armed
    // The reading on the charger rearms silently, so the same 10 percent off the charger fires
    // again.
    EXPECT_EQ(run({{10, true}, {10, false}}), QList<qint64>({10}));
}

TEST_F(BatteryAlert, UnknownLevelsAndTheSettingLeaveTheMonitorAlone)
{
    monitor.armed = false;
    // Zero and negative levels count as unknown, so even the charging flag must not rearm the
    // monitor.
    EXPECT_EQ(run({{0, true}, {-3, true}}), QList<qint64>());
    EXPECT_FALSE(monitor.armed);

    monitor.armed = true;
    settings.setFlag(BatteryAlertMonitor::alertsEnabledKey, false);
    // With alerts off, a low reading must not use up the armed state, or the banner expected below
    // would be lost.
    EXPECT_EQ(run({{5, false}}), QList<qint64>());
    EXPECT_TRUE(monitor.armed);
    settings.setFlag(BatteryAlertMonitor::alertsEnabledKey, true);
    EXPECT_EQ(run({{5, false}}), QList<qint64>({5}));
}

TEST_F(BatteryAlert, BannerTellsThePercentage)
{
    const auto banner = monitor.evaluate({.name = QStringLiteral("Pixel 8"), .batteryPercent = 12}, settings);
    ASSERT_TRUE(banner);
    EXPECT_EQ(*banner, (BannerRequest {QStringLiteral("nimbrel.battery.low"), QStringLiteral("Pixel 8"),
                                       QStringLiteral("Battery low"),
                                       QStringLiteral("12% remaining - plug in your phone."), false,
                                       BannerRequest::Category::standard, false}));
}

TEST_F(BatteryAlert, BannerCategoriesHaveTheirOwnDefaults)
{
    using Category = BannerRequest::Category;
    // Nothing is stored yet, so these two are the defaults; flipping both flags then shows that
    // each category reads its own key.
    EXPECT_TRUE(BannerRequest::isCategoryEnabled(Category::standard, settings));
    EXPECT_FALSE(BannerRequest::isCategoryEnabled(Category::message, settings));
    settings.setFlag(BannerRequest::standardBannersKey, false);
    settings.setFlag(BannerRequest::messageBannersKey, true);
    EXPECT_FALSE(BannerRequest::isCategoryEnabled(Category::standard, settings));
    EXPECT_TRUE(BannerRequest::isCategoryEnabled(Category::message, settings));
}

TEST(DeviceStatus, HoldingNaNIsUnequalEvenToItself)
{
    // NaN is unequal to itself by floating-point rules, and the comparison of statuses passes that
    // on.
    const DeviceStatus status {.id = QStringLiteral("p"), .storageUsedGB = std::nan("")};
    EXPECT_FALSE(status == status);
    EXPECT_EQ(DeviceStatus {.id = QStringLiteral("p")}, DeviceStatus {.id = QStringLiteral("p")});
}
