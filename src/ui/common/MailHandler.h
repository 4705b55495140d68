#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace nimbrel {

// The name of the desktop's default program for mailto links: the first
// mimeapps.list in `configFolders` (then each data folder's applications
// folder) that names one, and the Name= of its desktop entry found under
// `applicationFolders`. Reads files: call it on a worker.
std::optional<QString> mailHandlerName(const QStringList& configFolders, const QStringList& applicationFolders);
// The same over this session's XDG folders.
std::optional<QString> mailHandlerName();

} // namespace nimbrel
