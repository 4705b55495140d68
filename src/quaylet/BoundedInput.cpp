/*
 * Collects a descriptor's bytes up to a limit, while a private pipe lets another thread break off
 * the wait. read polls both the input and the pipe, and cancel makes the pipe readable. The byte
 * is never taken out, so a cancel before read, or between two reads, still counts.
 */
#include "quaylet/BoundedInput.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace nimbrel {

BoundedInput::BoundedInput(int fd)
    : fd_(fd)
{
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0)
        wake_[0] = wake_[1] = -1;
}

BoundedInput::~BoundedInput()
{
    for (int end : wake_) {
        if (end >= 0)
            ::close(end);
    }
}

void BoundedInput::cancel()
{
    if (wake_[1] >= 0) {
        const char byte = 0;
        // The pipe does not block, so cancel never waits; a full pipe is already readable and
        // wakes the poll just as well.
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &byte, 1);
    }
}

std::optional<std::variant<QByteArray, BoundedInput::TooLong>> BoundedInput::read(qsizetype limit)
{
    if (wake_[0] < 0)
        return std::nullopt;
    QByteArray bytes;
    char chunk[64 * 1024];
    for (;;) {
        pollfd watched[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (watched[1].revents != 0 || (watched[0].revents & POLLNVAL) != 0)
            return std::nullopt;
        // A hang-up still leaves what was written before it to read.
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        // Checked before appending, so the limit itself is allowed: with a limit of 100 and 60
        // bytes held, 40 more fit and 41 give TooLong.
        if (bytes.size() + got > limit)
            return TooLong {};
        bytes.append(chunk, got);
    }
}

} // namespace nimbrel
