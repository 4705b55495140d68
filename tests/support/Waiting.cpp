#include "support/Waiting.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cerrno>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace nimbrel::testing {

bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds bound)
{
    const QDeadlineTimer deadline(bound);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        spinUntil([] { return false; }, std::chrono::milliseconds(5));
    }
    return true;
}

bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds bound)
{
    const QDeadlineTimer deadline(bound);
    // Ends the last wait at the bound. A timer may fire a little early, so it
    // is armed again for whatever is left: otherwise the wait would never end.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        if (!wake.isActive())
            wake.start(std::chrono::milliseconds(deadline.remainingTime() + 1));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool otherThreadsAsleep()
{
    const QString self = QString::number(::gettid());
    for (const QString& thread : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (thread == self)
            continue;
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(thread));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // ended meanwhile
        // "tid (name) S ...": the name may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        const char state = close >= 0 && close + 2 < line.size() ? line[close + 2] : 'S';
        if (state == 'R' || state == 'D')
            return false;
    }
    return true;
}

void wakeEventLoop()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] {}, Qt::QueuedConnection);
}

bool waitForExit(qint64 pid, std::chrono::milliseconds bound)
{
    // A process descriptor turns readable when the process ends.
    const int descriptor = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (descriptor < 0)
        return errno == ESRCH;
    pollfd ended {.fd = descriptor, .events = POLLIN};
    const bool gone = ::poll(&ended, 1, int(bound.count())) == 1;
    ::close(descriptor);
    return gone;
}

} // namespace nimbrel::testing
