/*
 * Runs Xvfb as a child process and learns over a pipe which display number it took. The
 * constructor reports nothing: on any failure name_ stays empty, which is what isRunning() tests
 * and what keeps startWindowManager() from launching openbox. Both children are ended on
 * destruction, the window manager before the server it is connected to.
 */
#include "support/HeadlessDisplay.h"

#include "support/WindowManagerReady.h"

#include <QProcessEnvironment>

#include <sys/prctl.h>
#include <csignal>
#include <unistd.h>

namespace nimbrel::testing {

namespace {
// Asks with SIGTERM first and kills only after 5 seconds. A null or finished process returns at
// once, so the destructor can call this whether or not either child was started.
void stop(std::unique_ptr<QProcess>& process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(5000))
        process->kill();
    process->waitForFinished(5000);
}
} // namespace

HeadlessDisplay::HeadlessDisplay()
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return;
    server_ = std::make_unique<QProcess>();
    server_->setStandardOutputFile(QProcess::nullDevice());
    server_->setStandardErrorFile(QProcess::nullDevice());
    // Runs in the child between fork and exec. Descriptor 3 has to match the "-displayfd 3"
    // argument below.
    server_->setChildProcessModifier([write = pipe[1], read = pipe[0]] {
        ::close(read);
        ::dup2(write, 3);
        // A test that crashes takes its display with it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    server_->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("3"),
                                           QStringLiteral("-screen"), QStringLiteral("0"),
                                           QStringLiteral("1600x1200x24"), QStringLiteral("-nolisten"),
                                           QStringLiteral("tcp"), QStringLiteral("-noreset")});
    ::close(pipe[1]);
    if (!server_->waitForStarted(10000)) {
        ::close(pipe[0]);
        return;
    }
    // Xvfb writes the display number it took once it accepts connections.
    QByteArray number;
    char c = 0;
    // Our copy of the write end is closed by now, so a server that exits without answering ends
    // the loop with end of file instead of blocking it. The bytes "99\n" make name_ ":99".
    while (::read(pipe[0], &c, 1) == 1 && c != '\n')
        number.append(c);
    ::close(pipe[0]);
    if (!number.isEmpty())
        name_ = u':' + QString::fromLatin1(number);
}

HeadlessDisplay::~HeadlessDisplay()
{
    stop(windowManager_);
    stop(server_);
}

bool HeadlessDisplay::startWindowManager()
{
    if (!isRunning())
        return false;
    windowManager_ = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), name_);
    windowManager_->setProcessEnvironment(environment);
    windowManager_->setStandardOutputFile(QProcess::nullDevice());
    windowManager_->setStandardErrorFile(QProcess::nullDevice());
    windowManager_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    windowManager_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    return windowManager_->waitForStarted(10000) && waitForWindowManager(name_);
}

} // namespace nimbrel::testing
