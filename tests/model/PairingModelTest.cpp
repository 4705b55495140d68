/*
 * Checks the pairing state, the ways to follow it, and the guidance texts that go with pairing.
 * setState replaces the value held by PairingModel and signals only if the new one differs;
 * noteDiscovered changes the state only during Searching, by adding a phone to its list. Changes
 * can be followed through stateChanged or through a binding that has read state().
 */
#include "model/PairingGuidance.h"
#include "model/PairingModel.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace nimbrel;
namespace ps = nimbrel::pairing_state;

namespace {

// The id comes from n alone, so two calls with the same n and different names describe one renamed
// phone.
DiscoveredDevice device(int n, const char* name = "Phone")
{
    return DiscoveredDevice {QStringLiteral("dev%1").arg(n), QString::fromUtf8(name), QStringLiteral("Phone")};
}

// Gives an empty list outside Searching too, so an empty result doesn't prove that the model is
// searching.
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
    // One signal each for Searching, Confirming, Pairing and the first Paired; the two repeated
    // values add none.
    EXPECT_EQ(changes.count(), 4);
}

TEST(PairingModel, ListsEachFoundPhoneOnceWhileSearching)
{
    PairingModel model;
    // A find outside a search is dropped and doesn't start one.
    model.noteDiscovered(device(1));
    EXPECT_EQ(model.state(), PairingState(ps::Idle {}));

    model.setState(ps::Searching {});
    QSignalSpy changes(&model, &PairingModel::stateChanged);
    model.noteDiscovered(device(1, "First name"));
    // This id is already listed, so the new name neither replaces the old one nor signals. That
    // leaves two signals for three calls.
    model.noteDiscovered(device(1, "Renamed"));
    model.noteDiscovered(device(2));
    EXPECT_EQ(listed(model), QList<DiscoveredDevice>({device(1, "First name"), device(2)}));
    EXPECT_EQ(changes.count(), 2);

    // In these states a later find has to leave the state alone, or the chosen phone would be
    // lost.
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
    // Forty finds go past the limit of 32. Devices 0 to 31 stay and the later ones are dropped, so
    // the list keeps what was found first.
    for (int n = 0; n < 40; ++n)
        model.noteDiscovered(device(n));
    const QList<DiscoveredDevice> devices = listed(model);
    ASSERT_EQ(devices.size(), PairingModel::maximumListed);
    EXPECT_EQ(devices.first(), device(0));
    EXPECT_EQ(devices.last(), device(31));
}

TEST(PairingModel, AsksTheInjectedTestForThePermissionPrompt)
{
    // Captured by reference and read again on each call, so the answer follows the variable. It
    // has to outlive the model, which its place above the model ensures.
    bool showing = false;
    PairingModel model([&] { return showing; });
    EXPECT_FALSE(model.isNotificationPromptOnScreen());
    showing = true;
    EXPECT_TRUE(model.isNotificationPromptOnScreen());
    // A model built without a test function answers no.
    EXPECT_FALSE(PairingModel().isNotificationPromptOnScreen());
}

TEST(PairingGuidance, SaysWhatToDoOnThisDesktopWithItsLastWordsUnbroken)
{
    using namespace pairing_guidance;
    EXPECT_EQ(localNetworkBlocked(),
              QStringLiteral("Something on this computer, such as a firewall, is blocking Nimbrel from reaching devices "
                             "on your Wi-Fi.  Allow UDP port 1716 and TCP ports 1716 to 1764, then click Try\u00a0Again."));
    for (const QString& hint : {localNetworkBlocked(), notificationsTurnOnHint(), notificationPromptHint(),
                                notificationBannerStyleHint()}) {
        EXPECT_FALSE(hint.contains(QStringLiteral("System Settings")) || hint.contains(QStringLiteral("macOS"))
                     || hint.contains(QStringLiteral("\u25b8")))
            << hint.toStdString();
        // The last no-break space has to come after the last ordinary one, which keeps the final
        // words on one line. A hint without a no-break space fails too, because lastIndexOf then
        // gives -1.
        EXPECT_TRUE(hint.endsWith(u'.') && hint.lastIndexOf(u' ') < hint.lastIndexOf(u'\u00a0')) << hint.toStdString();
    }
}

TEST(PairingModel, ABindingThatReadTheStateFollowsItsChanges)
{
    PairingModel model;
    QObject owner;
    int runs = 0;
    // Reading the state inside the function is what ties the binding to it; the value itself isn't
    // needed.
    bind(&owner, [&] {
        (void)model.state();
        ++runs;
    });
    model.setState(ps::Searching {});
    model.setState(ps::Searching {{device(1)}});
    // The rerun waits for the event loop, so both changes above fall into a single run.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2) << "once at first, once for both changes";
    model.setState(ps::Searching {{device(1)}});
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2) << "an equal state is no change";
}
