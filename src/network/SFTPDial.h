#pragma once

#include "protocol/LinkSocket.h"

#include <QString>

#include <chrono>

namespace nimbrel {

// The TCP connection beneath an SFTP session, made here rather than by libssh
// so that its socket is in `cut` from the start and another thread can end
// the connect as it can end the session. Numeric hosts only (IPv4 or IPv6),
// never a name lookup. A connected, blocking socket, as libssh's own would be;
// invalid when the host is no address, the connect failed, the time ran out
// or `cut` was cancelled. On failure the cell holds nothing.
UniqueFd dialSFTPServer(const QString& host, quint16 port, SocketCell& cut, std::chrono::milliseconds timeout);

} // namespace nimbrel
