#include "base/ThreadHop.h"
#include "support/Waiting.h"

#include <QThread>
#include <gtest/gtest.h>

TEST(ThreadHop, RunsTheTaskOnTheTargetThreadAndAnswersOnTheCallers)
{
    QThread worker;
    worker.start();
    QObject onWorker;
    onWorker.moveToThread(&worker);

    QThread* ranOn = nullptr;
    QThread* answeredOn = nullptr;
    bool finished = false;
    // The lambda outlives its coroutine, which reads its captures.
    auto body = [&]() -> QCoro::Task<> {
        const int value = co_await nimbrel::onThreadOf(&onWorker, [&]() -> QCoro::Task<int> {
            ranOn = QThread::currentThread();
            co_return 42;
        });
        co_await nimbrel::onThreadOf(&onWorker, [&]() -> QCoro::Task<> { co_return; });
        answeredOn = QThread::currentThread();
        EXPECT_EQ(value, 42);
        finished = true;
    };
    auto caller = body();
    EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return finished; }, std::chrono::seconds(10)));
    EXPECT_EQ(ranOn, &worker);
    EXPECT_EQ(answeredOn, QThread::currentThread());

    worker.quit(); // the object then takes no more events and may go with the test
    worker.wait();
}

TEST(ThreadHop, LongJobsStepAsideForEachOther)
{
    QObject here;
    QStringList steps;
    // The lambda outlives its coroutines, which read its captures.
    auto job = [&](QString name) -> QCoro::Task<> {
        for (int step = 1; step <= 2; ++step) {
            steps.append(name + QString::number(step));
            co_await nimbrel::laterOn(&here);
        }
    };
    auto a = job(QStringLiteral("a"));
    auto b = job(QStringLiteral("b"));
    // Both run to their end, so that no step waits on `here` as it goes.
    EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return a.isReady() && b.isReady(); }, std::chrono::seconds(10)));
    EXPECT_EQ(steps, (QStringList {QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("a2"), QStringLiteral("b2")}));
}
