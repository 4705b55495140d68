#pragma once

#include <QString>
#include <QStringList>

// Folder paths as people should read them.
namespace nimbrel::SystemFolderNames {

// The XDG user folders are already named in the user's language on disk, so a
// path reads as it is.
inline QString localizedPath(const QString& path, const QStringList& preferredLanguages = {})
{
    Q_UNUSED(preferredLanguages);
    return path;
}

} // namespace nimbrel::SystemFolderNames
