#include "model/PairingGuidance.h"
#include "model/PairingModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace nimbrel;
namespace ps = nimbrel::pairing_state;

namespace {

DiscoveredDevice device(int n, const char* name = "Phone")
{
    return DiscoveredDevice {QStringLiteral("dev%1").arg(n), QString::fromUtf8(name), QStringLiteral("Phone")};
}

QList<DiscoveredDevice> listed(const PairingModel& model)
{
    const auto* searching = std::get_if<ps::Searching>(&model.state());
    return searching ? searching->devices : QList<DiscoveredDevice>();
}

} // namespace

TEST(PairingModel, StartsIdleAndSignalsOnlyRealChanges)
{
    PairingModel model;
    EXPECT_EQ(model.state(), PairingState(ps::Idle {}));
    QSignalSpy changes(&model, &PairingModel::stateChanged);

    model.setState(ps::Searching {{device(1)}});
    model.setState(ps::Searching {{device(1)}});
    EXPECT_EQ(changes.count(), 1);
    model.setState(ps::Confirming {device(1)});
    EXPECT_EQ(changes.count(), 2);
    model.setState(ps::Pairing {device(1)});
    model.setState(ps::Paired {DeviceStatus {.id = QStringLiteral("dev1"), .name = QStringLiteral("Phone")}});
    model.setState(ps::Paired {DeviceStatus {.id = QStringLiteral("dev1"), .name = QStringLiteral("Phone")}});
    EXPECT_EQ(changes.count(), 4);
}

TEST(PairingModel, ListsEachFoundPhoneOnceWhileSearching)
{
    PairingModel model;
    model.noteDiscovered(device(1));
    EXPECT_EQ(model.state(), PairingState(ps::Idle {}));

    model.setState(ps::Searching {});
    QSignalSpy changes(&model, &PairingModel::stateChanged);
    model.noteDiscovered(device(1, "First name"));
    model.noteDiscovered(device(1, "Renamed"));
    model.noteDiscovered(device(2));
    EXPECT_EQ(listed(model), QList<DiscoveredDevice>({device(1, "First name"), device(2)}));
    EXPECT_EQ(changes.count(), 2);

    for (const PairingState& state : {PairingState(ps::Confirming {device(1)}), PairingState(ps::Pairing {device(1)})}) {
        model.setState(state);
        model.noteDiscovered(device(3));
        EXPECT_EQ(model.state(), state);
    }
}

TEST(PairingModel, ListsAtMostThirtyTwoPhones)
{
    PairingModel model;
    model.setState(ps::Searching {});
    for (int n = 0; n < 40; ++n)
        model.noteDiscovered(device(n));
    const QList<DiscoveredDevice> devices = listed(model);
    ASSERT_EQ(devices.size(), PairingModel::maximumListed);
    EXPECT_EQ(devices.first(), device(0));
    EXPECT_EQ(devices.last(), device(31));
}

TEST(PairingModel, AsksTheInjectedTestForThePermissionPrompt)
{
    bool showing = false;
    PairingModel model([&] { return showing; });
    EXPECT_FALSE(model.isNotificationPromptOnScreen());
    showing = true;
    EXPECT_TRUE(model.isNotificationPromptOnScreen());
    EXPECT_FALSE(PairingModel().isNotificationPromptOnScreen());
}

TEST(PairingGuidance, MenuNamesAndLastWordsStayUnbroken)
{
    using namespace pairing_guidance;
    EXPECT_EQ(localNetworkSettingsPath(),
              QStringLiteral("System\u00a0Settings \u25b8 Privacy\u00a0&\u00a0Security \u25b8 Local\u00a0Network"));
    EXPECT_EQ(localNetworkSettingsPath().count(u' '), 4);
    EXPECT_EQ(notificationsSettingsPath(), QStringLiteral("System\u00a0Settings \u25b8 Notifications \u25b8 Nimbrel"));

    const QString P = notificationsSettingsPath();
    EXPECT_EQ(notificationsTurnOnHint(),
              QStringLiteral("To turn them on, go to ") + P + QStringLiteral(" and turn on Allow\u00a0notifications."));
    EXPECT_EQ(notificationPromptHint(),
              QStringLiteral("macOS is asking at the top right of your screen: click Options, then Allow.  Missed it?  "
                             "Go to ")
                  + P + QStringLiteral(" and turn on Allow\u00a0notifications."));
    EXPECT_EQ(localNetworkTurnOnHint(),
              QStringLiteral("To turn it on, go to ") + localNetworkSettingsPath()
                  + QStringLiteral(" and turn on the switch next to Nimbrel, then click Try\u00a0Again."));
    EXPECT_EQ(notificationBannerStyleHint(true),
              QStringLiteral("To show them, go to ") + P + QStringLiteral(" and tick\u00a0Desktop."));
    EXPECT_EQ(notificationBannerStyleHint(false),
              QStringLiteral("To show them, go to ") + P + QStringLiteral(" and choose Banners or Alerts, not\u00a0None."));
}
