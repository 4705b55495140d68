/*
 * Checks that TrayHostWatch knows whether anything on the desktop can hold a tray icon, by both
 * ways it can learn it. The first test gives it only a session bus, where StandInWatcher plays the
 * panel's StatusNotifier watcher; the second adds the X display, where a selection's owner plays
 * an XEmbed tray. In both, the host comes and goes while one watch is alive, and a second watch is
 * made when the host is already there. Each block ends before its bus connections are closed, so
 * the watches go first.
 */
#include "platform/linux/TrayHostWatch.h"

#include "platform/linux/QtXcbConnection.h"

#include "support/PrivateSessionBus.h"
#include "support/ScreenSelectionOwner.h"
#include "support/Waiting.h"

#include <QDBusConnectionInterface>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

using namespace std::chrono_literals;
using nimbrel::testing::spinUntil;

namespace nimbrel {
namespace {

// A StatusNotifier watcher as a panel runs it: its name, whether a host has
// registered, and the signals as hosts come and go.
class StandInWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
public:
    explicit StandInWatcher(QDBusConnection bus)
        : bus_(bus)
    {
        // The object is in place before the name is taken, so whoever sees the name appear can ask
        // it at once. The destructor goes the other way round, name first.
        bus_.registerObject(QStringLiteral("/StatusNotifierWatcher"), this, QDBusConnection::ExportAllProperties
                                | QDBusConnection::ExportAllSignals);
        bus_.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }
    ~StandInWatcher() override
    {
        bus_.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        bus_.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    }
    bool hostRegistered() const { return host_; }
    void setHost(bool host)
    {
        // The property changes before the signal goes out, so a listener that answers the signal
        // by reading the property gets the new value.
        host_ = host;
        if (host)
            Q_EMIT StatusNotifierHostRegistered();
        else
            Q_EMIT StatusNotifierHostUnregistered();
    }

Q_SIGNALS:
    void StatusNotifierHostRegistered();
    void StatusNotifierHostUnregistered();

private:
    QDBusConnection bus_;
    bool host_ = false;
};

TEST(TrayHostWatch, FollowsAStatusNotifierHostByTheWatchersSignalsNotItsNameAlone)
{
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tray-watch"));
    QDBusConnection panel = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tray-panel"));
    {
        // Without an X connection, only the bus can tell this watch of a host.
        TrayHostWatch watch(ours, nullptr);
        QSignalSpy changed(&watch, &TrayHostPresence::changed);
        auto watcher = std::make_unique<StandInWatcher>(panel);
        // The watcher's name comes first; a host registers later.
        ASSERT_TRUE(spinUntil([&] { return ours.interface()->isServiceRegistered(
                                                QStringLiteral("org.kde.StatusNotifierWatcher")).value(); }, nimbrel::testing::patience));
        // The bus knows the name now, but the watch may not have been told. Running the events
        // gives it the chance to draw the wrong conclusion before the check.
        QCoreApplication::processEvents();
        EXPECT_FALSE(watch.hasTrayHost()) << "a watcher without a host holds no icon";

        watcher->setHost(true);
        ASSERT_TRUE(spinUntil([&] { return watch.hasTrayHost(); }, nimbrel::testing::patience));
        // A watch made while the host is there learns it from its question.
        TrayHostWatch later(ours, nullptr);
        EXPECT_TRUE(spinUntil([&] { return later.hasTrayHost(); }, nimbrel::testing::patience));

        watcher->setHost(false);
        ASSERT_TRUE(spinUntil([&] { return !watch.hasTrayHost(); }, nimbrel::testing::patience));
        watcher->setHost(true);
        ASSERT_TRUE(spinUntil([&] { return watch.hasTrayHost(); }, nimbrel::testing::patience));
        // No unregistered signal is sent here: the watcher just drops its name, as when a panel
        // quits or crashes. The watch has to take the lost name as the lost host.
        watcher.reset();
        ASSERT_TRUE(spinUntil([&] { return !watch.hasTrayHost(); }, nimbrel::testing::patience)) << "the panel quit";
        // One signal for each turn of the answer: host there, gone, there again, and gone with the
        // panel. The name appearing without a host was not a change.
        EXPECT_EQ(changed.size(), 4);
    }
    QDBusConnection::disconnectFromBus(ours.name());
    QDBusConnection::disconnectFromBus(panel.name());
}

TEST(TrayHostWatch, HearsAnXEmbedTrayComeAndGoFromTheDisplay)
{
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tray-watch"));
    {
        // No watcher runs on this bus, so the answers below can only come from the display.
        TrayHostWatch watch(ours, qtXcbConnection());
        EXPECT_FALSE(watch.hasTrayHost());
        // The second round shows that the watch goes on listening after the first tray has left.
        for (int round = 0; round < 2; ++round) {
            {
                nimbrel::testing::ScreenSelectionOwner tray("_NET_SYSTEM_TRAY_S");
                ASSERT_TRUE(tray.owns());
                EXPECT_TRUE(spinUntil([&] { return watch.hasTrayHost(); }, nimbrel::testing::patience)) << "a tray started later";
            }
            EXPECT_TRUE(spinUntil([&] { return !watch.hasTrayHost(); }, nimbrel::testing::patience)) << "the tray quit";
        }
        nimbrel::testing::ScreenSelectionOwner tray("_NET_SYSTEM_TRAY_S");
        ASSERT_TRUE(tray.owns());
        TrayHostWatch later(ours, qtXcbConnection());
        // Checked without spinning the event loop: the answer has to be there when the constructor
        // returns, unlike that of the watch on the bus above, which is waited for.
        EXPECT_TRUE(later.hasTrayHost()) << "a tray already there is asked of the display at once";
    }
    QDBusConnection::disconnectFromBus(ours.name());
}

} // namespace
} // namespace nimbrel

#include "TrayHostWatchTest.moc"
