/*
 * Checks how the hub starts, activates and follows its link. The tests build the hub from a
 * fixture, drive it by transport events, lifecycle callbacks or a clock moved by hand, and read
 * back observable state, hub getters and the commands the transport recorded. Stored settings and
 * the lifecycle double have to be in the fixture before make() or activate(), since that is when
 * the hub picks them up. Events raised through emitEvent() take effect only once settle() has run.
 */
#include "HeldTransport.h"
#include "HubFixture.h"

#include "model/NotificationAppStores.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using nimbrel::testing::HubFixture;
using nimbrel::testing::phoneStatus;

TEST(ConnectionService, AFreshHubKnowsNoPhoneAndTalksToNobody)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    EXPECT_FALSE(hub.isConnected());
    EXPECT_FALSE(f.state().isReachable.peek());
    EXPECT_TRUE(f.state().notifications.peek().isEmpty());
    EXPECT_TRUE(f.state().notificationAppPolicies.peek().isEmpty());
    EXPECT_EQ(hub.linkState(), LinkState::offline);
    EXPECT_EQ(f.state().notificationAuthorization.peek(), DesktopNotificationAuthorization::unavailable);
    EXPECT_EQ(f.state().batteryMonitor.peek(), BatteryAlertMonitor {});
    EXPECT_TRUE(std::holds_alternative<pairing_state::Idle>(hub.pairing().state()));
    EXPECT_TRUE(f.transport.sentCommands.isEmpty());
}

TEST(ConnectionService, StoredAppSettingsAreKeyedByTheTrimmedLowerCasedNameAndTheAlertStoreNamesThem)
{
    HubFixture f;
    // Saved before make(), because the hub loads the stores while it is built. The odd spacing and
    // capitals are deliberate: " Chat App " must come out under the key "chat app".
    NotificationAppPolicyStore::save({{QStringLiteral(" Chat App "), NotificationAppPolicy::off},
                                      {QStringLiteral("Bank"), NotificationAppPolicy::hideContent}},
                                     f.settings);
    NotificationAlertStore::save({{QStringLiteral("BANK"), NotificationAlertMode::silent}}, f.settings);
    f.make();
    EXPECT_EQ(f.state().notificationAppPolicies.peek(),
              (QHash<QString, NotificationAppPolicy> {{QStringLiteral("chat app"), NotificationAppPolicy::off},
                                                      {QStringLiteral("bank"), NotificationAppPolicy::hideContent}}));
    EXPECT_EQ(f.state().notificationAppAlerts.peek().value(QStringLiteral("bank")), NotificationAlertMode::silent);
    // Labels keep the spelling as stored, spaces included, while keys are normalised. "Bank" and
    // "BANK" share the key "bank", and the label from the alert store wins over the one from the
    // policy store.
    EXPECT_EQ(f.state().notificationAppLabels.peek(),
              (QHash<QString, QString> {{QStringLiteral("chat app"), QStringLiteral(" Chat App ")},
                                        {QStringLiteral("bank"), QStringLiteral("BANK")}}));
}

TEST(ConnectionService, ActivationSendsTheStoredSettingsThenRestoresThePairingOnce)
{
    HubFixture f;
    NotificationAppPolicyStore::save({{QStringLiteral("Chat"), NotificationAppPolicy::off}}, f.settings);
    ConnectionService& hub = f.make();
    hub.activate();
    // The second call must add nothing, so the list below holds one round of commands.
    hub.activate();
    // Order matters here: both settings commands go out before the pairing is restored. The alerts
    // are sent even though none are stored, so the transport gets an empty set rather than no word
    // at all.
    const QList<DeviceCommand> expected {
        device_command::SetNotificationPolicies {{{QStringLiteral("chat"), NotificationAppPolicy::off}}},
        device_command::SetNotificationAlerts {},
        device_command::RestorePairing {},
    };
    EXPECT_EQ(f.transport.sentCommands, expected);
}

TEST(ConnectionService, EventsReachTheHubInOrderThroughTheEventLoop)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    hub.activate();
    f.transport.emitEvent(device_event::PairingRestored {phoneStatus()});
    f.transport.emitEvent(device_event::ReachabilityChanged {true});
    // The name proves the order. A status that came before the restored pairing would be dropped
    // for want of a phone, and the name would not end up as "Renamed".
    f.transport.emitEvent(device_event::StatusUpdated {phoneStatus(QStringLiteral("0123456789abcdef0123456789abcdef"),
                                                                   QStringLiteral("Renamed"))});
    EXPECT_FALSE(hub.isConnected()) << "nothing is applied inside the turn that emitted it";
    f.settle();
    EXPECT_TRUE(f.state().isReachable.peek());
    EXPECT_EQ(f.state().connectedDevice.peek()->name, u"Renamed");
}

namespace {
// Stands in for the system's sleep and wake signals. It keeps the hub's callback so that a test
// can call it directly, with false for going to sleep and true for waking, and it counts the
// starts to show that a second activate() does not subscribe again.
struct RecordingLifecycle final : SystemLifecycleObserving {
    OnChange onChange;
    int starts = 0;
    void start(OnChange callback) override
    {
        ++starts;
        onChange = std::move(callback);
    }
};
} // namespace

TEST(ConnectionService, LifecycleSignalsReachTheTransportOneAfterAnotherInOrder)
{
    nimbrel::testing::HubFixtureOf<nimbrel::testing::HeldTransport> f;
    RecordingLifecycle lifecycle;
    f.lifecycle = &lifecycle;
    ConnectionService& hub = f.make();
    hub.activate();
    hub.activate();
    EXPECT_EQ(lifecycle.starts, 1);
    // Drops the commands from activation, so that the counts below cover lifecycle commands only.
    // From here on the transport holds each command until release().
    f.transport.commands.clear();
    f.transport.holding = true;

    // The sleep waits until its expectation has reached the transport.
    bool sleepGoesOn = false;
    // The delay carries no object, only a deleter, which runs once the hub lets go of it. The flag
    // therefore records the moment at which the system would be free to sleep.
    lifecycle.onChange(false, SleepDelay(nullptr, [&](void*) { sleepGoesOn = true; }));
    lifecycle.onChange(true, nullptr);
    EXPECT_EQ(f.state().reconnectingSince.peek(), f.clock.sinceBoot()) << "a wake starts the wait at once";
    lifecycle.onChange(false, nullptr);
    EXPECT_EQ(f.state().reconnectingSince.peek(), std::nullopt);
    ASSERT_EQ(f.transport.commands.size(), 1) << "each waits for the one before";
    EXPECT_FALSE(sleepGoesOn);
    // Finishing the first command frees the sleep and lets the second through, so the count goes
    // from 1 to 2. The two releases further down finish the second and the third.
    f.transport.release();
    EXPECT_TRUE(sleepGoesOn);
    ASSERT_EQ(f.transport.commands.size(), 2);
    f.transport.release();
    f.transport.release();
    const QList<DeviceCommand> expected {device_command::SetLinkExpectation {false},
                                         device_command::SetLinkExpectation {true},
                                         device_command::SetLinkExpectation {false}};
    EXPECT_EQ(f.transport.commands, expected);
}

TEST(ConnectionService, TheReconnectingWindowRunsOnTheClockThatIgnoresWallClockChanges)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.apply(device_event::PairingRestored {phoneStatus()});
    EXPECT_EQ(hub.linkState(), LinkState::reconnecting);
    // The wall clock jumps an hour ahead (a time sync after a wake): still reconnecting.
    f.clock.setNow(f.clock.now().addSecs(3600));
    EXPECT_EQ(hub.linkState(), LinkState::reconnecting);
    // 235 s and 1 s put the end of the window at exactly 236 s: still reconnecting one second
    // before, offline on the second itself. Had the hour's jump counted, the window would have
    // been over long ago.
    f.clock.advance(235s);
    EXPECT_EQ(hub.linkState(), LinkState::reconnecting);
    f.clock.advance(1s);
    EXPECT_EQ(hub.linkState(), LinkState::offline);
}

// Nothing else changes when the window ends after a wake with the phone
// gone: a view that shows the link state is told then, and each wake's
// window is its own.
TEST(ConnectionService, AViewOfTheLinkStateFollowsTheEndOfTheReconnectingWindow)
{
    HubFixture f;
    RecordingLifecycle lifecycle;
    f.lifecycle = &lifecycle;
    ConnectionService& hub = f.make();
    hub.activate();
    f.apply(device_event::PairingRestored {phoneStatus()});
    QObject view;
    // Starts at a value the loop never expects, so the first check also proves that bind() ran the
    // function straight away.
    LinkState shown = LinkState::connected;
    Binding* binding = bind(&view, [&] { shown = hub.linkState(); });
    for (int wake = 0; wake < 2; ++wake) {
        EXPECT_EQ(shown, LinkState::reconnecting) << wake;
        f.clock.advance(reconnectingWindow - 1s);
        // The binding is brought up to date before shown is read. One second short of the window
        // nothing may have changed yet.
        binding->flush();
        EXPECT_EQ(shown, LinkState::reconnecting) << wake;
        f.clock.advance(1s);
        binding->flush();
        EXPECT_EQ(shown, LinkState::offline) << wake;
        // This wake opens the window that the next turn of the loop measures. If only the first
        // window told the view about its end, the second turn would stay at reconnecting.
        lifecycle.onChange(true, nullptr);
        binding->flush();
    }
}
