/*
 * Covers the way from a failed broadcast to a report. failureOfSend turns an errno and a flag into
 * a DiscoveryFailure or into nothing, and BroadcastFailures::note takes one such result per round
 * and hands a failure back once it has come three rounds in a row. Both are tried with plain
 * values, so no socket is needed.
 */
#include "network/BroadcastFailures.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace nimbrel;

TEST(BroadcastFailures, MapsSendErrorsToWhatTheyMeanForDiscovery)
{
    using F = DiscoveryFailure;
    EXPECT_EQ(failureOfSend(EPERM, true), F::localNetworkDenied);
    EXPECT_EQ(failureOfSend(EACCES, false), F::localNetworkDenied);
    // For these three errors the flag decides: localNetworkDenied with true, networkUnavailable
    // with false.
    for (int error : {ENETDOWN, ENETUNREACH, EHOSTUNREACH}) {
        EXPECT_EQ(failureOfSend(error, true), F::localNetworkDenied);
        EXPECT_EQ(failureOfSend(error, false), F::networkUnavailable);
    }
    EXPECT_EQ(failureOfSend(ENOBUFS, true), std::nullopt);
    EXPECT_EQ(failureOfSend(EMSGSIZE, false), std::nullopt);
}

TEST(BroadcastFailures, ReportsTheSameFailureThreeRoundsInARow)
{
    constexpr auto denied = DiscoveryFailure::localNetworkDenied;
    constexpr auto down = DiscoveryFailure::networkUnavailable;
    // An empty optional stands for a round without a failure; it breaks a run, as the third case
    // shows.
    constexpr std::optional<DiscoveryFailure> fine;
    struct Case {
        const char* what;
        std::vector<std::optional<DiscoveryFailure>> rounds;
        int reportedAt; // the round that reports, from 1; 0 for none
    };
    const Case cases[] = {
        {"three refusals", {denied, denied, denied}, 3},
        {"alternating", {denied, down, denied, down, denied, down, denied, down}, 0},
        {"a success between", {denied, denied, fine, denied, denied}, 0},
        {"after an ignored error", {fine, down, down, down}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BroadcastFailures failures;
        int reportedAt = 0;
        // The loop stops at the first report, so round index 2 gives a reportedAt of 3.
        for (size_t round = 0; round < c.rounds.size(); ++round) {
            if (const auto report = failures.note(c.rounds[round])) {
                EXPECT_EQ(report, c.rounds[round]);
                reportedAt = int(round) + 1;
                break;
            }
        }
        EXPECT_EQ(reportedAt, c.reportedAt);
    }
}
