/*
 * Makes named network namespaces through the ip command and moves single threads in and out of
 * them with setns. Each NetworkNamespace owns one name under /run/netns and deletes it on
 * destruction; a Scope holds the descriptor that leads its thread back. TwoHosts builds on two of
 * them, joins them with a veth pair and is valid only once both ends are running.
 */
#include "support/NetworkNamespace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <atomic>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace nimbrel::testing {

namespace {

// True only for a normal exit with code 0; a missing program, a crash or 10 seconds without an end
// all give false.
bool runIp(const QStringList& arguments)
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), arguments);
    return ip.waitForFinished(10000) && ip.exitStatus() == QProcess::NormalExit && ip.exitCode() == 0;
}

// Namespaces that a killed test left behind: named after a process that is gone.
void removeStaleNamespaces()
{
    // Matches the names freshName() makes, capturing the process id: "nimbrel-4242-0" is stale
    // once /proc/4242 is gone.
    static const QRegularExpression ours(QStringLiteral("^nimbrel-([0-9]+)-[0-9]+$"));
    for (const QString& name : QDir(QStringLiteral("/run/netns")).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = ours.match(name);
        if (match.hasMatch() && !QFile::exists(QStringLiteral("/proc/") + match.captured(1)))
            runIp({QStringLiteral("netns"), QStringLiteral("delete"), name});
    }
}

// Process id plus a counter, so names differ between live processes and within one. The sweep for
// leftovers runs before the first name is given out.
QString freshName()
{
    static std::atomic<int> next {0};
    if (next == 0)
        removeStaleNamespaces();
    return QStringLiteral("nimbrel-%1-%2").arg(QCoreApplication::applicationPid()).arg(next++);
}

// A veth end reports its carrier a moment after it is set up; until then
// discovery does not count it as a network to broadcast on.
bool becomesRunning(const NetworkNamespace& space, const QString& interface)
{
    // The interface list is read from the calling thread's namespace, so this scope has to outlive
    // the loop. 500 tries of 10 ms wait about 5 seconds.
    const auto inside = space.enter();
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (QNetworkInterface::interfaceFromName(interface).flags().testFlag(QNetworkInterface::IsRunning))
            return true;
        ::usleep(10'000);
    }
    return false;
}

} // namespace

bool NetworkNamespace::available()
{
    return ::geteuid() == 0 && !QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty();
}

NetworkNamespace::NetworkNamespace()
{
    if (!available())
        return;
    name_ = freshName();
    // A new namespace starts with its loopback down, so it is brought up before the object counts
    // as valid.
    valid_ = runIp({QStringLiteral("netns"), QStringLiteral("add"), name_})
        && ip({QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up")});
}

NetworkNamespace::~NetworkNamespace()
{
    // Tests for the file and not valid_, so a namespace that was added but whose loopback failed
    // is removed too.
    if (!name_.isEmpty() && QFile::exists(QStringLiteral("/run/netns/") + name_))
        runIp({QStringLiteral("netns"), QStringLiteral("delete"), name_});
}

bool NetworkNamespace::ip(const QStringList& arguments) const
{
    return runIp(QStringList {QStringLiteral("-n"), name_} + arguments);
}

QStringList NetworkNamespace::commandLine(const QStringList& program) const
{
    return QStringList {QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), name_} + program;
}

NetworkNamespace::Scope::Scope(const QString& name)
{
    // setns moves only the calling thread, hence thread-self. The scope must also end on the
    // thread that made it.
    const int previous = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int target
        = ::open(QFile::encodeName(QStringLiteral("/run/netns/") + name).constData(), O_RDONLY | O_CLOEXEC);
    // previous_ is kept only after a successful switch, so entered() tells whether the thread
    // moved, and the destructor does nothing otherwise.
    if (previous >= 0 && target >= 0 && ::setns(target, CLONE_NEWNET) == 0)
        previous_ = previous;
    else if (previous >= 0)
        ::close(previous);
    if (target >= 0)
        ::close(target);
}

NetworkNamespace::Scope::~Scope()
{
    if (previous_ < 0)
        return;
    ::setns(previous_, CLONE_NEWNET);
    ::close(previous_);
}

TwoHosts::TwoHosts()
{
    const auto address = [](const QHostAddress& a) { return a.toString() + QStringLiteral("/%1").arg(prefixLength); };
    // Each step relies on the ones before it, and the chain stops at the first failure. The peer
    // end is created directly in the phone's namespace. Both ends are set up before either is
    // waited for, because a veth end has no carrier until its peer is up.
    valid_ = computer.valid() && phone.valid()
        && computer.ip({QStringLiteral("link"), QStringLiteral("add"), computerInterface, QStringLiteral("type"),
                        QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"), phoneInterface,
                        QStringLiteral("netns"), phone.name()})
        && computer.ip({QStringLiteral("addr"), QStringLiteral("add"), address(computerAddress), QStringLiteral("dev"),
                        computerInterface})
        && phone.ip({QStringLiteral("addr"), QStringLiteral("add"), address(phoneAddress), QStringLiteral("dev"),
                     phoneInterface})
        && computer.ip({QStringLiteral("link"), QStringLiteral("set"), computerInterface, QStringLiteral("up")})
        && phone.ip({QStringLiteral("link"), QStringLiteral("set"), phoneInterface, QStringLiteral("up")})
        && becomesRunning(computer, computerInterface) && becomesRunning(phone, phoneInterface);
}

} // namespace nimbrel::testing
