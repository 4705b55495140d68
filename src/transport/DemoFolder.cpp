#include "transport/DemoPhotoFolder.h"

#include "base/Files.h"
#include "transport/DemoPhotoPicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cstdlib>

namespace nimbrel {

namespace {

const QString folderPrefix = QStringLiteral("DemoPhotos-");

} // namespace

DemoPhotoFolder::DemoPhotoFolder(QString cacheFolder)
    : cacheFolder_(std::move(cacheFolder))
{
    QMutexLocker lock(&mutex_);
    purgeLocked();
}

std::optional<QString> DemoPhotoFolder::path()
{
    QMutexLocker lock(&mutex_);
    if (!current_.isEmpty() && QDir(current_).exists())
        return current_;
    if (!files::ensurePrivateFolder(cacheFolder_))
        return std::nullopt;
    // mkdtemp makes the folder 0700 under a name nobody held, so it is ours.
    QByteArray name = QFile::encodeName(QDir(cacheFolder_).filePath(folderPrefix + QStringLiteral("XXXXXX")));
    if (!::mkdtemp(name.data()))
        return std::nullopt;
    current_ = QFile::decodeName(name);
    return current_;
}

std::optional<QString> DemoPhotoFolder::photoFile(const QString& assetName, const QString& photoId)
{
    const std::optional<QString> folder = path();
    if (!folder || photoId.isEmpty() || photoId.contains(u'/') || photoId.startsWith(u'.'))
        return std::nullopt;
    const QString file = QDir(*folder).filePath(photoId + QStringLiteral(".jpg"));
    if (QFile::exists(file))
        return file;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!demoPhotoPicture(assetName).save(&buffer, "JPEG", 90) || !files::writeAtomically(file, jpeg))
        return std::nullopt;
    return file;
}

void DemoPhotoFolder::purge()
{
    QMutexLocker lock(&mutex_);
    purgeLocked();
}

void DemoPhotoFolder::purgeLocked()
{
    current_.clear();
    const QStringList leftovers =
        QDir(cacheFolder_).entryList({folderPrefix + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& name : leftovers)
        files::removeItem(QDir(cacheFolder_).filePath(name));
}

} // namespace nimbrel
