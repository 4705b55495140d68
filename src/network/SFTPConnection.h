#pragma once

#include "media/RandomReadFile.h"
#include "network/SFTPPhotoListing.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace nimbrel {

// Where the bytes of one read belong in the file.
struct SFTPPiece {
    qint64 offset = 0;
    qint64 length = 0;
};

// One file on the phone opened for reading, front to back, a step at a time.
// Within a step many reads are in flight; between steps none is, so that
// other work may use the connection (libssh loses answers that arrive while
// it waits for another).
class SFTPFileReader {
public:
    static constexpr qint64 pieceSize = 32 * 1024;
    // Hands each piece over with its bytes; false stops the reading.
    using Place = std::function<bool(const SFTPPiece&, const char*)>;

    virtual ~SFTPFileReader() = default;
    // Reads about `stepBytes` more of the file, handing every piece to
    // `place`; pieces come mostly in file order (the rest of a short read
    // comes later). True once the file has ended, false when there is more;
    // nothing when a read failed or `place` said stop.
    virtual std::optional<bool> readStep(qint64 stepBytes, const Place& place) = 0;
};

// One file on the phone opened for reads anywhere in it; its size is the one the server reports.
using SFTPRandomFile = RandomReadFile;

// A logged-in SFTP channel to the phone. Blocking, and used on one worker
// thread only; it lives as long as any of its readers.
class SFTPConnection {
public:
    virtual ~SFTPConnection() = default;

    // One level of a folder, in the server's order; nothing when it cannot be listed.
    virtual std::optional<QList<SFTPDirEntry>> list(const QString& path) = 0;
    // Reads no further than `limit` bytes; nothing when the file cannot be opened.
    virtual std::unique_ptr<SFTPFileReader> openForReading(const QString& path, qint64 limit) = 0;
    virtual std::unique_ptr<SFTPRandomFile> openForRandomReading(const QString& path) = 0;
    // False once the server, the network or close() ended the connection.
    virtual bool isConnected() const = 0;
    // Ends the channel and then the connection; every open reader fails from now on.
    virtual void close() = 0;
    // Cuts the connection's socket, from any thread, so that a call blocked in
    // it on the worker returns, failed, at once; close() still follows there.
    virtual void interrupt() = 0;
};

enum class SFTPConnectError { unreachable, untrustedHostKey, loginRefused, noSFTPChannel };

struct SFTPConnectResult {
    std::shared_ptr<SFTPConnection> connection; // set exactly on success
    SFTPConnectError error = SFTPConnectError::unreachable;
};

} // namespace nimbrel
