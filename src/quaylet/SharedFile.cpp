/*
 * Turns a path or file: URL into a local path, and reads the start of a file as text. The reader
 * opens the name once, then checks the type and takes the bytes through that one descriptor, so a
 * name that changes meanwhile cannot mix two files.
 */
#include "quaylet/SharedFile.h"

#include "quaylet/SharedText.h"

#include <QDir>
#include <QMimeDatabase>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace nimbrel {

std::optional<QString> sharedFilePath(const QString& argument, const QString& folder)
{
    if (!argument.startsWith(u"file:", Qt::CaseInsensitive))
        return QDir(folder).absoluteFilePath(argument);
    const QUrl url(argument, QUrl::StrictMode);
    // An empty host and localhost both mean this machine; a name on any other host has no local
    // path.
    if (!url.isValid() || !url.isLocalFile() || (!url.host().isEmpty() && url.host() != u"localhost"))
        return std::nullopt;
    return url.toLocalFile();
}

namespace {
// Closes its descriptor on every way out of the reader. A copy would close the same number twice,
// so there are none.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Up to `limit` bytes from the start; nothing when reading fails.
std::optional<QByteArray> readUpTo(int fd, qsizetype limit)
{
    QByteArray bytes(limit, Qt::Uninitialized);
    qsizetype got = 0;
    // One read may bring fewer bytes than asked for, so it repeats until the limit is reached or a
    // 0 marks the end.
    while (got < limit) {
        const ssize_t now = ::read(fd, bytes.data() + got, size_t(limit - got));
        if (now < 0 && errno == EINTR)
            continue;
        if (now < 0)
            return std::nullopt;
        if (now == 0)
            break;
        got += now;
    }
    // The bytes past `got` were never written and must not be handed out.
    bytes.truncate(got);
    return bytes;
}
} // namespace

std::optional<QString> sharedFileText(const QString& path)
{
    // Not blocking: the open itself must not wait on a FIFO's writer or a device.
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return std::nullopt;
    // The type of what was opened, not of what the name meant a moment before.
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const std::optional<QByteArray> bytes = readUpTo(file.get(), shared_text::maxFileBytes);
    if (!bytes)
        return std::nullopt;
    const QMimeDatabase types;
    if (!types.mimeTypeForFileNameAndData(path, *bytes).inherits(QStringLiteral("text/plain")))
        return std::nullopt;
    // A full buffer alone does not mean more follows: a file of exactly 1048576 bytes fills it and
    // is whole, one of 1048577 is cut.
    const bool cut = bytes->size() == shared_text::maxFileBytes && status.st_size > shared_text::maxFileBytes;
    return shared_text::fileText(*bytes, cut);
}

} // namespace nimbrel
