#include "base/ClockWait.h"
#include "base/ClockWaits.h"
#include "support/ManualClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;
using nimbrel::testing::ManualClock;

TEST(SystemClock, FiresOnceOnTheContextThreadAndNotWhenCancelled)
{
    nimbrel::SystemClock clock;
    QObject context;
    QEventLoop loop;
    int fired = 0;
    auto kept = clock.schedule(5ms, &context, [&] {
        ++fired;
        loop.quit();
    });
    auto dropped = clock.schedule(1ms, &context, [&] { fired += 100; });
    dropped.reset();
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);
    EXPECT_GE(clock.sinceBoot(), 1ms);
}

TEST(ManualClock, FiresWaitsInTimeOrderAsItAdvances)
{
    ManualClock clock;
    QObject context;
    QStringList order;
    const QDateTime start = clock.now();
    nimbrel::ClockTimerHandle chained, orphan;
    auto late = clock.schedule(60s, &context, [&] { order << QStringLiteral("60"); });
    auto early = clock.schedule(3s, &context, [&] {
        order << QStringLiteral("3");
        // A wait scheduled while firing counts from the moment it fired.
        chained = clock.schedule(5s, &context, [&] { order << QStringLiteral("3+5"); });
    });
    auto cancelled = clock.schedule(4s, &context, [&] { order << QStringLiteral("4"); });
    cancelled.reset();
    {
        QObject gone; // dies before its wait falls due
        orphan = clock.schedule(1s, &gone, [&] { order << QStringLiteral("orphan"); });
    }
    clock.advance(10s);
    EXPECT_EQ(order, (QStringList {QStringLiteral("3"), QStringLiteral("3+5")}));
    EXPECT_EQ(start.secsTo(clock.now()), 10);
    clock.advance(50s);
    EXPECT_EQ(order.last(), QStringLiteral("60"));
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(ClockWait, ResumesACoroutineAfterTheDelay)
{
    ManualClock clock;
    QObject context;
    bool done = false;
    // The lambda outlives its coroutine, which reads its captures.
    auto body = [&]() -> QCoro::Task<> {
        co_await nimbrel::waitFor(clock, 236s, &context);
        done = true;
    };
    auto task = body();
    clock.advance(235s);
    EXPECT_FALSE(done);
    clock.advance(1s);
    EXPECT_TRUE(done);
}

// An owner's teardown ends its waits: each resumes at once, in the order it
// began, and a wait begun afterwards does not suspend; the others keep time.
TEST(ClockWaits, EndAllResumesEveryWaitInOrderAndLaterOnesDoNotWait)
{
    ManualClock clock;
    QObject context;
    nimbrel::ClockWaits waits(clock, &context);
    QList<int> resumed;
    auto body = [&](int id, std::chrono::seconds delay) -> QCoro::Task<> {
        co_await waits.after(delay);
        resumed.append(id);
    };
    auto first = body(1, 5s);
    auto second = body(2, 10s);
    auto third = body(3, 60s);
    clock.advance(5s);
    EXPECT_EQ(resumed, QList<int>({1}));
    waits.endAll();
    EXPECT_EQ(resumed, QList<int>({1, 2, 3}));
    auto late = body(4, 60s);
    EXPECT_EQ(resumed, QList<int>({1, 2, 3, 4}));
    clock.advance(60s); // the ended timers fire nothing more
    EXPECT_EQ(resumed.size(), 4);
}
