#include "StandInProgram.h"
#include "XKeyboard.h"

#include "support/Waiting.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using nimbrel::testing::Background;
using nimbrel::testing::PhonePrompt;
using nimbrel::testing::pressKeys;
using nimbrel::testing::ScreenReader;
using nimbrel::testing::StandInPhone;
using nimbrel::testing::StandInProgram;
using nimbrel::testing::tabTo;
using Answer = nimbrel::testing::StandInPhone::PairingPlan::Answer;

namespace nimbrel {
namespace {

using Nodes = QList<ScreenReader::Node>;
using testing::shows;
const QString phoneName = nimbrel::testing::standInPhoneName;

class StandInPairing : public ::testing::TestWithParam<Answer>, protected StandInProgram {
protected:
    void SetUp() override
    {
        NIMBREL_SKIP_WITHOUT_NAMESPACES();
        // A failed ASSERT inside start() only leaves start(), so this wrapper is what stops the
        // set-up as well.
        ASSERT_NO_FATAL_FAILURE(start());
    }
};

TEST_P(StandInPairing, TheProgressCardShowsThePhonesOwnKeyAndTheAnswerDecidesTheCard)
{
    const Answer answer = GetParam();
    ASSERT_NO_FATAL_FAILURE(searchChooseAndPair());
    PhonePrompt prompt;
    // The phone's side runs apart because it blocks until release() is called. It uses prompt and
    // answer by reference, so both are declared before it.
    Background<std::optional<StandInPhone::Answered>> side([&] { return answerAs(answer, prompt); });

    // The key the stand-in worked out from the two certificates, and the card's.
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return !prompt.shownKey().isEmpty(); }, nimbrel::testing::patience));
    const QString key = prompt.shownKey();
    // Eight upper-case hexadecimal digits, such as 0A1B2C3D.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}$")).match(key).hasMatch()) << qPrintable(key);
    // On the card the key is the node's name and the description says what it is, so it is found
    // by the description. Empty means the card does not show it yet.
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
    // The phone answers only now; an earlier answer could replace the card before its key was
    // read.
    prompt.release();

    if (answer != Answer::accept) {
        const QString reason = answer == Answer::decline
            ? QStringLiteral("The phone declined the pairing request.")
            : QStringLiteral("The phone didn't respond.  Make sure it's nearby and try again.");
        // Both texts must stand in the same read. The long bound leaves time for a silent phone,
        // where the program has to give up by itself.
        EXPECT_TRUE(reader.waitUntil(pid, [&](const Nodes& nodes) {
            return shows(nodes, QStringLiteral("Pairing Failed")) && shows(nodes, reason);
        }, 60s));
        // The background work still refers to this function's variables, so it is waited for
        // before returning.
        side.wait(60s);
        return;
    }
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, QStringLiteral("Paired with %1").arg(phoneName)); }));
    // The outer optional comes from the wait and the inner one is empty when no connection reached
    // the phone, so both are checked before the link is used.
    std::optional<std::optional<StandInPhone::Answered>> link = side.wait(10s);
    ASSERT_TRUE(link && *link);

    // Continue, then back to the pairing screen through the phone's card, and Forget.
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    // Only the start of the card's name is matched, as more text may follow the connected state.
    ASSERT_TRUE(tabTo(reader, pid, [](const QString& name) { return name.startsWith(phoneName + QStringLiteral(", Connected")); }));
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, QStringLiteral("Already Connected")); }));
    ASSERT_TRUE(tabTo(reader, pid, [](const QString& name) { return name == u"Forget This Device"; }));
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, QStringLiteral("Forget this device?")); }));
    ASSERT_TRUE(tabTo(reader, pid, [](const QString& name) { return name == u"Forget Device"; }));
    // The phone listens from before the confirming key press, on the connection the pairing left
    // open.
    Background<bool> unpaired([&] {
        for (;;) {
            // Other packets may come first and are passed over. The 20 s count anew for each line,
            // and a line that does not come ends the loop with false.
            const std::optional<QByteArray> line = (*link)->connection->receiveLine(20s);
            if (!line)
                return false;
            const QJsonObject packet = QJsonDocument::fromJson(*line).object();
            // A missing pair field reads as true, so only an explicit false counts as the phone
            // being told to unpair.
            if (packet.value(QStringLiteral("type")).toString() == u"kdeconnect.pair")
                return packet.value(QStringLiteral("body")).toObject().value(QStringLiteral("pair")).toBool(true) == false;
        }
    });
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    // The wait is longer than the 20 s for one line, so a quiet connection is reported by the loop
    // itself.
    EXPECT_EQ(unpaired.wait(25s), true);
    EXPECT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, QStringLiteral("Search for Devices")); }));
}

// The lambda gives each case a readable ending, such as Accept, in place of a number in the test's
// name.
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
