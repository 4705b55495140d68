/*
 * Puts the program together inside the test process, with its own settings, folders and session
 * bus, so a test can reach both its objects and its bus interface. A test checks that the bus
 * runs, calls start, then pairDemoPhone, and after that uses the hub directly or sends messages
 * with call. Two connections to the same bus keep the program's side and the caller's side apart.
 */
#pragma once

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

namespace nimbrel::testing {

// The program's composition on the demo phone, in this process, reached over
// a private session bus the way a script reaches it.
struct DemoProgram {
    // The order of the members matters: the connections need the bus address, the settings need
    // the folder, and the face needs a connection and the clock.
    PrivateSessionBus bus;
    TempFolder folder;
    SystemClock clock;
    Settings settings {folder.file(QStringLiteral("Nimbrel.conf"))};
    QDBusConnection programBus = QDBusConnection::connectToBus(bus.address(), QStringLiteral("demo-program"));
    QDBusConnection script = QDBusConnection::connectToBus(bus.address(), QStringLiteral("demo-script"));
    BusFace face {programBus, clock};
    std::unique_ptr<InstanceName> name;
    std::unique_ptr<NimbrelApp> app;

    // The preference is stored before the app is made, so the app finds the demo already chosen.
    // On false there is no app, and the other methods must not be called.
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
        return spinUntil([&] { return app->hub().isConnected() && app->hub().state().isReachable.peek(); },
                         std::chrono::seconds(10));
    }
    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(bus_names::service, bus_names::path, interface, method);
        message.setArguments(arguments);
        // Sent without blocking, because the program that answers lives in this same process and
        // needs its event loop. The wait ends after 20 seconds, before the call's own limit of 30,
        // and an unanswered call then gives a message that is not a reply.
        QDBusPendingCall pending = script.asyncCall(message, 30000);
        waitForAnswer(pending, std::chrono::seconds(20));
        return pending.reply();
    }

    ~DemoProgram()
    {
        // The app goes first, while the name, the connections and the settings it was given still
        // exist. The connections are then dropped by name, since Qt would otherwise hand the next
        // fixture the old connection, to a bus that is gone.
        app.reset();
        name.reset();
        QDBusConnection::disconnectFromBus(programBus.name());
        QDBusConnection::disconnectFromBus(script.name());
    }
};

} // namespace nimbrel::testing
