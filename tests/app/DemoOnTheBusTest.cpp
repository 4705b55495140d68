#include "ProgramFixture.h"
#include "app/BusFace.h"
#include "app/InstanceName.h"
#include "app/NimbrelApp.h"
#include "model/BusNames.h"
#include "model/TransportPreference.h"
#include "support/PrivateSessionBus.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"
#include "transport/DemoPhones.h"

#include <QDBusPendingCall>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using nimbrel::testing::spinUntil;

namespace nimbrel {
namespace {

// The program's composition on the demo phone, in this process, reached over
// a private session bus the way a script reaches it.
struct DemoOnTheBus {
    nimbrel::testing::PrivateSessionBus bus;
    nimbrel::testing::TempFolder folder;
    SystemClock clock;
    Settings settings {folder.file(QStringLiteral("Nimbrel.conf"))};
    QDBusConnection programBus = QDBusConnection::connectToBus(bus.address(), QStringLiteral("demo-program"));
    QDBusConnection script = QDBusConnection::connectToBus(bus.address(), QStringLiteral("demo-script"));
    BusFace face {programBus, clock};
    std::unique_ptr<InstanceName> name;
    std::unique_ptr<NimbrelApp> app;

    bool start()
    {
        settings.setText(transportPreferenceKey, QStringLiteral("demo"));
        name = std::make_unique<InstanceName>(programBus, face);
        if (name->claim(false) != InstanceName::Claim::owned)
            return false;
        app = std::make_unique<NimbrelApp>(NimbrelApp::Setup {
            .clock = clock,
            .settings = settings,
            .folders = AppFolders {folder.file(QStringLiteral("data")), folder.file(QStringLiteral("cache"))},
            .bus = programBus,
            .startNewInstance = [] { return false; },
        });
        face.serve(*app);
        app->launch(false, {});
        return true;
    }
    // Picks the demo's first phone, as its pairing pane does.
    bool pairDemoPhone()
    {
        app->hub().requestPair(demoPhones().first());
        return spinUntil([&] { return app->hub().isConnected() && app->hub().state().isReachable.peek(); }, 10s);
    }
    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(bus_names::service, bus_names::path, interface, method);
        message.setArguments(arguments);
        QDBusPendingCall pending = script.asyncCall(message, 30000);
        nimbrel::testing::waitForAnswer(pending, 20s);
        return pending.reply();
    }

    ~DemoOnTheBus()
    {
        app.reset();
        name.reset();
        QDBusConnection::disconnectFromBus(programBus.name());
        QDBusConnection::disconnectFromBus(script.name());
    }
};

TEST(DemoOnTheBus, EveryActionAnswersOnThePairedDemoPhone)
{
    DemoOnTheBus demo;
    ASSERT_TRUE(demo.bus.busRunning());
    ASSERT_TRUE(demo.start());
    ASSERT_TRUE(demo.pairDemoPhone());

    const QString phone = bus_names::phoneInterface;
    struct Case {
        QString method;
        QVariantList arguments;
        QVariantList answer;
    };
    const std::vector<Case> cases {
        {QStringLiteral("RingPhone"), {}, {QStringLiteral("Ringing your phone.")}},
        {QStringLiteral("SendToPhone"), {QStringLiteral("www.example.org")}, {QStringLiteral("Sent to your phone.")}},
        {QStringLiteral("CopyToPhoneClipboard"), {QStringLiteral("hello")},
         {QStringLiteral("Copied to your phone's clipboard.")}},
        {QStringLiteral("SendTextMessage"), {QStringLiteral("+1 555 0100"), QStringLiteral("On my way")},
         {QStringLiteral("Message sent.")}},
        {QStringLiteral("GetPhoneBattery"), {}, {82, QStringLiteral("Your phone's battery is at 82%.")}},
    };
    for (const Case& c : cases) {
        const QDBusMessage reply = demo.call(phone, c.method, c.arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(c.method) << qPrintable(reply.errorMessage());
        EXPECT_EQ(reply.arguments(), c.answer) << qPrintable(c.method);
    }

    const QDBusMessage shared = demo.call(bus_names::servicesInterface, QStringLiteral("SendToPhone"),
                                          {QStringList {}, QStringLiteral(" a note ")});
    EXPECT_EQ(shared.type(), QDBusMessage::ReplyMessage);
}

} // namespace
} // namespace nimbrel
