/*
 * Runs MDNSDiscovery against a fake service source and a manual clock. start opens a browse, a
 * service found on it begins a resolve, and the resolve ends with an answer, an empty answer or
 * the timeout. The tests play the network's part by emitting signals on the requests the fake has
 * recorded, while Fixture collects what serviceResolved reports.
 */
#include "support/FakeServiceDiscovery.h"
#include "support/ManualClock.h"
#include "support/Waiting.h"
#include "network/MDNSDiscovery.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;

namespace {

// The same n gives equal values, so a test can compare the service handed to a resolve with
// seen(n).
BrowsedService seen(int n)
{
    return BrowsedService {QStringLiteral("phone-%1").arg(n), QStringLiteral("_kdeconnect._udp"),
                           QStringLiteral("local"), 2};
}

// discovery is built from services and clock, so it must stay declared after them: they are then
// constructed before it and destroyed after it. The connected lambda captures this, so a Fixture
// must not be copied or moved.
struct Fixture {
    nimbrel::testing::FakeServiceDiscovery services;
    nimbrel::testing::ManualClock clock;
    MDNSDiscovery discovery {services, clock};
    QList<QPair<QString, ResolvedService>> resolved;
    Fixture()
    {
        QObject::connect(&discovery, &MDNSDiscovery::serviceResolved,
                         [this](const QString& name, const ResolvedService& service) {
                             resolved.append({name, service});
                         });
    }
    // Needs a live browse, so start must have been called first.
    void find(int n) { Q_EMIT services.lastBrowse->serviceFound(seen(n)); }
    // Dropped resolves are deleted once the event loop has turned.
    bool requestsGone()
    {
        return nimbrel::testing::spinUntil(
            [this] {
                return std::all_of(services.resolves.begin(), services.resolves.end(),
                                   [](const auto& resolve) { return resolve.request.isNull(); });
            },
            2s);
    }
};

} // namespace

TEST(MDNSDiscovery, BrowsesForPhonesAndResolvesEachServiceItSees)
{
    Fixture f;
    f.discovery.start();
    // A second start while the browse is running opens no other, so one entry is expected below.
    f.discovery.start();
    ASSERT_EQ(f.services.browses,
              (QList<QPair<QString, QString>> {{QStringLiteral("_kdeconnect._udp"), QStringLiteral("local.")}}));

    f.find(1);
    f.find(2);
    ASSERT_EQ(f.services.resolves.size(), 2);
    EXPECT_EQ(f.services.resolves[0].service, seen(1));
    const ResolvedService answer {
        QStringLiteral("192.168.1.20"), 1716, {{QStringLiteral("protocol"), QStringLiteral("8")}}};
    Q_EMIT f.services.resolves[0].request->finished(answer);
    // An empty answer frees its place but gives no serviceResolved.
    Q_EMIT f.services.resolves[1].request->finished(std::nullopt);
    ASSERT_EQ(f.resolved.size(), 1);
    EXPECT_EQ(f.resolved[0].first, u"phone-1");
    EXPECT_EQ(f.resolved[0].second, answer);
    EXPECT_EQ(f.discovery.resolvesInFlight(), 0);
    EXPECT_TRUE(f.requestsGone());
}

TEST(MDNSDiscovery, AFailedBrowseIsReplacedByTheNextStart)
{
    Fixture f;
    f.discovery.start();
    Q_EMIT f.services.lastBrowse->failed(QStringLiteral("the daemon went away"));
    EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return f.services.lastBrowse.isNull(); }, nimbrel::testing::patience));
    f.discovery.start();
    EXPECT_EQ(f.services.browses.size(), 2);
    f.find(1);
    EXPECT_EQ(f.services.resolves.size(), 1);
}

TEST(MDNSDiscovery, ResolvesAtMostSixteenAtOnceAndGivesUpOnesThatNeverAnswer)
{
    Fixture f;
    f.discovery.start();
    // The loop includes the bound: 17 services, phone-0 to phone-16, compete for 16 places, and
    // phone-16 gets none.
    for (int n = 0; n <= MDNSDiscovery::maximumResolves; ++n)
        f.find(n);
    EXPECT_EQ(f.services.resolves.size(), MDNSDiscovery::maximumResolves);
    EXPECT_EQ(f.discovery.resolvesInFlight(), MDNSDiscovery::maximumResolves);

    // All sixteen began at the same clock time, so they are still in flight 1 ms before the
    // timeout and end together on it.
    f.clock.advance(MDNSDiscovery::resolveTimeout - 1ms);
    EXPECT_EQ(f.discovery.resolvesInFlight(), MDNSDiscovery::maximumResolves);
    f.clock.advance(1ms);
    EXPECT_EQ(f.discovery.resolvesInFlight(), 0);
    EXPECT_TRUE(f.requestsGone());

    // The service that found no room is resolved when it shows again.
    f.find(MDNSDiscovery::maximumResolves);
    // The fake's record keeps the resolves that were given up, so the new one makes 16 + 1.
    ASSERT_EQ(f.services.resolves.size(), MDNSDiscovery::maximumResolves + 1);
    Q_EMIT f.services.resolves.last().request->finished(ResolvedService {QStringLiteral("10.0.0.9"), 1716, {}});
    ASSERT_EQ(f.resolved.size(), 1);
    EXPECT_EQ(f.resolved[0].first, u"phone-16");
}
