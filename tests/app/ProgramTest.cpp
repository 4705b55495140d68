#include "ProgramFixture.h"

#include "base/Settings.h"
#include "model/BusNames.h"
#include "model/TransportPreference.h"
#include "support/Waiting.h"

#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace std::chrono_literals;
using nimbrel::testing::ProgramFixture;
using nimbrel::testing::spinUntil;
using nimbrel::testing::waitForExit;

namespace nimbrel {
namespace {

const QString phone = bus_names::phoneInterface;

QString errorOf(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName() + QStringLiteral(": ") + reply.errorMessage() : QString();
}

// A window of the display with this title, as the window manager lists it.
bool windowTitled(const QString& title)
{
    QProcess list;
    list.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    list.waitForFinished(10000);
    return QString::fromUtf8(list.readAllStandardOutput()).contains(QStringLiteral("\"%1\"").arg(title));
}

// Each photo dragged out leaves a link or a whole copy in the cache; what
// earlier runs left goes once the program starts.
TEST(Program, StartsByPurgingTheDragFilesOfEarlierRuns)
{
    ProgramFixture program;
    ASSERT_TRUE(program.ready());
    const QString leftover = program.homeFolder() + QStringLiteral("/cache/Nimbrel/drags/earlier/drag/IMG_1.jpg");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(leftover).path()));
    QFile file(leftover);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("a photo") == 7);
    file.close();
    ASSERT_TRUE(program.startDemo());
    EXPECT_TRUE(nimbrel::testing::pollUntil([&] { return !QFileInfo::exists(QFileInfo(leftover).path()); }));
}

TEST(Program, AnswersEveryActionOnTheBusWithoutAPhone)
{
    ProgramFixture program;
    ASSERT_TRUE(program.ready());
    program.setTransportPreference(QStringLiteral("demo")); // the demo starts unpaired
    program.start();
    ASSERT_TRUE(program.ownerPid());

    // Refused inputs answer at once; the rest wait their 15 s for a phone, all at the same time.
    const QDBusMessage blank = program.call(phone, QStringLiteral("SendToPhone"), {QStringLiteral(" \n ")}, 3s);
    EXPECT_EQ(errorOf(blank), u"com.tolvane.Nimbrel.Error.NothingToSend: There's nothing to send.");
    const QDBusMessage badRecipient = program.call(phone, QStringLiteral("SendTextMessage"),
                                                   {QStringLiteral("12"), QStringLiteral("hi")}, 3s);
    EXPECT_EQ(errorOf(badRecipient), u"com.tolvane.Nimbrel.Error.BadRecipient: That isn't a phone number or email "
                                     u"address Nimbrel can send a message to.");

    std::vector<std::pair<QString, QDBusPendingCall>> waiting {
        {QStringLiteral("RingPhone"), program.callLater(phone, QStringLiteral("RingPhone"), {})},
        {QStringLiteral("SendToPhone"), program.callLater(phone, QStringLiteral("SendToPhone"), {QStringLiteral("hi")})},
        {QStringLiteral("CopyToPhoneClipboard"),
         program.callLater(phone, QStringLiteral("CopyToPhoneClipboard"), {QStringLiteral("hi")})},
        {QStringLiteral("SendTextMessage"), program.callLater(phone, QStringLiteral("SendTextMessage"),
                                                              {QStringLiteral("+1 555 0100"), QStringLiteral("hi")})},
        {QStringLiteral("GetPhoneBattery"), program.callLater(phone, QStringLiteral("GetPhoneBattery"), {})},
    };
    // Meanwhile the program goes on answering.
    const QDBusMessage services = program.call(bus_names::servicesInterface, QStringLiteral("SendToPhone"),
                                               {QStringList {}, QStringLiteral("  ")}, 3s);
    EXPECT_EQ(errorOf(services), u"com.tolvane.Nimbrel.Error.NothingToSend: There was no file, text, or link to "
                                 u"send to your phone.");
    // Over-long inputs are refused before anything waits.
    const QString huge(1'000'001, u'a');
    EXPECT_EQ(errorOf(program.call(phone, QStringLiteral("SendToPhone"), {huge}, 3s)),
              u"com.tolvane.Nimbrel.Error.TooLong: That's too much text for your phone's clipboard.");
    EXPECT_EQ(errorOf(program.call(phone, QStringLiteral("SendTextMessage"), {QString(400, u'5'), QStringLiteral("hi")}, 3s)),
              u"com.tolvane.Nimbrel.Error.BadRecipient: That isn't a phone number or email address Nimbrel can send a "
              u"message to.");
    EXPECT_EQ(errorOf(program.call(bus_names::servicesInterface, QStringLiteral("SendToPhone"),
                                   {QStringList(10'001, QStringLiteral("/a")), QString()}, 3s)),
              u"com.tolvane.Nimbrel.Error.TooLong: That's too much to send to your phone at once.");
    // A text without a paired phone is refused as a file is, not queued for a phone that never comes.
    waiting.emplace_back(QStringLiteral("Services.SendToPhone"),
                         program.callLater(bus_names::servicesInterface, QStringLiteral("SendToPhone"),
                                           {QStringList {}, QStringLiteral("https://example.org")}));

    for (auto& [method, call] : waiting) {
        ASSERT_TRUE(nimbrel::testing::waitForAnswer(call, 25s)) << qPrintable(method);
        EXPECT_EQ(errorOf(call.reply()), u"com.tolvane.Nimbrel.Error.NotPaired: No phone is paired with Nimbrel.  "
                                         u"Open Nimbrel to pair your phone.")
            << qPrintable(method);
    }
}

// The bus hands the calls that started the program over the moment the
// program owns its name, long before it has finished starting.
TEST(Program, AStartByTheBusAnswersTheCallsThatStartedIt)
{
    ProgramFixture program;
    ASSERT_TRUE(program.ready());
    program.setTransportPreference(QStringLiteral("demo"));
    ASSERT_TRUE(program.makeActivatable());

    QDBusPendingCall activate = program.callLater(bus_names::applicationInterface, QStringLiteral("Activate"), {QVariantMap {}});
    QDBusPendingCall badRecipient = program.callLater(phone, QStringLiteral("SendTextMessage"),
                                                      {QStringLiteral("12"), QStringLiteral("hi")});
    ASSERT_TRUE(nimbrel::testing::waitForAnswer(activate, 30s));
    EXPECT_EQ(activate.reply().type(), QDBusMessage::ReplyMessage) << qPrintable(errorOf(activate.reply()));
    ASSERT_TRUE(nimbrel::testing::waitForAnswer(badRecipient, 10s));
    EXPECT_EQ(errorOf(badRecipient.reply()), u"com.tolvane.Nimbrel.Error.BadRecipient: That isn't a phone number or "
                                             u"email address Nimbrel can send a message to.");
    EXPECT_TRUE(spinUntil([] { return windowTitled(QStringLiteral("Nimbrel")); }, nimbrel::testing::patience)) << "Activate shows the window";
    EXPECT_EQ(program.instances().size(), 1u);
}

// The video decoders and all they pull in are opened at the first video, not at start.
TEST(Program, StartsWithoutTheVideoDecoders)
{
    ProgramFixture program;
    ASSERT_TRUE(program.ready());
    program.setTransportPreference(QStringLiteral("demo"));
    program.start();
    ASSERT_TRUE(program.ownerPid());
    QFile maps(QStringLiteral("/proc/%1/maps").arg(*program.ownerPid()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_TRUE(mapped.contains("libQt6Widgets"));
    EXPECT_FALSE(mapped.contains("libavcodec"));
    EXPECT_FALSE(mapped.contains("libavformat"));
}

TEST(Program, ASecondLaunchHandsItsUrlToTheFirstAndEnds)
{
    ProgramFixture program;
    ASSERT_TRUE(program.ready());
    program.setTransportPreference(QStringLiteral("demo"));
    program.start();
    const std::optional<qint64> first = program.ownerPid();
    ASSERT_TRUE(first);

    EXPECT_EQ(program.runToEnd({QStringLiteral("sms:+15550100?body=See%20you")}), 0);
    // "Send to Phone" with nothing chosen is refused by the running one, and says so.
    EXPECT_EQ(program.runToEnd({QStringLiteral("--send-to-phone")}), 1);
    EXPECT_TRUE(spinUntil([&] { return program.firstErrors().contains(u"incoming URL, scheme \"sms\""); }, nimbrel::testing::patience))
        << qPrintable(program.firstErrors());
    EXPECT_EQ(program.ownerPid(), first);
    EXPECT_EQ(program.instances().size(), 1u);
}

// The real program on the real transport, in a network namespace of its own.
struct ProgramOnTheRealTransport : ::testing::Test {
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the real transport runs only in a network namespace, which needs root";
        ASSERT_TRUE(program.ready());
        program.setTransportPreference(std::nullopt);
        program.start({}, true);
        started = program.ownerPid();
        ASSERT_TRUE(started);
    }

    ProgramFixture program;
    std::optional<qint64> started;
};

// The real phone comes from the network module, which the program opens once
// its window is up: found where the build puts it, with Qt Network and OpenSSL.
TEST_F(ProgramOnTheRealTransport, OpensTheNetworkModuleOnceItsWindowIsUp)
{
    const std::optional<qint64> pid = started;
    const auto loaded = [&] {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(*pid));
        const QByteArray mapped = maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
        return mapped.contains("libnimbrel-network.so") && mapped.contains("libQt6Network") && mapped.contains("libssl");
    };
    // What a process has mapped raises no event: look again now and then.
    QTimer again;
    again.start(50ms);
    EXPECT_TRUE(spinUntil(loaded, nimbrel::testing::patience)) << qPrintable(program.firstErrors());
    EXPECT_FALSE(program.firstErrors().contains(u"network module")) << qPrintable(program.firstErrors());
}

TEST_F(ProgramOnTheRealTransport, RelaunchIntoAndOutOfTheDemoLeavesExactlyOneInstance)
{
    std::optional<qint64> running = started;

    for (const QString& choice : {QStringLiteral("demo"), QStringLiteral("kde")}) {
        const QDBusMessage asked = program.call(bus_names::applicationInterface, QStringLiteral("ActivateAction"),
                                                {QStringLiteral("relaunch"), QVariantList {choice}, QVariantMap {}}, 5s);
        ASSERT_EQ(asked.type(), QDBusMessage::ReplyMessage) << qPrintable(errorOf(asked));
        ASSERT_TRUE(waitForExit(*running, 30s)) << "the old instance quits once the new one has the name";
        const std::optional<qint64> next = program.ownerPid();
        ASSERT_TRUE(next);
        EXPECT_NE(next, running);
        running = next;
        EXPECT_EQ(program.instances(), std::vector<qint64> {*running});
        EXPECT_EQ(Settings(program.configFile()).text(transportPreferenceKey), choice);
    }
    program.call(bus_names::applicationInterface, QStringLiteral("ActivateAction"),
                 {QStringLiteral("quit"), QVariantList {}, QVariantMap {}}, 5s);
    EXPECT_TRUE(waitForExit(*running, 10s));
}

// Only the program's own actions run, with the values they take: nothing else
// on the bus may write the transport's choice or end the program.
TEST(Program, ApplicationActionsRefuseAnUnknownNameAndAnUnknownValue)
{
    ProgramFixture program;
    ASSERT_TRUE(program.ready());
    const std::optional<qint64> running = program.startDemo();
    ASSERT_TRUE(running);
    const std::pair<QString, QVariantList> refused[] = {
        {QStringLiteral("frobnicate"), {}},
        {QStringLiteral("relaunch"), {QStringLiteral("bluetooth")}},
        {QStringLiteral("relaunch"), {QStringLiteral("Demo")}},
        {QStringLiteral("relaunch"), {}},
        {QStringLiteral("relaunch"), {QStringLiteral("demo"), QStringLiteral("kde")}},
        {QStringLiteral("quit"), {QStringLiteral("now")}},
    };
    for (const auto& [name, parameters] : refused) {
        const QDBusMessage asked = program.call(bus_names::applicationInterface, QStringLiteral("ActivateAction"),
                                                {name, parameters, QVariantMap {}}, 5s);
        EXPECT_EQ(asked.type(), QDBusMessage::ErrorMessage) << qPrintable(name);
        EXPECT_EQ(asked.errorName(), u"org.freedesktop.DBus.Error.InvalidArgs") << qPrintable(name);
    }
    EXPECT_EQ(Settings(program.configFile()).text(transportPreferenceKey), u"demo");
    EXPECT_EQ(program.ownerPid(), running);
    EXPECT_EQ(program.instances(), std::vector<qint64> {*running});
}

TEST(Program, ARelaunchWhoseNewInstanceNeverComesKeepsTheOldOneWithAMessage)
{
    ProgramFixture program;
    ASSERT_TRUE(program.ready());
    program.setTransportPreference(QStringLiteral("demo"));
    // A copy of the program that is gone once it runs: the new instance cannot start.
    const QString copy = program.configFile() + QStringLiteral(".program");
    ASSERT_TRUE(QFile::copy(nimbrel::testing::nimbrelProgram(), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner);
    QProcess& first = program.start({}, false, copy);
    const std::optional<qint64> running = program.ownerPid();
    ASSERT_TRUE(running);
    QFile::remove(copy);

    const QDBusMessage asked = program.call(bus_names::applicationInterface, QStringLiteral("ActivateAction"),
                                            {QStringLiteral("relaunch"), QVariantList {QStringLiteral("kde")},
                                             QVariantMap {}}, 5s);
    ASSERT_EQ(asked.type(), QDBusMessage::ReplyMessage) << qPrintable(errorOf(asked));
    EXPECT_TRUE(spinUntil([] { return windowTitled(QStringLiteral("Nimbrel couldn't restart")); }, nimbrel::testing::patience));
    EXPECT_FALSE(spinUntil([&] { return first.state() == QProcess::NotRunning; }, 2s));
    EXPECT_EQ(program.ownerPid(), running);
}

} // namespace
} // namespace nimbrel
