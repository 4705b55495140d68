#pragma once

#include <QByteArray>
#include <QString>

// Every folder Nimbrel makes is private (0700) and every file it writes lands
// whole or not at all.
namespace nimbrel::files {

// $XDG_DATA_HOME/Nimbrel and $XDG_CACHE_HOME/Nimbrel (not created here).
QString defaultDataFolder();
QString defaultCacheFolder();

// Creates the folder and any missing parents; the folders it creates, and the
// folder itself, are 0700. False when it cannot exist as a folder.
bool ensurePrivateFolder(const QString& path);

// The folder at `path` as a scratch folder of ours: made 0700 when nothing is
// there (its parent must exist), then accepted only when it is a folder, not
// a link, owned by this user and 0700. `fresh` also refuses one that was
// already there. False when refused.
bool ensureOwnedPrivateFolder(const QString& path, bool fresh = false);

// Writes the whole file through a temporary beside it (mode 0600); on any
// failure the old file is untouched.
bool writeAtomically(const QString& path, const QByteArray& data);

// Moves `from` to `to` only when nothing is at `to`; never replaces a file.
bool renameNoReplace(const QString& from, const QString& to);

// Removes a file, a link (never what it points at) or a folder with all it
// holds. True when nothing is at `path` any more, also when nothing was.
bool removeItem(const QString& path);

} // namespace nimbrel::files
