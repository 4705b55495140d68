/*
 * Builds two network namespaces joined by a veth pair, all named after the process id, and lets
 * threads switch between them. make() is the only way to get an object: it checks the
 * requirements, runs the ip commands in order and returns either a complete pair or null with a
 * reason. The descriptor of the starting namespace is kept for the object's whole life as the way
 * back for leave().
 */
#include "support/NetworkNamespaces.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace nimbrel::testing {

namespace {

bool ip(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

// Only works out names and addresses and opens the calling thread's current namespace; make() does
// the rest.
TwoHosts::TwoHosts(QString tag, int subnet)
    : computerAddress(QStringLiteral("10.201.%1.1").arg(subnet))
    , phoneAddress(QStringLiteral("10.201.%1.2").arg(subnet))
    , computer_(QStringLiteral("nimbrel-%1-pc").arg(tag))
    , phone_(QStringLiteral("nimbrel-%1-ph").arg(tag))
    , original_(::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC))
{
}

// Writes whyNot only on failure, and without a null check, so callers must pass a real string.
std::unique_ptr<TwoHosts> TwoHosts::make(QString* whyNot)
{
    if (::geteuid() != 0) {
        *whyNot = QStringLiteral("making network namespaces needs root");
        return nullptr;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty()) {
        *whyNot = QStringLiteral("the ip command (iproute2) is missing");
        return nullptr;
    }
    const QString tag = QString::number(QCoreApplication::applicationPid());
    std::unique_ptr<TwoHosts> hosts(new TwoHosts(tag, int(QCoreApplication::applicationPid() % 250)));
    // Linux allows 15 characters in an interface name, so these are kept short: "nb4321a".
    const QString a = QStringLiteral("nb%1a").arg(tag);
    const QString b = QStringLiteral("nb%1b").arg(tag);
    // The pair starts in the current namespace and each end is then moved. Addresses come after
    // the move, since an interface loses them when it changes namespace.
    const bool made = ip({QStringLiteral("netns"), QStringLiteral("add"), hosts->computer_})
        && ip({QStringLiteral("netns"), QStringLiteral("add"), hosts->phone_})
        && ip({QStringLiteral("link"), QStringLiteral("add"), a, QStringLiteral("type"), QStringLiteral("veth"),
               QStringLiteral("peer"), QStringLiteral("name"), b})
        && ip({QStringLiteral("link"), QStringLiteral("set"), a, QStringLiteral("netns"), hosts->computer_})
        && ip({QStringLiteral("link"), QStringLiteral("set"), b, QStringLiteral("netns"), hosts->phone_})
        && ip({QStringLiteral("-n"), hosts->computer_, QStringLiteral("addr"), QStringLiteral("add"),
               hosts->computerAddress + QStringLiteral("/24"), QStringLiteral("dev"), a})
        && ip({QStringLiteral("-n"), hosts->phone_, QStringLiteral("addr"), QStringLiteral("add"),
               hosts->phoneAddress + QStringLiteral("/24"), QStringLiteral("dev"), b})
        && ip({QStringLiteral("-n"), hosts->computer_, QStringLiteral("link"), QStringLiteral("set"), a, QStringLiteral("up")})
        && ip({QStringLiteral("-n"), hosts->phone_, QStringLiteral("link"), QStringLiteral("set"), b, QStringLiteral("up")});
    if (!made) {
        *whyNot = QStringLiteral("the network namespaces could not be made");
        // Dropping hosts here deletes whichever namespaces were already added.
        return nullptr;
    }
    return hosts;
}

TwoHosts::~TwoHosts()
{
    // Takes the destroying thread back before the descriptor that leads there is closed; other
    // threads are not moved.
    leave();
    if (original_ >= 0)
        ::close(original_);
    // The veth pair goes with its namespaces.
    ip({QStringLiteral("netns"), QStringLiteral("delete"), computer_});
    ip({QStringLiteral("netns"), QStringLiteral("delete"), phone_});
}

bool TwoHosts::enter(const QString& name) const
{
    const QByteArray path = QFile::encodeName(QStringLiteral("/run/netns/") + name);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The thread stays in the namespace after the descriptor is closed.
    const bool entered = ::setns(fd, CLONE_NEWNET) == 0;
    ::close(fd);
    return entered;
}

bool TwoHosts::enterComputer() const
{
    return enter(computer_);
}

bool TwoHosts::enterPhone() const
{
    return enter(phone_);
}

bool TwoHosts::leave() const
{
    // Leads to the namespace of the thread that called make(), whichever thread calls this.
    return original_ >= 0 && ::setns(original_, CLONE_NEWNET) == 0;
}

} // namespace nimbrel::testing
