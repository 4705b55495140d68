/*
 * Runs PhoneActions against the hub fixture, whose clock moves only when a test advances it and
 * whose transport records what was sent. Each test starts an action, spins until its result slot
 * fills and compares the PhoneActionResult with an expected text or error. The tests cover
 * refusals made before any wait, answers from a reachable phone, the 15 s wait for a phone that is
 * missing or away, and a wait ended early by a reachability event.
 */
#include "app/PhoneActions.h"

#include "hub/HubFixture.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using nimbrel::testing::HubFixture;
using nimbrel::testing::phoneStatus;
using nimbrel::testing::spinUntil;

namespace nimbrel {
namespace {

// Members are destroyed in reverse order: the running tasks first, then the actions, and last the
// hub fixture whose clock the actions were given.
struct ActionsFixture {
    HubFixture f;
    QObject context;
    // The hub is looked up on each call because make() runs in the constructor body, after this
    // initialiser. A pointer taken here would predate it.
    PhoneActions actions {[this] { return f.hub.get(); }, f.clock, context};

    ActionsFixture() { f.make(); }

    void pairReachable(DeviceStatus status = phoneStatus())
    {
        f.pair(status);
        f.apply(device_event::ReachabilityChanged {true});
    }

    // Starts the action; its result lands in the slot once it ends.
    std::shared_ptr<std::optional<PhoneActionResult>> started(QCoro::Task<PhoneActionResult> task)
    {
        // The continuation shares ownership of the slot, so it can still write there after a test
        // has dropped its own pointer. The pointer is never null. The optional inside stays empty
        // until the action ends, which is why tests read the value with two dereferences.
        auto result = std::make_shared<std::optional<PhoneActionResult>>();
        running.push_back(std::move(task).then([result](PhoneActionResult value) { result->emplace(value); }));
        return result;
    }
    // Spinning does not advance the fixture's clock, so an action that waits on that clock needs
    // advance() or a hub event before this can return true.
    bool finished(const std::shared_ptr<std::optional<PhoneActionResult>>& result)
    {
        return spinUntil([&] { return result->has_value(); }, 10s);
    }
    std::vector<QCoro::Task<>> running;
};

// Turns the bare error into a PhoneActionResult, so that EXPECT_EQ compares two values of the same
// type.
PhoneActionResult failed(PhoneIntentError error)
{
    return error;
}
PhoneActionResult said(const QString& dialog, std::optional<int> percent = std::nullopt)
{
    return PhoneActionAnswer {dialog, percent};
}

TEST(PhoneActions, RefuseUnusableInputAtOnceWithoutWaitingForThePhone)
{
    ActionsFixture a; // no phone at all: any wait would take 15 s
    // The last letter takes two bytes: 999,998 + 2 = 1,000,000 bytes, but 999,999 QString units.
    // With the extra space below, the text has 1,000,001 bytes and exactly 1,000,000 units, so a
    // limit counted in units would let it pass.
    const QString exactlyAtTheLimit = QString(999'998, u'x') + QStringLiteral("é"); // 1,000,000 UTF-8 bytes
    const QString overTheLimit = u' ' + exactlyAtTheLimit;
    struct Case {
        const char* what;
        // Wrapped in a function so that each action starts inside the loop, not while the table is
        // being built.
        std::function<QCoro::Task<PhoneActionResult>()> run;
        PhoneIntentError expected;
    };
    // Inputs with two faults fix the order of the checks. The 2,000,000 spaces are over the limit
    // yet count as nothing to send, and a blank message is reported before its bad recipient.
    const std::vector<Case> cases {
        {"blank content", [&] { return a.actions.sendToPhone(QStringLiteral(" \n\t ")); }, PhoneIntentError::nothingToSend},
        {"blank clipboard text", [&] { return a.actions.copyToPhoneClipboard(QString(2'000'000, u' ')); },
         PhoneIntentError::nothingToSend},
        {"clipboard text one byte too long, counting its spaces", [&] { return a.actions.copyToPhoneClipboard(overTheLimit); },
         PhoneIntentError::tooLong},
        {"blank message to a bad recipient",
         [&] { return a.actions.sendTextMessage(QStringLiteral("not a number"), QStringLiteral("  ")); },
         PhoneIntentError::nothingToSend},
        {"bad recipient", [&] { return a.actions.sendTextMessage(QStringLiteral("12"), QStringLiteral("hi")); },
         PhoneIntentError::badRecipient},
        {"message one byte too long",
         [&] { return a.actions.sendTextMessage(QStringLiteral("+15550100"), overTheLimit); }, PhoneIntentError::tooLong},
        {"content one byte too long", [&] { return a.actions.sendToPhone(overTheLimit); }, PhoneIntentError::tooLong},
    };
    for (const Case& c : cases) {
        auto result = a.started(c.run());
        // Must be an ASSERT: the next line dereferences the optional, which is empty if the action
        // did not end.
        ASSERT_TRUE(a.finished(result)) << c.what;
        EXPECT_EQ(**result, failed(c.expected)) << c.what;
    }
    // No timer is left on the clock, so none of the refusals left a wait running.
    EXPECT_EQ(a.f.clock.pendingTimers(), 0);

    a.pairReachable();
    auto copied = a.started(a.actions.copyToPhoneClipboard(exactlyAtTheLimit));
    ASSERT_TRUE(a.finished(copied));
    EXPECT_EQ(**copied, said(QStringLiteral("Copied to your phone's clipboard.")));
    EXPECT_EQ(a.f.transport.sentClipboards, QList<QString> {exactlyAtTheLimit});
}

TEST(PhoneActions, AnswerOnAReachablePhoneWithTheirTexts)
{
    ActionsFixture a;
    DeviceStatus status = phoneStatus();
    status.batteryPercent = 80;
    status.isCharging = true;
    status.hasBatteryReport = true;
    a.pairReachable(status);

    auto ring = a.started(a.actions.ringPhone());
    auto shared = a.started(a.actions.sendToPhone(QStringLiteral("  example.org/page ")));
    auto texted = a.started(a.actions.sendTextMessage(QStringLiteral(" +1 555 0100 "), QStringLiteral("On my way")));
    auto battery = a.started(a.actions.phoneBattery());
    for (const auto& result : {ring, shared, texted, battery})
        ASSERT_TRUE(a.finished(result));
    EXPECT_EQ(**ring, said(QStringLiteral("Ringing your phone.")));
    // Expects that no command was recorded after the ring, although three more actions were
    // started after it.
    EXPECT_TRUE(std::holds_alternative<device_command::RingPhone>(a.f.transport.sentCommands.last()));
    EXPECT_EQ(**shared, said(QStringLiteral("Sent to your phone.")));
    EXPECT_EQ(a.f.transport.sentShares.size(), 1);
    EXPECT_EQ(**texted, said(QStringLiteral("Message sent.")));
    EXPECT_EQ(**battery, said(QStringLiteral("Your phone's battery is at 80% and charging."), 80));

    status.batteryPercent = 100;
    status.isCharging = false;
    a.f.apply(device_event::StatusUpdated {status});
    auto full = a.started(a.actions.phoneBattery());
    ASSERT_TRUE(a.finished(full));
    EXPECT_EQ(**full, said(QStringLiteral("Your phone's battery is at 100%."), 100));

    // The phone is still reachable here. A send refused by the transport itself is also reported
    // as notConnected.
    a.f.transport.sendClipboardResult = false;
    auto refused = a.started(a.actions.copyToPhoneClipboard(QStringLiteral("x")));
    ASSERT_TRUE(a.finished(refused));
    EXPECT_EQ(**refused, failed(PhoneIntentError::notConnected));
}

TEST(PhoneActions, BatteryBeforeTheFirstReportIsNotConnected)
{
    ActionsFixture a;
    a.pairReachable(); // no battery report yet
    auto battery = a.started(a.actions.phoneBattery());
    // Nothing advances the clock, so the error has to come without waiting for a battery report.
    ASSERT_TRUE(a.finished(battery));
    EXPECT_EQ(**battery, failed(PhoneIntentError::notConnected));
}

TEST(PhoneActions, WaitFifteenSecondsForAPhoneThenSayWhyNot)
{
    ActionsFixture a;
    auto unpaired = a.started(a.actions.ringPhone());
    // The two steps add up to 15 s: the slot must still be empty at 14.9 s, and the error follows
    // the last 100 ms.
    a.f.clock.advance(14900ms);
    EXPECT_FALSE(unpaired->has_value());
    a.f.clock.advance(100ms);
    ASSERT_TRUE(a.finished(unpaired));
    EXPECT_EQ(**unpaired, failed(PhoneIntentError::notPaired));

    a.f.pair(); // paired, never reachable
    a.f.apply(device_event::ReachabilityChanged {false});
    auto away = a.started(a.actions.sendToPhone(QStringLiteral("hi")));
    a.f.clock.advance(15s);
    ASSERT_TRUE(a.finished(away));
    EXPECT_EQ(**away, failed(PhoneIntentError::notConnected));
    // The text must not have been sent despite the error.
    EXPECT_TRUE(a.f.transport.sentShares.isEmpty());
}

TEST(PhoneActions, GoOnAsSoonAsThePhoneBecomesReachableWithoutTheClockMoving)
{
    ActionsFixture a;
    a.f.pair();
    a.f.apply(device_event::ReachabilityChanged {false});
    auto ring = a.started(a.actions.ringPhone());
    // Gives a premature answer 100 ms to show itself, so the result below can only come from the
    // event.
    EXPECT_FALSE(spinUntil([&] { return ring->has_value(); }, 100ms));
    // The hub's change wakes the wait; a wait that looked again every quarter
    // second would need the clock to move first.
    a.f.apply(device_event::ReachabilityChanged {true});
    ASSERT_TRUE(a.finished(ring));
    EXPECT_EQ(**ring, said(QStringLiteral("Ringing your phone.")));
}

} // namespace
} // namespace nimbrel
