/*
 * Finds the per-user folders, makes private ones, and writes, moves and removes files, reporting
 * failure as false. Qt handles path text and atomic saving, while direct system calls serve where
 * exact modes, links or an existing target matter. Scratch folders and removals are judged by a
 * final lstat of the path.
 */
#include "base/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbrel::files {

namespace {

QString xdgFolder(const char* variable, const QString& fallbackBelowHome)
{
    QString base = qEnvironmentVariable(variable);
    // A relative value counts as unset: XDG_CACHE_HOME=cache still gives .cache/Nimbrel below the
    // home folder.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + fallbackBelowHome;
    return base + QStringLiteral("/Nimbrel");
}

} // namespace

QString defaultDataFolder()
{
    return xdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}

QString defaultCacheFolder()
{
    return xdgFolder("XDG_CACHE_HOME", QStringLiteral("/.cache"));
}

bool ensurePrivateFolder(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    QFileInfo info(clean);
    if (info.isDir())
        return ::chmod(QFile::encodeName(clean).constData(), 0700) == 0;
    if (info.exists())
        return false;
    const QString parent = info.path();
    // Missing parents are made from the top down, and a parent that already exists keeps its mode.
    // The recursion stops at an existing folder, or at a path that is its own parent.
    if (parent != clean && !QFileInfo(parent).isDir() && !ensurePrivateFolder(parent))
        return false;
    if (::mkdir(QFile::encodeName(clean).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // mkdir's mode is narrowed by the umask, never widened: set it exactly.
    return ::chmod(QFile::encodeName(clean).constData(), 0700) == 0;
}

bool ensureOwnedPrivateFolder(const QString& path, bool fresh)
{
    const QByteArray name = QFile::encodeName(path);
    // mkdir never follows a link in the folder's place: it fails with EEXIST.
    if (::mkdir(name.constData(), 0700) == 0)
        ::chmod(name.constData(), 0700); // the umask may have narrowed it
    else if (errno != EEXIST || fresh)
        return false;
    struct stat info {};
    // lstat describes a link itself, so a link to a suitable folder is refused. The mask takes in
    // the setuid, setgid and sticky bits, so 01700 is refused as well as 0755.
    return ::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & 07777) == 0700;
}

bool writeAtomically(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set while the temporary is still empty, so that the mode is narrowed before the data goes
    // in.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // These two mean the call or its flag is unsupported; any other error, such as EEXIST for a
    // taken target, is final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without RENAME_NOREPLACE: a hard link fails when the target exists.
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    ::unlink(source.constData());
    return true;
}

bool removeItem(const QString& path)
{
    const QFileInfo item(path);
    if (item.isDir() && !item.isSymLink())
        QDir(path).removeRecursively(); // links inside are removed, not followed
    else
        QFile::remove(path);
    // The result rests on what is left, not on the calls above. A link whose target is gone still
    // counts as present, and an error other than ENOENT as not removed.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) != 0 && errno == ENOENT;
}

} // namespace nimbrel::files
