#pragma once

#include <QString>

#include <optional>

namespace nimbrel {

// Where the app keeps its own files: per-device files and the default
// received-files folder in `data`, caches in `cache`. The composition root
// hands in files::defaultDataFolder() and files::defaultCacheFolder().
struct AppFolders {
    QString data;
    QString cache;

    friend bool operator==(const AppFolders&, const AppFolders&) = default;
};

// The folder `name` in `base`, made private (with any missing parents) when
// nothing is there yet. Nothing when still nothing exists there; something
// else standing in its place counts, and writes into it then fail.
std::optional<QString> ensureAppFolder(const QString& base, const QString& name);

} // namespace nimbrel
