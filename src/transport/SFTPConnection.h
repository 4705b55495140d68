#pragma once

#include "transport/SFTPPhotoListing.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace nimbrel {

// One file on the phone opened for reading, front to back. Its reads stay in
// flight between calls, so a caller that writes each piece away keeps the
// link busy.
class SFTPFileReader {
public:
    static constexpr qint64 pieceSize = 32 * 1024;

    virtual ~SFTPFileReader() = default;
    // Fills `into` (pieceSize bytes) with the next bytes of the file: their
    // count, 0 at the end of the file, -1 when the read failed.
    virtual qint64 read(char* into) = 0;
};

// A logged-in SFTP channel to the phone. Blocking, and used on one worker
// thread only; it lives as long as any of its readers.
class SFTPConnection {
public:
    virtual ~SFTPConnection() = default;

    // One level of a folder, in the server's order; nothing when it cannot be listed.
    virtual std::optional<QList<SFTPDirEntry>> list(const QString& path) = 0;
    // Reads no further than `limit` bytes; nothing when the file cannot be opened.
    virtual std::unique_ptr<SFTPFileReader> openForReading(const QString& path, qint64 limit) = 0;
    // False once the server, the network or close() ended the connection.
    virtual bool isConnected() const = 0;
    // Ends the channel and then the connection; every open reader fails from now on.
    virtual void close() = 0;
};

enum class SFTPConnectError { unreachable, untrustedHostKey, loginRefused, noSFTPChannel };

struct SFTPConnectResult {
    std::shared_ptr<SFTPConnection> connection; // set exactly on success
    SFTPConnectError error = SFTPConnectError::unreachable;
};

} // namespace nimbrel
