#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Paths on the phone's SFTP server, with "/" between components; the photo
// browser stays inside the shared roots with these.
namespace nimbrel::SFTPPath {

bool containsControlCharacters(const QString& path);
// "/" plus the components with "." and ".." resolved; nothing for a relative
// path or one holding a control character.
std::optional<QString> normalized(const QString& path);
bool isInsideRoots(const QString& path, const QStringList& roots);
// The entry's path inside the folder; nothing for a name that could leave it.
std::optional<QString> child(const QString& directory, const QString& name);

} // namespace nimbrel::SFTPPath
