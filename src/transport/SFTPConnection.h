#pragma once

#include "transport/SFTPPhotoListing.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace nimbrel {

// Where the bytes of one read belong in the file.
struct SFTPPiece {
    qint64 offset = 0;
    qint64 length = 0; // 0: the file has ended, and every piece was handed out
};

// One file on the phone opened for reading. Its reads stay in flight between
// calls, so a caller that writes each piece away keeps the link busy. Pieces
// come mostly in file order; the rest of a short read comes later.
class SFTPFileReader {
public:
    static constexpr qint64 pieceSize = 32 * 1024;

    virtual ~SFTPFileReader() = default;
    // Fills `into` (pieceSize bytes) with the next piece; nothing when the read failed.
    virtual std::optional<SFTPPiece> read(char* into) = 0;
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
