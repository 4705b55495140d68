#pragma once

#include "base/Settings.h"
#include "hub/ConnectionService.h"
#include "support/Ids.h"
#include "support/ManualClock.h"
#include "support/MockTransport.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"

#include <QCoreApplication>

#include <memory>

namespace nimbrel::testing {

inline DeviceStatus phoneStatus(const QString& id = phoneId, const QString& name = QStringLiteral("Pixel"))
{
    DeviceStatus status;
    status.id = id;
    status.name = name;
    return status;
}

inline MessageThread thread(const QString& id, QList<QString> addresses = {}, bool unread = false)
{
    MessageThread t;
    t.id = id;
    t.addresses = std::move(addresses);
    t.contactName = t.addresses.isEmpty() ? QStringLiteral("Unknown") : t.addresses.join(QStringLiteral(", "));
    t.unreadCount = unread ? 1 : 0;
    return t;
}

// A hub over a transport of the test's choice, with its settings and folders
// in a fresh folder and time on a manual clock.
template <typename Transport = MockTransport>
struct HubFixtureOf {
    TempFolder folder;
    ManualClock clock;
    Settings settings {folder.file(QStringLiteral("Nimbrel.conf"))};
    Transport transport;
    DesktopNotifier* notifier = nullptr;
    DesktopClipboard* clipboard = nullptr;
    UrlOpener* urlOpener = nullptr;
    SystemLifecycleObserving* lifecycle = nullptr;
    DemoFolder* demoPhotos = nullptr;
    bool demo = false;
    std::unique_ptr<ConnectionService> hub;

    ConnectionService& make()
    {
        hub = std::make_unique<ConnectionService>(ConnectionService::Collaborators {
            .transport = transport,
            .clock = clock,
            .settings = settings,
            .folders = AppFolders {folder.file(QStringLiteral("data")), folder.file(QStringLiteral("cache"))},
            .knownSenderDirectory = folder.file(QStringLiteral("KnownSenders")),
            .lifecycle = lifecycle,
            .notifier = notifier,
            .clipboard = clipboard,
            .urlOpener = urlOpener,
            .isDemoTransport = demo,
            .demoPhotos = demoPhotos,
        });
        return *hub;
    }
    const HubState& state() const { return hub->state(); }

    // Applies events as the event loop would.
    void apply(const DeviceEvent& event) { hub->handleEvent(event); }
    // Pairs a phone and waits until its files have loaded.
    void pair(const DeviceStatus& status = phoneStatus())
    {
        apply(device_event::PairingAccepted {status});
        if (!demo)
            spinUntil([this] { return state().knownSenders.peek().has_value(); }, std::chrono::seconds(5));
    }
    // Delivers what is queued for this thread (events emitted by the transport).
    void settle() { QCoreApplication::processEvents(); }
};

using HubFixture = HubFixtureOf<>;

} // namespace nimbrel::testing
