#include "ProgramFixture.h"
#include "ScreenReader.h"
#include "XKeyboard.h"

#include "support/NetworkNamespace.h"
#include "support/StandInPhone.h"
#include "support/UdpPeer.h"
#include "support/Waiting.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include <condition_variable>

using namespace std::chrono_literals;
using nimbrel::testing::Background;
using nimbrel::testing::NetworkNamespace;
using nimbrel::testing::pressKeys;
using nimbrel::testing::ProgramFixture;
using nimbrel::testing::ScreenReader;
using nimbrel::testing::StandInPhone;
using nimbrel::testing::tabTo;
using nimbrel::testing::TwoHosts;
using nimbrel::testing::UdpPeer;
using Answer = nimbrel::testing::StandInPhone::PairingPlan::Answer;

namespace nimbrel {
namespace {

using Nodes = QList<ScreenReader::Node>;
constexpr auto shows = &ScreenReader::shows;
const QString phoneName = QStringLiteral("Stand-in phone");

// The key the stand-in shows its user, handed to the test; its answer waits
// until the test has seen the program's card.
struct PhonePrompt {
    std::mutex mutex;
    std::condition_variable answered;
    QString key;
    bool answer = false;

    void show(const QString& shown)
    {
        std::unique_lock lock(mutex);
        key = shown;
        nimbrel::testing::wakeEventLoop();
        answered.wait_for(lock, 30s, [this] { return answer; });
    }
    QString shownKey()
    {
        std::lock_guard lock(mutex);
        return key;
    }
    void release()
    {
        std::lock_guard lock(mutex);
        answer = true;
        answered.notify_all();
    }
};

// The real program on the real transport on one host, the stand-in phone on
// the other, driven by keys typed on the program's display and read as a
// screen reader reads it.
class StandInPairing : public ::testing::TestWithParam<Answer> {
protected:
    void SetUp() override
    {
        NIMBREL_SKIP_WITHOUT_NAMESPACES();
        ASSERT_TRUE(hosts.valid());
        ASSERT_TRUE(program.ready());
        ASSERT_TRUE(reader.ready());
        {
            const NetworkNamespace::Scope there = hosts.phone.enter();
            ASSERT_NE(phone.listen(hosts.phoneAddress.toString(), 1716), 0);
            announcer = std::make_unique<UdpPeer>(0, hosts.phoneAddress); // stays on the phone's host
        }
        program.setTransportPreference(std::nullopt);
        program.startIn(hosts.computer);
        const std::optional<qint64> started = program.ownerPid();
        ASSERT_TRUE(started);
        pid = *started;
    }

    // From the first window to the progress card, by keyboard: the pairing
    // screen, search, choose, Pair.
    void searchChooseAndPair()
    {
        ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, QStringLiteral("Pair a Device")); }))
            << qPrintable(program.firstErrors());
        ASSERT_TRUE(nimbrel::testing::focusWindowTitled(QStringLiteral("Nimbrel")));
        ASSERT_TRUE(tabTo(reader, pid, [](const QString& name) { return name == u"Pair a Device"; }));
        ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
        ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, QStringLiteral("Search for Devices")); }));
        ASSERT_TRUE(tabTo(reader, pid, [](const QString& name) { return name == u"Search for Devices"; }));
        ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
        // The phone says who it is, as it does on joining a network, until the search lists it.
        QTimer announce;
        QObject::connect(&announce, &QTimer::timeout, [this] {
            announcer->sendTo(hosts.computerAddress, 1716, phone.identityDatagram(1716));
        });
        announce.start(1500ms);
        ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, phoneName); }));
        announce.stop();
        ASSERT_TRUE(tabTo(reader, pid, [](const QString& name) { return name == u"Found devices"; }));
        ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
        ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) {
            return shows(nodes, QStringLiteral("Pair with %1?").arg(phoneName)) && ScreenReader::focusedName(nodes) == u"Pair";
        }));
        ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    }

    TwoHosts hosts;
    ProgramFixture program;
    ScreenReader reader {program.client(), program.busAddress()};
    StandInPhone phone;
    std::unique_ptr<UdpPeer> announcer;
    qint64 pid = 0;
};

// The phone's side: answers the dial, shows its key, answers as the case says
// and hands the link back for what comes after.
std::optional<StandInPhone::Answered> answerAs(StandInPhone& phone, Answer answer, PhonePrompt& prompt)
{
    std::optional<StandInPhone::Answered> link = phone.answerDial(20s);
    if (!link)
        return std::nullopt;
    StandInPhone::PairingPlan plan {.answer = answer};
    plan.prompt = [&prompt](const QString& key) { prompt.show(key); };
    phone.answerPairing(*link, plan, answer == Answer::silence ? 60s : 30s);
    return link;
}

TEST_P(StandInPairing, TheProgressCardShowsThePhonesOwnKeyAndTheAnswerDecidesTheCard)
{
    const Answer answer = GetParam();
    ASSERT_NO_FATAL_FAILURE(searchChooseAndPair());
    PhonePrompt prompt;
    Background<std::optional<StandInPhone::Answered>> side([&] { return answerAs(phone, answer, prompt); });

    // The key the stand-in worked out from the two certificates, and the card's.
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return !prompt.shownKey().isEmpty(); }, 20s));
    const QString key = prompt.shownKey();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}$")).match(key).hasMatch()) << qPrintable(key);
    const auto cardKey = [](const Nodes& nodes) {
        for (const ScreenReader::Node& node : nodes) {
            if (node.description == u"Verification key")
                return node.name;
        }
        return QString();
    };
    EXPECT_TRUE(reader.waitUntil(pid, [&](const Nodes& nodes) { return !cardKey(nodes).isEmpty(); }));
    EXPECT_EQ(cardKey(reader.last()), key);
    EXPECT_TRUE(shows(reader.last(), QStringLiteral("Accept only if your phone shows the same key.")));
    prompt.release();

    if (answer != Answer::accept) {
        const QString reason = answer == Answer::decline
            ? QStringLiteral("The phone declined the pairing request.")
            : QStringLiteral("The phone didn't respond.  Make sure it's nearby and try again.");
        EXPECT_TRUE(reader.waitUntil(pid, [&](const Nodes& nodes) {
            return shows(nodes, QStringLiteral("Pairing Failed")) && shows(nodes, reason);
        }, 60s));
        side.wait(60s);
        return;
    }
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, QStringLiteral("Paired with %1").arg(phoneName)); }));
    std::optional<std::optional<StandInPhone::Answered>> link = side.wait(10s);
    ASSERT_TRUE(link && *link);

    // Continue, then back to the pairing screen through the phone's card, and Forget.
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    ASSERT_TRUE(tabTo(reader, pid, [](const QString& name) { return name.startsWith(phoneName + QStringLiteral(", Connected")); }));
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, QStringLiteral("Already Connected")); }));
    ASSERT_TRUE(tabTo(reader, pid, [](const QString& name) { return name == u"Forget This Device"; }));
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, QStringLiteral("Forget this device?")); }));
    ASSERT_TRUE(tabTo(reader, pid, [](const QString& name) { return name == u"Forget Device"; }));
    Background<bool> unpaired([&] {
        for (;;) {
            const std::optional<QByteArray> line = (*link)->connection->receiveLine(20s);
            if (!line)
                return false;
            const QJsonObject packet = QJsonDocument::fromJson(*line).object();
            if (packet.value(QStringLiteral("type")).toString() == u"kdeconnect.pair")
                return packet.value(QStringLiteral("body")).toObject().value(QStringLiteral("pair")).toBool(true) == false;
        }
    });
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    EXPECT_EQ(unpaired.wait(25s), true);
    EXPECT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, QStringLiteral("Search for Devices")); }));
}

INSTANTIATE_TEST_SUITE_P(Answers, StandInPairing, ::testing::Values(Answer::accept, Answer::decline, Answer::silence),
                         [](const auto& info) {
                             switch (info.param) {
                             case Answer::accept: return "Accept";
                             case Answer::decline: return "Decline";
                             case Answer::silence: return "Silence";
                             }
                             return "";
                         });

} // namespace
} // namespace nimbrel
