#pragma once

#include <QString>

#include <optional>

namespace nimbrel {

// The local path that a path or file: URL names; nothing for a file: URL of
// another host or one that is no URL. A relative path is taken from `folder`.
std::optional<QString> sharedFilePath(const QString& argument, const QString& folder);

// The text of a shared file, as much of it as is kept: only a regular file
// whose type is plain text (by its name and its first bytes) gives any.
// A FIFO or a device is never read, so nothing here waits on a writer.
std::optional<QString> sharedFileText(const QString& path);

} // namespace nimbrel
