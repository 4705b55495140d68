#include "platform/linux/LogindSleepMonitor.h"
#include "platform/linux/NetlinkPathMonitor.h"
#include "support/FakeLogin1.h"
#include "support/ManualClock.h"
#include "support/NetworkNamespace.h"
#include "support/PrivateSessionBus.h"
#include "support/Waiting.h"
#include "transport/SystemLifecycleObserver.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

using namespace nimbrel;
using namespace std::chrono_literals;

namespace {

// The fakes do nothing but count their starts; their signals come from the tests.
struct FakeSleep final : SleepMonitor {
    int starts = 0;
    void start() override { ++starts; }
};
struct FakePath final : NetworkPathMonitor {
    int starts = 0;
    void start() override { ++starts; }
};

// The observer owns both fakes, and the plain pointers are kept to emit their signals. They must
// be declared before the observer, since members are initialised in that order and the observer's
// initialiser takes them over.
struct Fixture {
    FakeSleep* sleep = new FakeSleep;
    FakePath* path = new FakePath;
    SystemLifecycleObserver observer {std::unique_ptr<SleepMonitor>(sleep), std::unique_ptr<NetworkPathMonitor>(path)};
    QList<bool> reports;
    void start()
    {
        observer.start([this](bool reachable, const SleepDelay&) { reports.append(reachable); });
    }
};

// What a process's descriptors stand for, as device and inode.
QSet<QPair<quint64, quint64>> heldBy(qint64 pid)
{
    QSet<QPair<quint64, quint64>> held;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    // Many of these entries are links to sockets or pipes, which do not resolve as paths by their
    // text; the System filter keeps them in the list.
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat object {};
        // Follows the link to the open object, since the same object can have different descriptor
        // numbers in two processes. A descriptor closed since the listing, such as the one that
        // read this directory, is passed over.
        if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &object) == 0)
            held.insert({quint64(object.st_dev), quint64(object.st_ino)});
    }
    return held;
}

// Starts a child as the program starts a relaunch or a browser, and answers
// what it holds; ended by its id.
QSet<QPair<quint64, quint64>> heldByAStartedChild()
{
    qint64 pid = 0;
    // A failed start gives an empty set, which a caller must tell apart from a child that holds
    // nothing.
    if (!QProcess::startDetached(QStringLiteral("sleep"), {QStringLiteral("600")}, {}, &pid))
        return {};
    // Has to be read while the child lives, because its entries under /proc go with it; the long
    // sleep leaves time for that.
    const QSet<QPair<quint64, quint64>> held = heldBy(pid);
    ::kill(pid_t(pid), SIGKILL);
    return held;
}

NetworkPath pathOf(QSet<QString> addresses, QSet<QString> routes = {})
{
    return NetworkPath {std::move(addresses), std::move(routes)};
}

} // namespace

TEST(SystemLifecycleObserver, ReportsSleepAndWakeEveryTime)
{
    Fixture f;
    f.start();
    Q_EMIT f.sleep->aboutToSleep({});
    Q_EMIT f.sleep->aboutToSleep({});
    Q_EMIT f.sleep->wokeUp();
    Q_EMIT f.path->pathChanged(NetworkPath {}); // a baseline without any network
    // Five signals make four reports. The baseline adds none, repeated sleeps are not merged, and
    // a wake reports reachable even though the last path had no network.
    Q_EMIT f.sleep->wokeUp();
    EXPECT_EQ(f.reports, (QList<bool> {false, false, true, true}));
}

TEST(SystemLifecycleObserver, ReportsOnlyWhenTheNetworkReallyChanged)
{
    const NetworkPath wifi = pathOf({QStringLiteral("3/192.168.1.5/24")}, {QStringLiteral("3/192.168.1.1")});
    const NetworkPath cableToo = pathOf({QStringLiteral("3/192.168.1.5/24"), QStringLiteral("2/10.0.0.5/24")},
                                        {QStringLiteral("2/10.0.0.1"), QStringLiteral("3/192.168.1.1")});
    const NetworkPath lanOnly = pathOf({QStringLiteral("2/10.0.0.5/24")}); // no internet: still up
    const NetworkPath none;
    // A route without any address does not count as a network, so moving between this and nothing
    // at all must stay silent.
    const NetworkPath noneButARoute = pathOf({}, {QStringLiteral("4/")});
    // An empty report means that the step must cause none; otherwise the value says whether an
    // address is left. Losing one of two networks is thus reported as true: still up, but changed.
    struct Step {
        NetworkPath path;
        std::optional<bool> report;
    };
    const Step steps[] = {
        {wifi, {}}, // the baseline
        {cableToo, true}, // plugged in
        {wifi, true}, // unplugged again, Wi-Fi carries on
        {wifi, {}}, // nothing moved
        {none, false}, // gone
        {noneButARoute, {}}, // still nothing usable
        {none, {}},          {lanOnly, true},
    };
    Fixture f;
    f.start();
    for (qsizetype i = 0; i < qsizetype(std::size(steps)); ++i) {
        SCOPED_TRACE(i);
        // Comparing the count around each emit catches a doubled report as well as a missing one.
        // The report is there as soon as the emit returns, so there is nothing to wait for.
        const qsizetype before = f.reports.size();
        Q_EMIT f.path->pathChanged(steps[i].path);
        if (steps[i].report) {
            ASSERT_EQ(f.reports.size(), before + 1);
            EXPECT_EQ(f.reports.last(), *steps[i].report);
        } else {
            EXPECT_EQ(f.reports.size(), before);
        }
    }
}

TEST(SystemLifecycleObserver, OnlyTheFirstStartCounts)
{
    Fixture f;
    f.start();
    QList<bool> second;
    // The second start neither replaces the first listener nor adds its own, and the monitors are
    // not started again.
    f.observer.start([&](bool reachable, const SleepDelay&) { second.append(reachable); });
    Q_EMIT f.sleep->aboutToSleep({});
    EXPECT_EQ(f.reports, QList<bool> {false});
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(f.sleep->starts, 1);
    EXPECT_EQ(f.path->starts, 1);
}

// logind through a stand-in on a bus of the test's, netlink through a real
// address in a namespace of the test's.
TEST(SystemLifecycleObserver, SleepWakeAndAddressChangesReachTheListener)
{
    NIMBREL_SKIP_WITHOUT_NAMESPACES();
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    nimbrel::testing::FakeLogin1 login1(bus.address());
    ASSERT_TRUE(login1.valid());
    nimbrel::testing::NetworkNamespace host;
    ASSERT_TRUE(host.valid());
    // A veth pair acts as a cable inside the namespace. Both ends are set up because one end has
    // no carrier while its peer is down.
    ASSERT_TRUE(
        host.ip({QStringLiteral("link"), QStringLiteral("add"), QStringLiteral("a0"), QStringLiteral("type"),
                 QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"), QStringLiteral("a1")}));
    ASSERT_TRUE(host.ip({QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("a0"), QStringLiteral("up")}));
    ASSERT_TRUE(host.ip({QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("a1"), QStringLiteral("up")}));
    // A netlink socket belongs to the network namespace its thread is in when it is opened, so
    // this has to come before the observer starts.
    const auto inside = host.enter();
    ASSERT_TRUE(inside.entered());

    nimbrel::testing::ManualClock clock;
    QDBusConnection systemBus = QDBusConnection::connectToBus(bus.address(), QStringLiteral("observer"));
    SystemLifecycleObserver observer(std::make_unique<LogindSleepMonitor>(systemBus),
                                     std::make_unique<NetlinkPathMonitor>(clock));
    QList<bool> reports;
    observer.start([&](bool reachable, const SleepDelay&) { reports.append(reachable); });
    // One round trip on the observer's connection: its subscription is in place.
    systemBus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1"));

    login1.prepareForSleep(true);
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return reports.size() == 1; }, nimbrel::testing::patience));
    login1.prepareForSleep(false);
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return reports.size() == 2; }, nimbrel::testing::patience));

    // The monitor waits for changes to settle, on the manual clock. Time may be advanced only once
    // its timer is pending; advanced earlier, it would pass before the timer was set, and the
    // change would never be reported.
    const auto changeAddress = [&](const char* verb) {
        EXPECT_TRUE(host.ip({QStringLiteral("addr"), QString::fromLatin1(verb), QStringLiteral("10.77.0.1/24"),
                             QStringLiteral("dev"), QStringLiteral("a0")}));
        EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return clock.pendingTimers() > 0; }, nimbrel::testing::patience));
        clock.advance(NetlinkPathMonitor::settleTime);
    };
    changeAddress("add");
    changeAddress("del");
    // In order: sleep, wake, address added, address removed. The start without an address was only
    // the baseline and left no report.
    EXPECT_EQ(reports, (QList<bool> {false, true, true, false}));
    QDBusConnection::disconnectFromBus(QStringLiteral("observer"));
}

// While watching, a delay inhibitor holds the sleep back until whoever keeps
// the sleep's delay lets go; on wake it is taken again.
TEST(LogindSleepMonitor, HoldsTheSleepBackUntilItsWorkIsDone)
{
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    nimbrel::testing::FakeLogin1 login1(bus.address());
    ASSERT_TRUE(login1.valid());
    const QString name = QStringLiteral("sleep-monitor");
    {
        LogindSleepMonitor monitor(QDBusConnection::connectToBus(bus.address(), name));
        SleepDelay kept;
        int sleeps = 0;
        int wakes = 0;
        // Keeping a copy of the delay is what holds the sleep back after this handler has
        // returned.
        QObject::connect(&monitor, &SleepMonitor::aboutToSleep, [&](const SleepDelay& delay) {
            kept = delay;
            ++sleeps;
        });
        QObject::connect(&monitor, &SleepMonitor::wokeUp, [&] { ++wakes; });
        monitor.start();
        // The list of inhibitions grows with each request and does not shrink, while the held
        // count follows those still open. After the wake the first is therefore 2 and the second
        // 1.
        ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return login1.inhibitions().size() == 1; }, nimbrel::testing::patience));
        EXPECT_EQ(login1.inhibitions()[0].what, u"sleep");
        EXPECT_EQ(login1.inhibitions()[0].mode, u"delay");
        ASSERT_TRUE(nimbrel::testing::pollUntil([&] { return login1.heldInhibitors() == 1; }));

        login1.prepareForSleep(true);
        ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return sleeps == 1; }, nimbrel::testing::patience));
        EXPECT_EQ(login1.heldInhibitors(), 1) << "released while the work still ran";
        // The count falls to 0 at once, so the test's copy was the last holder and the monitor had
        // already given up its own.
        kept.reset();
        EXPECT_EQ(login1.heldInhibitors(), 0);

        login1.prepareForSleep(false);
        ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return wakes == 1 && login1.inhibitions().size() == 2; }, nimbrel::testing::patience));
        EXPECT_TRUE(nimbrel::testing::pollUntil([&] { return login1.heldInhibitors() == 1; }));
    }
    QDBusConnection::disconnectFromBus(name);
    // The inhibitor taken after the wake was still held when the monitor's scope ended, and it
    // must not outlive the monitor and its connection.
    EXPECT_TRUE(nimbrel::testing::pollUntil([&] { return login1.heldInhibitors() == 0; }));
}

// A program started while the inhibitor is held (a relaunch, a browser) must
// not hold it too, or every sleep waits out logind's whole delay.
TEST(LogindSleepMonitor, ProgramsStartedMeanwhileHoldNoneOfIt)
{
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    nimbrel::testing::FakeLogin1 login1(bus.address());
    ASSERT_TRUE(login1.valid());
    // What a child of this test inherits anyway, before the monitor has
    // anything, is not the monitor's.
    const QSet<QPair<quint64, quint64>> inheritedAnyway = heldByAStartedChild();
    ASSERT_FALSE(inheritedAnyway.isEmpty()) << "the child did not start";
    const QString name = QStringLiteral("sleep-monitor-children");
    {
        LogindSleepMonitor monitor(QDBusConnection::connectToBus(bus.address(), name));
        SleepDelay kept;
        QObject::connect(&monitor, &SleepMonitor::aboutToSleep, [&](const SleepDelay& delay) { kept = delay; });
        monitor.start();
        ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return login1.inhibitions().size() == 1; }, nimbrel::testing::patience));
        // The sleep's delay in hand is the inhibitor the monitor holds (logind
        // answered before it signalled).
        login1.prepareForSleep(true);
        // Only with the delay in hand is it certain that this process holds the inhibitor's
        // descriptor, and so that the scan below includes it.
        ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return kept != nullptr; }, nimbrel::testing::patience));
        QSet<QPair<quint64, quint64>> ours = heldBy(::getpid());
        // Leaves what was opened since the first child was started. If this process holds its
        // standard output and the inhibitor, and the first child held the output, only the
        // inhibitor remains, and a second child that shares it would be caught.
        ours.subtract(inheritedAnyway);
        const QSet<QPair<quint64, quint64>> child = heldByAStartedChild();
        EXPECT_FALSE(child.intersects(ours)) << "a started program holds a descriptor of ours";
    }
    QDBusConnection::disconnectFromBus(name);
}
