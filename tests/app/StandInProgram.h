#pragma once

#include "ProgramFixture.h"
#include "ScreenReader.h"

#include "support/NetworkNamespace.h"
#include "support/StandInPhone.h"
#include "support/UdpPeer.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace nimbrel::testing {

// The key the stand-in shows its user, handed to the test; its answer waits
// until the test lets it go.
class PhonePrompt {
public:
    void show(const QString& shown);
    QString shownKey();
    void release();

private:
    std::mutex mutex_;
    std::condition_variable answered_;
    QString key_;
    bool answer_ = false;
};

// The real program on the real transport on one host, the stand-in phone on
// the other, driven by keys typed on the program's display and read as a
// screen reader reads it.
class StandInProgram {
public:
    using Answer = StandInPhone::PairingPlan::Answer;

    // Starts both sides; call it under ASSERT_NO_FATAL_FAILURE, after the
    // test has skipped where it may make no namespaces.
    void start();
    // From the first window to the progress card, by keyboard: the pairing
    // screen, search, choose, Pair.
    void searchChooseAndPair();
    // The phone's side: answers the dial, shows its key, answers as asked
    // and hands the link back for what comes after.
    std::optional<StandInPhone::Answered> answerAs(Answer answer, PhonePrompt& prompt);

    TwoHosts hosts;
    ProgramFixture program;
    ScreenReader reader {program.client(), program.busAddress()};
    StandInPhone phone;
    std::unique_ptr<UdpPeer> announcer;
    QProcess* process = nullptr;
    qint64 pid = 0;
};

inline const QString standInPhoneName = QStringLiteral("Stand-in phone");

} // namespace nimbrel::testing
