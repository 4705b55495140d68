#pragma once

#include "protocol/PayloadLimits.h"

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <mutex>
#include <optional>

#include <netinet/in.h>

// The plain sockets beneath every link: IPv4 literals only, never a name
// lookup, every socket non-blocking.
namespace nimbrel {

// Owns one file descriptor and closes it.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd)
        : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept
        : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

// The address of a dotted-decimal IPv4 literal; nothing for names, IPv6 and
// anything else.
std::optional<in_addr> parseIPv4(const QString& host);

// A non-blocking IPv4 TCP socket whose connect to the address has started;
// invalid when no socket could be made or the connect failed at once.
UniqueFd startDial(in_addr address, quint16 port);
// Whether the connect started by startDial succeeded, once the socket is writable.
bool dialSucceeded(int fd);
// For the long-lived control link: small packets at once, and an idle peer
// probed first after 10 s, then every 5 s, given up after 3.
void tuneControlSocket(int fd);

// A non-blocking listener on all IPv4 addresses at the first free port of
// the range; invalid when none binds.
struct Listener {
    UniqueFd socket;
    quint16 port = 0;
};
Listener listenOnFirstFreePort(PortRange range);
// One pending connection (non-blocking) and its peer's address.
struct Accepted {
    UniqueFd socket;
    in_addr peer {};
};
std::optional<Accepted> acceptOne(int listener);

// Makes the coming close reset the connection at once instead of queueing
// its end behind bytes that a stalled peer will never take.
void resetOnClose(int fd);

// Waits up to `timeout` for `events` (poll flags); the returned flags, 0 on
// time-out, -1 when poll failed.
int waitFor(int fd, short events, std::chrono::milliseconds timeout);

// Writes on the bare socket without raising SIGPIPE: the bytes taken, 0 when
// the socket is full, -1 on failure.
qsizetype sendPlain(int fd, const char* data, qsizetype size);

// OpenSSL writes to sockets with write(), which raises SIGPIPE on a peer that
// has gone; the process ignores that signal once any link exists.
void ignoreBrokenPipes();

// The socket of a link as another thread may see it: cancel() shuts it down
// from any thread, under the lock, so a wait on it returns at once and the
// descriptor cannot be closed and reused in between.
class SocketCell {
public:
    // Records the link's current socket; false when the link was cancelled.
    bool adopt(int fd);
    // Forgets the socket before its owner closes it.
    void forget();
    // Marks the link cancelled for good and shuts its socket down.
    void cancel();
    bool cancelled() const;

private:
    mutable std::mutex mutex_;
    int fd_ = -1;
    bool cancelled_ = false;
};

} // namespace nimbrel
