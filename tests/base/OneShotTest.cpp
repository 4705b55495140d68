/*
 * Checks that OneShot hands one value to an awaiting coroutine, whether it is delivered before or
 * after the wait begins.
 */
#include "base/OneShot.h"

#include <QString>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

TEST(OneShot, TheWaiterResumesOnceWithTheFirstValue)
{
    nimbrel::OneShot<QString> slot;
    std::optional<QString> got;
    int resumed = 0;
    auto waiter = [&]() -> QCoro::Task<> {
        got = co_await slot;
        ++resumed;
    };
    auto task = waiter();
    EXPECT_FALSE(got);
    // Copies share one slot: delivering through the copy resumes the waiter on the original, and
    // the later delivery is ignored.
    nimbrel::OneShot<QString> copy = slot;
    copy.deliver(QStringLiteral("first"));
    slot.deliver(QStringLiteral("second"));
    EXPECT_EQ(got, QStringLiteral("first"));
    EXPECT_EQ(resumed, 1);
}

TEST(OneShot, AValueDeliveredBeforeTheWaitIsThereAtOnce)
{
    nimbrel::OneShot<int> slot;
    slot.deliver(7);
    std::optional<int> got;
    auto waiter = [&]() -> QCoro::Task<> { got = co_await slot; };
    auto task = waiter();
    EXPECT_EQ(got, 7);
}
