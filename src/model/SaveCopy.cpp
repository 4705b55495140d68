#include "model/SaveCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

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
    if (!input.open(QIODevice::ReadOnly))
        return failure(input);
    // QSaveFile writes a temporary file in the destination's folder and renames
    // it over the destination on commit; it never falls back to writing in place.
    QSaveFile output(destination.toLocalFile());
    output.setDirectWriteFallback(false);
    if (!output.open(QIODevice::WriteOnly))
        return failure(output);
    constexpr qint64 chunk = 1 << 20;
    for (;;) {
        const QByteArray data = input.read(chunk);
        if (data.isEmpty()) {
            if (input.error() == QFileDevice::NoError)
                break;
            output.cancelWriting();
            return failure(input);
        }
        if (output.write(data) != data.size()) {
            const SaveCopyError error = failure(output);
            output.cancelWriting();
            return error;
        }
    }
    if (!output.commit())
        return failure(output);
    return std::nullopt;
}

} // namespace nimbrel
