#pragma once

#include <QString>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace nimbrel::testing {

// A fresh folder for one test, removed afterwards; nothing touches the user's home.
class TempFolder {
public:
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// The permission bits of a file or folder (for example 0600), or -1 when it is missing.
inline int modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

} // namespace nimbrel::testing
