/*
 * Turns SIGTERM, SIGINT and SIGHUP into a quit call on the event loop: the handler writes a byte
 * to a pipe, and a notifier at its other end calls quit_. The handler reaches the pipe through
 * wakeEnd, so only one object may exist at a time.
 */
#include "app/EndingSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace nimbrel {

namespace {

constexpr std::array endingSignals {SIGTERM, SIGINT, SIGHUP};
// The pipe the handler writes to; -1 while no EndingSignals exists.
int wakeEnd = -1;

void onEndingSignal(int number)
{
    const int saved = errno;
    // Back to the default first, so a second signal ends a process whose event loop is stuck.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    for (const int each : endingSignals)
        ::sigaction(each, &fallback, nullptr);
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(wakeEnd, &byte, 1);
    errno = saved;
}

} // namespace

EndingSignals::EndingSignals(std::function<void()> quit, QObject* parent)
    : QObject(parent)
    , quit_(std::move(quit))
{
    int ends[2] = {-1, -1};
    // On failure notifier_ stays null, the signals keep their actions and the destructor does
    // nothing.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    wakeEnd = ends[1];
    notifier_ = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        // The byte is never read, so the pipe stays readable and an enabled notifier would fire
        // repeatedly.
        notifier_->setEnabled(false);
        quit_();
    });
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int each : endingSignals)
        ::sigaction(each, &action, nullptr);
}

EndingSignals::~EndingSignals()
{
    if (!notifier_)
        return;
    // Restored before the pipe is closed, so no later signal writes to a closed descriptor.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    for (const int each : endingSignals)
        ::sigaction(each, &fallback, nullptr);
    const int readEnd = int(notifier_->socket());
    delete notifier_;
    ::close(readEnd);
    ::close(std::exchange(wakeEnd, -1));
}

} // namespace nimbrel
