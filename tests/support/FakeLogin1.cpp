/*
 * Plays logind's manager object on a test bus, so that code under test can take sleep inhibitors
 * and hear PrepareForSleep. Inhibit gives the caller the write end of a new pipe and keeps the
 * read end, and heldInhibitors later polls those read ends to learn which callers still hold
 * theirs.
 */
#include "support/FakeLogin1.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QObject>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace nimbrel::testing {

namespace {
// Qt keeps connections by name across the process, so two instances alive together would share
// this one.
const QString login1Connection = QStringLiteral("nimbrel-fake-login1");
}

// The manager's Inhibit: each inhibitor is the write end of a pipe, whose
// read end here sees the hang-up once every copy is closed.
class FakeLogin1::Manager final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    ~Manager() override
    {
        for (const int fd : readEnds)
            ::close(fd);
    }

    QList<Inhibition> inhibitions;
    QList<int> readEnds;

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& /*who*/, const QString& /*why*/,
                                    const QString& mode)
    {
        // Recorded before the pipe exists, so a request counts as asked for even when pipe2 fails
        // and no descriptor is handed out.
        inhibitions.append(Inhibition {what, mode});
        int ends[2] = {-1, -1};
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return {};
        readEnds.append(ends[0]);
        const QDBusUnixFileDescriptor handed(ends[1]); // a copy of its own
        ::close(ends[1]);
        return handed;
    }
};

FakeLogin1::FakeLogin1(const QString& busAddress)
    : connection_(QDBusConnection::connectToBus(busAddress, login1Connection))
    , manager_(std::make_unique<Manager>())
{
    // The object goes up before the name is taken, so a client that reacts to the name already
    // finds the manager there.
    valid_ = connection_.isConnected()
        && connection_.registerObject(QStringLiteral("/org/freedesktop/login1"), manager_.get(),
                                      QDBusConnection::ExportAllSlots)
        && connection_.registerService(QStringLiteral("org.freedesktop.login1"));
}

FakeLogin1::~FakeLogin1()
{
    connection_.unregisterObject(QStringLiteral("/org/freedesktop/login1"));
    QDBusConnection::disconnectFromBus(login1Connection);
}

void FakeLogin1::prepareForSleep(bool sleeping)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    signal << sleeping;
    connection_.send(signal);
}

QList<FakeLogin1::Inhibition> FakeLogin1::inhibitions() const
{
    return manager_->inhibitions;
}

int FakeLogin1::heldInhibitors() const
{
    int held = 0;
    for (const int fd : manager_->readEnds) {
        pollfd watched {fd, POLLIN, 0};
        // With a zero timeout, poll returns 0 while a write end is open and silent, and 1 once the
        // hang-up is reported. Of two inhibitors with one released, the results are 0 and 1, so
        // held is 1.
        held += (::poll(&watched, 1, 0) == 0) ? 1 : 0;
    }
    return held;
}

} // namespace nimbrel::testing

#include "FakeLogin1.moc"
