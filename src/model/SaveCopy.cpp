#include "model/SaveCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbrel {

namespace {

// Symbolic links resolved where the file exists, dot segments removed always.
QString resolvedPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

std::optional<struct stat> identity(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

SaveCopyError failure(const QFileDevice& file)
{
    return {file.error(), file.errorString()};
}

// In the kernel where it can (no copy through this process, a reflink where
// the file system has them), else through a buffer.
std::optional<SaveCopyError> copyContents(QFile& input, QFile& output)
{
    for (qint64 total = 0;;) {
        const ssize_t copied = ::copy_file_range(input.handle(), nullptr, output.handle(), nullptr, 1 << 30, 0);
        if (copied == 0)
            return std::nullopt;
        if (copied > 0) {
            total += copied;
            continue;
        }
        const bool unsupported = errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP;
        if (total > 0 || !unsupported)
            return SaveCopyError {QFileDevice::WriteError, QString::fromLocal8Bit(std::strerror(errno))};
        break; // nothing copied yet: the buffer starts at the beginning
    }
    constexpr qint64 chunk = 1 << 20;
    for (;;) {
        const QByteArray data = input.read(chunk);
        if (data.isEmpty())
            return input.error() == QFileDevice::NoError ? std::nullopt : std::optional(failure(input));
        if (output.write(data) != data.size())
            return failure(output);
    }
}

// The rename is written to the disk once its folder is synced. Past the
// rename the copy is in place: a failure here is no failure of the copy.
void syncFolderOf(const QString& path)
{
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

} // namespace

bool isSameFile(const QUrl& a, const QUrl& b)
{
    if (!a.isLocalFile() || !b.isLocalFile())
        return false;
    const QString first = a.toLocalFile();
    const QString second = b.toLocalFile();
    if (resolvedPath(first) == resolvedPath(second))
        return true;
    const auto firstIdentity = identity(first);
    if (!firstIdentity)
        return false;
    const auto secondIdentity = identity(second);
    return secondIdentity && firstIdentity->st_dev == secondIdentity->st_dev
        && firstIdentity->st_ino == secondIdentity->st_ino;
}

std::optional<SaveCopyError> saveCopy(const QUrl& source, const QUrl& destination)
{
    if (!source.isLocalFile() || !destination.isLocalFile())
        return SaveCopyError {QFileDevice::OpenError, QStringLiteral("Not a local file")};
    if (isSameFile(source, destination))
        return std::nullopt;

    QFile input(source.toLocalFile());
    if (!input.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failure(input);
    // A ".part" of a fresh name beside the destination, renamed over it once
    // whole: the destination holds the old file or the new one, never a part.
    const QString target = destination.toLocalFile();
    QFile part(target + u'.' + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8) + QStringLiteral(".part"));
    if (!part.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return failure(part);
    const auto abandon = [&part](SaveCopyError error) {
        part.close();
        part.remove();
        return error;
    };
    if (const std::optional<SaveCopyError> error = copyContents(input, part))
        return abandon(*error);
    // A file that replaces another reaches the disk before the rename, and the
    // rename before the copy is done: else a power cut can leave neither the
    // old file nor the new. A new file replaces nothing and is not synced, as
    // cp does not: an 8 GiB copy ends when it is written.
    struct stat existing {};
    const bool replaces = ::lstat(QFile::encodeName(target).constData(), &existing) == 0;
    if (replaces && ::fsync(part.handle()) != 0)
        return abandon({QFileDevice::WriteError, QString::fromLocal8Bit(std::strerror(errno))});
    part.close();
    if (::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return abandon({QFileDevice::RenameError, QString::fromLocal8Bit(std::strerror(errno))});
    if (replaces)
        syncFolderOf(target);
    return std::nullopt;
}

} // namespace nimbrel
