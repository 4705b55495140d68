#pragma once

#include "base/ObservedSettings.h"
#include "base/Settings.h"
#include "support/NoShell.h"
#include "support/PrivateSessionBus.h"
#include "support/StandInPhone.h"
#include "support/TempFolder.h"
#include "transport/NetworkPhone.h"

#include <QProcess>

#include <functional>
#include <memory>
#include <optional>

class QThread;

namespace nimbrel {

class AppearanceModel;
class ConnectionService;
class DesktopNotifier;
class FreedesktopBanners;
class MainWindow;
class SystemAppearance;

namespace bench {

// The program's road from the phone to the desktop in one process: the
// stand-in phone on loopback, the real transport (on `transportThread` when
// one is given), the hub, its banners on a private bus to the bench's banner
// server in a process of its own, and the main window on the Notifications section.
class StandInDesk {
public:
    // `letPass` lets that many seconds go by on the clock (real or the bench's).
    StandInDesk(Clock& clock, QThread* transportThread, std::function<bool(int seconds)> letPass);
    ~StandInDesk();

    // Starts the server and every part, pairs with the phone and waits out
    // the first requests after pairing, during which no banner is shown.
    bool start();
    // The phone writes the bytes on its live link.
    bool send(const QByteArray& bytes);
    // The event loop drained and every other thread asleep: nothing is under
    // way. False when that did not come within 30 s.
    static bool settle();
    // The server's standard output: one line per Notify.
    QProcess& server() { return server_; }

    testing::StandInPhone phone;
    std::optional<testing::StandInPhone::Answered> link;
    ConnectionService& hub() { return *hub_; }

private:
    bool pair();

    Clock& clock_;
    QThread* transportThread_;
    std::function<bool(int)> letPass_;
    testing::TempFolder folder_;
    testing::PrivateSessionBus bus_;
    QProcess server_;
    Settings settings_ {folder_.file(QStringLiteral("Nimbrel.conf"))};
    ObservedSettings observed_ {settings_};
    quint16 phonePort_ = phone.listen();
    std::unique_ptr<NetworkPhone> real_;
    std::unique_ptr<FreedesktopBanners> banners_;
    std::unique_ptr<DesktopNotifier> notifier_;
    std::unique_ptr<ConnectionService> hub_;
    std::unique_ptr<SystemAppearance> system_;
    std::unique_ptr<AppearanceModel> appearance_;
    testing::NoShell shell_;
    std::unique_ptr<MainWindow> window_;
};

} // namespace bench
} // namespace nimbrel
