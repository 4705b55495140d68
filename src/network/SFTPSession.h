#pragma once

#include "protocol/LinkSocket.h"
#include "protocol/SFTPResolvedMount.h"
#include "network/SFTPConnection.h"

#include <QByteArray>
#include <QSet>

#include <chrono>
#include <memory>
#include <libssh/libssh.h>
#include <libssh/sftp.h>

namespace nimbrel {

// The phone's SFTP server through libssh: one SSH connection with one SFTP
// channel. Blocking; made, used and dropped on one worker thread.
class SFTPSession final : public SFTPConnection, public std::enable_shared_from_this<SFTPSession> {
public:
    // Reads kept in flight per file, each of SFTPFileReader::pieceSize.
    static constexpr int readsInFlight = 32;

    // The connection's socket: ours, in the cell that cuts it from any thread,
    // and the copy libssh works on, which it closes itself when the connection
    // fails under it (so the cell never holds a descriptor libssh closed).
    struct Socket {
        std::shared_ptr<SocketCell> cut;
        UniqueFd own;
        int libsshCopy = -1;
    };

    // Logs in with the mount's password after the server proved the pinned
    // certificate's key. Only SHA-2 key exchange, host signatures and MACs are
    // offered; no configuration or known-hosts file is read. Cancelling `cut`
    // ends the connect in any of its steps, and the session once it is open.
    static SFTPConnectResult connect(const SFTPResolvedMount& mount, const QByteArray& pinnedCertificateDer,
                                     std::shared_ptr<SocketCell> cut = std::make_shared<SocketCell>(),
                                     std::chrono::seconds timeout = std::chrono::seconds(30));

    SFTPSession(ssh_session ssh, sftp_session sftp, Socket socket);
    ~SFTPSession() override;
    SFTPSession(const SFTPSession&) = delete;
    SFTPSession& operator=(const SFTPSession&) = delete;

    std::optional<QList<SFTPDirEntry>> list(const QString& path) override;
    std::unique_ptr<SFTPFileReader> openForReading(const QString& path, qint64 limit) override;
    std::unique_ptr<SFTPRandomFile> openForRandomReading(const QString& path) override;
    bool isConnected() const override;
    void close() override;
    void interrupt() override { socket_.cut->cancel(); }

private:
    class Handle;
    class Reader;
    class RandomFile;

    ssh_session ssh_;
    sftp_session sftp_;
    QSet<Handle*> handles_; // open files go before the channel does
    Socket socket_;
};

} // namespace nimbrel
