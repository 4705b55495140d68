/*
 * Answers listings and opens from maps fixed at construction. Every reader gets its own bytes and
 * a share in one closed flag, which close and interrupt both set and nothing clears. From then on
 * listings and opens fail, and readers already handed out fail at their next call. Since bytes and
 * flag are held by the reader, it may outlive the connection.
 */
#pragma once

#include "network/SFTPConnection.h"

#include <QHash>

#include <algorithm>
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
        // The hook runs before the checks, so one that closes the connection makes this same
        // listing fail. It is also called for folders that do not exist.
        if (onList_)
            onList_(path);
        if (!isConnected() || !files_.folders.contains(path))
            return std::nullopt;
        return files_.folders.value(path);
    }

    std::unique_ptr<SFTPFileReader> openForReading(const QString& path, qint64 limit) override
    {
        // Counts attempts, including those that return null below.
        ++opened;
        if (!isConnected() || !files_.files.contains(path))
            return nullptr;
        // A file longer than limit is cut here: with 10 bytes and a limit of 4 the reader reports
        // its end after 4.
        return std::make_unique<Reader>(files_.files.value(path).left(limit), closed_);
    }

    std::unique_ptr<SFTPRandomFile> openForRandomReading(const QString& path) override
    {
        ++opened;
        if (!isConnected() || !files_.files.contains(path))
            return nullptr;
        return std::make_unique<RandomFile>(files_.files.value(path), closed_);
    }

    bool isConnected() const override { return !*closed_; }
    void close() override { *closed_ = true; }
    void interrupt() override { *closed_ = true; }

    // Atomic, so that a test can read it while another thread opens files.
    std::atomic<int> opened = 0;

private:
    class Reader final : public SFTPFileReader {
    public:
        Reader(QByteArray bytes, std::shared_ptr<std::atomic<bool>> closed)
            : bytes_(std::move(bytes)), closed_(std::move(closed)) {}
        std::optional<bool> readStep(qint64 stepBytes, const Place& place) override
        {
            // An empty result means failure, false means more to come and true the end. The flag
            // is read once per step, so a close during a step takes effect at the next one.
            if (*closed_)
                return std::nullopt;
            const qint64 stepEnd = std::min<qint64>(bytes_.size(), offset_ + stepBytes);
            for (; offset_ < stepEnd; offset_ += pieceSize) {
                const SFTPPiece piece {offset_, std::min(pieceSize, stepEnd - offset_)};
                // When place refuses a piece, offset_ still points at that piece.
                if (!place(piece, bytes_.constData() + offset_))
                    return std::nullopt;
            }
            // offset_ moves on by whole pieces even after a short last one, so it can end up
            // beyond the size; hence >= and not ==.
            return offset_ >= bytes_.size();
        }

    private:
        QByteArray bytes_;
        std::shared_ptr<std::atomic<bool>> closed_;
        qint64 offset_ = 0;
    };

    class RandomFile final : public SFTPRandomFile {
    public:
        RandomFile(QByteArray bytes, std::shared_ptr<std::atomic<bool>> closed)
            : bytes_(std::move(bytes)), closed_(std::move(closed)) {}
        qint64 size() const override { return bytes_.size(); }
        qint64 readAt(qint64 offset, char* into, qint64 length) override
        {
            if (*closed_ || offset < 0)
                return -1;
            // Of 10 bytes, offset 8 with length 4 gives 2. Offset 12 gives -2, raised to 0, so
            // reading past the end returns 0 and only a closed connection or a negative offset
            // gives -1.
            const qint64 got = std::clamp<qint64>(bytes_.size() - offset, 0, length);
            // The offset is capped at the size so that the pointer stays within the buffer even
            // when nothing is copied.
            std::memcpy(into, bytes_.constData() + std::min(offset, qint64(bytes_.size())), size_t(got));
            return got;
        }

    private:
        QByteArray bytes_;
        std::shared_ptr<std::atomic<bool>> closed_;
    };

    FakeSFTPFiles files_;
    std::function<void(const QString&)> onList_;
    std::shared_ptr<std::atomic<bool>> closed_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace nimbrel::testing
