#include "hub/OutgoingFile.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbrel::outgoing_file {

QStringList expand(const QList<QUrl>& urls)
{
    QStringList files;
    for (const QUrl& url : urls) {
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists())
            continue;
        if (!info.isDir() || info.isSymLink()) {
            files.append(path);
            continue;
        }
        QDirIterator walk(path, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            walk.next();
            const QFileInfo entry = walk.fileInfo();
            if (!entry.isSymLink() && entry.isFile())
                files.append(entry.filePath());
        }
    }
    return files;
}

QString nameFor(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() || name == u"/" ? QStringLiteral("shared-file") : name;
}

std::optional<Opened> open(const QString& path, qint64 maxBytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 1 || info.st_size > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    // Reads of a regular file never wait on the flag; the transport reads it blocking.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return Opened {fd, qint64(info.st_size)};
}

} // namespace nimbrel::outgoing_file
