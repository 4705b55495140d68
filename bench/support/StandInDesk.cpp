/*
 * Builds the path from phone to banner inside a bench process and drives it. start() brings up the
 * banner server, the transport, the hub and the window, each after the parts it is handed, and
 * finishes with pair(). After that, send() writes into the link that pair() stored, and settle()
 * waits for the effects to run out. The phone's own calls in pair() and send() run on a background
 * thread, with waits limited to 30 s.
 */
#include "support/StandInDesk.h"

#include "hub/ConnectionService.h"
#include "hub/DesktopNotifier.h"
#include "model/AppSection.h"
#include "platform/linux/FreedesktopBanners.h"
#include "support/BannerServer.h"
#include "support/StandInLink.h"
#include "support/Waiting.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/SystemAppearance.h"
#include "ui/main-window/MainWindow.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDBusConnectionInterface>
#include <QJsonDocument>

namespace nimbrel::bench {

using namespace std::chrono_literals;

StandInDesk::StandInDesk(Clock& clock, QThread* transportThread, std::function<bool(int)> letPass)
    : clock_(clock)
    , transportThread_(transportThread)
    , letPass_(std::move(letPass))
{
}

StandInDesk::~StandInDesk()
{
    // The window was given the hub and the hub the transport, so they go in the reverse of the
    // order start() made them.
    window_.reset();
    hub_.reset();
    if (real_ && transportThread_) {
        // What lives on the transport's thread is destroyed there.
        QMetaObject::invokeMethod(&real_->transport(), [this] { real_.reset(); }, Qt::BlockingQueuedConnection);
    }
    // Already empty after the call above; without a transport thread, this is what destroys the
    // transport.
    real_.reset();
    server_.terminate();
    server_.waitForFinished();
}

bool StandInDesk::start()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child process inherits this variable and so finds the private bus instead of the user's
    // session bus.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.address());
    server_.setProcessEnvironment(environment);
    server_.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(bannerServerOption)});
    QDBusConnection bus = QDBusConnection::connectToBus(bus_.address(), QStringLiteral("desk"));
    const QString name = QStringLiteral("org.freedesktop.Notifications");
    // The child starts in its own time, so nothing that shows banners is made until it owns the
    // notifications name.
    if (!bus.isConnected() || !testing::spinUntil([&] { return bus.interface()->isServiceRegistered(name).value(); }, 30s))
        return false;

    const MakeStandInLink make = openStandInLink();
    const AppFolders folders {folder_.file(QStringLiteral("data")), folder_.file(QStringLiteral("cache"))};
    // A module that did not open and an entry that answered null both leave real_ empty, and
    // start() fails below.
    if (make)
        real_.reset(make(clock_, settings_, folders, QJsonDocument(phone.identityBody()).toJson(), phonePort_,
                         transportThread_));
    if (!real_)
        return false;
    banners_ = std::make_unique<FreedesktopBanners>(bus, QStringLiteral("Nimbrel"), QStringLiteral("com.tolvane.Nimbrel"));
    notifier_ = std::make_unique<DesktopNotifier>(*banners_, settings_);
    hub_ = std::make_unique<ConnectionService>(ConnectionService::Collaborators {
        .transport = real_->transport(), .clock = clock_, .settings = settings_, .folders = folders,
        .knownSenderDirectory = folder_.file(QStringLiteral("KnownSenders")), .notifier = notifier_.get()});
    system_ = std::make_unique<SystemAppearance>(nullptr);
    appearance_ = std::make_unique<AppearanceModel>(observed_, *system_);
    window_ = std::make_unique<MainWindow>(MainWindow::Collaborators {*hub_, shell_, observed_, *appearance_});
    window_->resize(900, 600);
    window_->show();
    hub_->activate();
    return testing::spinUntil([&] { return banners_->isAvailable(); }, 30s) && pair();
}

bool StandInDesk::pair()
{
    if (!letPass_(2)) // the phone admits one dial a second
        return false;
    // The phone's side is started before requestPair(), so that this thread is free to run the
    // hub's half of the pairing.
    testing::Background<std::optional<testing::StandInPhone::Answered>> side([this] {
        std::optional<testing::StandInPhone::Answered> answered = phone.answerDial();
        if (answered)
            phone.answerPairing(*answered, {testing::StandInPhone::PairingPlan::Answer::accept, false, {}});
        return answered;
    });
    QCoro::Task<> pairing
        = hub_->requestPair(DiscoveredDevice {phone.deviceId(), QStringLiteral("Stand-in phone"), {}});
    // The outer optional is empty when the wait ran out, the inner one when the phone answered no
    // dial.
    std::optional<std::optional<testing::StandInPhone::Answered>> answered = side.wait(30s);
    if (!answered || !*answered)
        return false;
    link = std::move(*answered);
    if (!testing::spinUntil([&] { return hub_->isConnected() && hub_->state().isReachable.peek(); }, 30s))
        return false;
    window_->showSection(AppSection::notifications);
    return letPass_(20);
}

bool StandInDesk::settle()
{
    const QDeadlineTimer deadline(30s);
    for (;;) {
        while (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) {
        }
        QCoreApplication::sendPostedEvents();
        // The threads are looked at first and the events once more after that: a thread may have
        // posted something just before it fell asleep. If that last pass finds work, the loop goes
        // round again.
        if (testing::otherThreadsAsleep() && !QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents))
            return true;
        if (deadline.hasExpired())
            return false;
        // The condition is never true, so this is just a 1 ms pause between looks.
        testing::spinUntil([] { return false; }, 1ms);
    }
}

bool StandInDesk::send(const QByteArray& bytes)
{
    // Needs a link, so start() must have succeeded. A write that does not finish in 30 s counts as
    // failed.
    testing::Background<bool> side([this, bytes] { return link->connection->send(bytes); });
    return side.wait(30s).value_or(false);
}

} // namespace nimbrel::bench
