#include "StandInProgram.h"
#include "XKeyboard.h"

#include "support/Waiting.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace nimbrel::testing {

using namespace std::chrono_literals;
using Nodes = QList<ScreenReader::Node>;

void PhonePrompt::show(const QString& shown)
{
    std::unique_lock lock(mutex_);
    key_ = shown;
    wakeEventLoop();
    // Waiting gives up the lock, so shownKey() and release() can get in. A release that came
    // earlier lets this return at once, and after 30 s the phone goes on without one.
    answered_.wait_for(lock, 30s, [this] { return answer_; });
}

QString PhonePrompt::shownKey()
{
    std::lock_guard lock(mutex_);
    return key_;
}

void PhonePrompt::release()
{
    std::lock_guard lock(mutex_);
    answer_ = true;
    answered_.notify_all();
}

void StandInProgram::start()
{
    ASSERT_TRUE(hosts.valid());
    ASSERT_TRUE(program.ready());
    ASSERT_TRUE(reader.ready());
    {
        // A socket stays in the network namespace it was opened in, so these two remain on the
        // phone's host after the scope ends.
        const NetworkNamespace::Scope there = hosts.phone.enter();
        ASSERT_NE(phone.listen(hosts.phoneAddress.toString(), 1716), 0);
        announcer = std::make_unique<UdpPeer>(0, hosts.phoneAddress); // stays on the phone's host
    }
    program.setTransportPreference(std::nullopt);
    process = &program.startIn(hosts.computer);
    const std::optional<qint64> started = program.ownerPid();
    ASSERT_TRUE(started);
    pid = *started;
}

void StandInProgram::searchChooseAndPair()
{
    constexpr auto shows = &ScreenReader::shows;
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, QStringLiteral("Pair a Device")); }))
        << qPrintable(program.firstErrors());
    // Key presses go to the window with the focus, so it is given to the program before the first
    // one.
    ASSERT_TRUE(focusWindowTitled(QStringLiteral("Nimbrel")));
    ASSERT_TRUE(tabTo(reader, pid, [](const QString& name) { return name == u"Pair a Device"; }));
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, QStringLiteral("Search for Devices")); }));
    ASSERT_TRUE(tabTo(reader, pid, [](const QString& name) { return name == u"Search for Devices"; }));
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    // The phone says who it is, as it does on joining a network, until the search lists it.
    QTimer announce;
    // Repeated because a single datagram can be lost or arrive before the search listens. The
    // timer fires while waitUntil below runs the event loop.
    QObject::connect(&announce, &QTimer::timeout,
                     [this] { announcer->sendTo(hosts.computerAddress, 1716, phone.identityDatagram(1716)); });
    announce.start(1500ms);
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, standInPhoneName); }));
    announce.stop();
    ASSERT_TRUE(tabTo(reader, pid, [](const QString& name) { return name == u"Found devices"; }));
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    // The question alone is not enough: Return would press whatever has the focus, so the Pair
    // button must have it first.
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) {
        return shows(nodes, QStringLiteral("Pair with %1?").arg(standInPhoneName))
            && ScreenReader::focusedName(nodes) == u"Pair";
    }));
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
}

std::optional<StandInPhone::Answered> StandInProgram::answerAs(Answer answer, PhonePrompt& prompt)
{
    std::optional<StandInPhone::Answered> link = phone.answerDial(20s);
    if (!link)
        return std::nullopt;
    StandInPhone::PairingPlan plan {.answer = answer};
    plan.prompt = [&prompt](const QString& key) { prompt.show(key); };
    // A silent phone gets 60 s, as long as the pairing test waits for the failure card.
    phone.answerPairing(*link, plan, answer == Answer::silence ? 60s : 30s);
    return link;
}

} // namespace nimbrel::testing
