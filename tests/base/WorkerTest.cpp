/*
 * Runs two jobs on one Worker from a coroutine and checks their order, the thread they ran on and
 * the thread the coroutine resumes on.
 */
#include "base/Worker.h"
#include "support/Waiting.h"

#include <QThread>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(Worker, RunsJobsInOrderOffTheCallersThreadAndAnswersOnIt)
{
    nimbrel::Worker worker;
    QList<int> order;
    QList<QThread*> ranOn;
    QThread* answeredOn = nullptr;
    // Kept in a named variable because the coroutine reads the captures through the lambda after
    // it suspends.
    auto body = [&]() -> QCoro::Task<int> {
        auto first = worker.run<int>([&] { order.append(1); ranOn.append(QThread::currentThread()); return 1; });
        auto second = worker.run<int>([&] { order.append(2); ranOn.append(QThread::currentThread()); return 2; });
        const int a = co_await first;
        const int b = co_await second;
        answeredOn = QThread::currentThread();
        co_return a * 10 + b;
    };
    // 1 * 10 + 2 = 12; swapped answers would give 21.
    EXPECT_EQ(nimbrel::testing::finish(body()), 12);
    EXPECT_EQ(order, (QList<int> {1, 2}));
    ASSERT_EQ(ranOn.size(), 2);
    EXPECT_NE(ranOn[0], QThread::currentThread());
    EXPECT_EQ(answeredOn, QThread::currentThread());
}
