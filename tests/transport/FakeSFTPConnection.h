/*
 * Answers listings and reads from two hashes keyed by path. The connection and its readers share
 * one atomic closed flag, so a close on one thread stops a reader on another at its next read, and
 * a reader may outlive the connection.
 */
#pragma once

#include "transport/SFTPConnection.h"

#include <QHash>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>

// An SFTP server in memory, for the service's own rules where a real one
// cannot be held still: folders and files as given, a hook on every listing
// (called on the worker), and a close that every reader sees.
namespace nimbrel::testing {

struct FakeSFTPFiles {
    QHash<QString, QList<SFTPDirEntry>> folders;
    QHash<QString, QByteArray> files;
};

class FakeSFTPConnection final : public SFTPConnection {
public:
    explicit FakeSFTPConnection(FakeSFTPFiles files, std::function<void(const QString&)> onList = {})
        : files_(std::move(files)), onList_(std::move(onList)) {}

    std::optional<QList<SFTPDirEntry>> list(const QString& path) override
    {
        // The hook runs before the checks, so a hook that closes the connection makes this very
        // listing fail.
        if (onList_)
            onList_(path);
        if (!isConnected() || !files_.folders.contains(path))
            return std::nullopt;
        return files_.folders.value(path);
    }

    std::unique_ptr<SFTPFileReader> openForReading(const QString& path, qint64 limit) override
    {
        // Counts attempts, including those that then fail.
        ++opened;
        if (!isConnected() || !files_.files.contains(path))
            return nullptr;
        // Each reader gets its own bytes, cut to the limit; a shorter file comes whole.
        return std::make_unique<Reader>(files_.files.value(path).left(limit), closed_);
    }

    bool isConnected() const override { return !*closed_; }
    void close() override { *closed_ = true; }

    std::atomic<int> opened = 0;

private:
    class Reader final : public SFTPFileReader {
    public:
        Reader(QByteArray bytes, std::shared_ptr<std::atomic<bool>> closed)
            : bytes_(std::move(bytes)), closed_(std::move(closed)) {}
        // The buffer must have room for a full piece. After the last byte a read answers a piece
        // of length 0, which is the end of the file; no value at all means closed.
        std::optional<SFTPPiece> read(char* into) override
        {
            if (*closed_)
                return std::nullopt;
            const qint64 length = std::min<qint64>(pieceSize, bytes_.size() - offset_);
            std::memcpy(into, bytes_.constData() + offset_, size_t(length));
            const SFTPPiece piece {offset_, length};
            offset_ += length;
            return piece;
        }

    private:
        QByteArray bytes_;
        std::shared_ptr<std::atomic<bool>> closed_;
        qint64 offset_ = 0;
    };

    FakeSFTPFiles files_;
    std::function<void(const QString&)> onList_;
    std::shared_ptr<std::atomic<bool>> closed_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace nimbrel::testing
