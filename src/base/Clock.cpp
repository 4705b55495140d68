/*
 * Reads wall-clock and boot time from the system and builds one-shot timers on the boot clock.
 * Each timer arms a timerfd and has a socket notifier watch it, so the callback arrives through
 * the event loop. The timer object owns both, and destroying it cancels the wait.
 */
#include "base/Clock.h"

#include <QPointer>
#include <QSocketNotifier>

#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace nimbrel {

namespace {

// A boot-time timerfd, so that a wait started before a sleep ends on time
// after the wake rather than a sleep's length later.
class BootTimer final : public ClockTimer {
public:
    BootTimer(std::chrono::nanoseconds delay, QObject* context, std::function<void()> fire)
        : fd_(::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC))
        , fire_(std::move(fire))
    {
        if (fd_ < 0)
            return;
        const auto clamped = std::max(delay, std::chrono::nanoseconds(1)); // zero would disarm it
        itimerspec spec {};
        spec.it_value.tv_sec = time_t(std::chrono::duration_cast<std::chrono::seconds>(clamped).count());
        // The remainder below one second: 1.5 s becomes tv_sec 1 and tv_nsec 500000000.
        spec.it_value.tv_nsec = long((clamped % std::chrono::seconds(1)).count());
        ::timerfd_settime(fd_, 0, &spec, nullptr);
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, context, [this] {
            // The descriptor is not read and so stays readable; left enabled, the notifier would
            // activate again and again.
            notifier_->setEnabled(false);
            // Moved out first, because the callback may drop the handle and destroy this object
            // while it runs.
            if (auto fire = std::exchange(fire_, nullptr))
                fire();
        });
    }
    ~BootTimer() override
    {
        // The notifier must go before the descriptor it watches is closed.
        notifier_.reset();
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    int fd_;
    std::function<void()> fire_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

std::chrono::nanoseconds SystemClock::sinceBoot() const
{
    timespec ts {};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

ClockTimerHandle SystemClock::schedule(std::chrono::nanoseconds delay, QObject* context, std::function<void()> fire)
{
    return std::make_unique<BootTimer>(delay, context, std::move(fire));
}

} // namespace nimbrel
