/*
 * Keeps one private folder with a random name in the cache folder and writes files into it on
 * demand. path() reuses or makes the folder, file() writes a name once and then returns the same
 * file, and photoFile() is file() with a JPEG as its bytes. The mutex guards current_ and the
 * purge; it is not held while bytes are encoded.
 */
#include "transport/DemoFolder.h"

#include "base/Files.h"
#include "transport/DemoPhotoPicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cstdlib>

namespace nimbrel {

namespace {

const QString folderPrefix = QStringLiteral("DemoPhone-");

} // namespace

DemoFolder::DemoFolder(QString cacheFolder)
    : cacheFolder_(std::move(cacheFolder))
{
    QMutexLocker lock(&mutex_);
    purgeLocked();
}

std::optional<QString> DemoFolder::path()
{
    QMutexLocker lock(&mutex_);
    // A folder that was deleted from outside is replaced by a new one.
    if (!current_.isEmpty() && QDir(current_).exists())
        return current_;
    if (!files::ensurePrivateFolder(cacheFolder_))
        return std::nullopt;
    // mkdtemp makes the folder 0700 under a name nobody held, so it is ours.
    QByteArray name = QFile::encodeName(QDir(cacheFolder_).filePath(folderPrefix + QStringLiteral("XXXXXX")));
    // mkdtemp writes its chosen letters over the X's in this buffer, so afterwards name holds the
    // real path.
    if (!::mkdtemp(name.data()))
        return std::nullopt;
    current_ = QFile::decodeName(name);
    return current_;
}

std::optional<QString> DemoFolder::file(const QString& name, const std::function<QByteArray()>& bytes)
{
    const std::optional<QString> folder = path();
    // Refuses names such as "a/b", ".." and ".x", so that the file lands directly in the folder.
    if (!folder || name.isEmpty() || name.contains(u'/') || name.startsWith(u'.'))
        return std::nullopt;
    const QString file = QDir(*folder).filePath(name);
    // The first content under a name stays until the purge; `bytes` is not called again.
    if (QFile::exists(file))
        return file;
    const QByteArray made = bytes();
    if (made.isEmpty() || !files::writeAtomically(file, made))
        return std::nullopt;
    return file;
}

std::optional<QString> DemoFolder::photoFile(const QString& assetName, const QString& photoId)
{
    return file(photoId + QStringLiteral(".jpg"), [&] {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        return demoPhotoPicture(assetName).save(&buffer, "JPEG", 90) ? jpeg : QByteArray();
    });
}

void DemoFolder::purge()
{
    QMutexLocker lock(&mutex_);
    purgeLocked();
}

// The caller holds mutex_, which is not recursive, so locking here would deadlock.
void DemoFolder::purgeLocked()
{
    current_.clear();
    const QStringList leftovers =
        QDir(cacheFolder_).entryList({folderPrefix + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& name : leftovers)
        files::removeItem(QDir(cacheFolder_).filePath(name));
}

} // namespace nimbrel
