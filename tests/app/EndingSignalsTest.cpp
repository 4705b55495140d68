#include "app/EndingSignals.h"

#include "support/Waiting.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

// Quit runs on the event loop, where the program's ending may do anything,
// never inside the handler.
TEST(EndingSignals, EachQuitsFromTheEventLoop)
{
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        int quits = 0;
        const EndingSignals ending([&quits] { ++quits; });
        ASSERT_EQ(::raise(number), 0);
        EXPECT_EQ(quits, 0) << sigabbrev_np(number);
        EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return quits == 1; }, nimbrel::testing::patience)) << sigabbrev_np(number);
    }
}

} // namespace
} // namespace nimbrel
