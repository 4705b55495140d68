#pragma once

#include <QString>

#include <optional>

namespace nimbrel {

// The file a photo drag hands out: the photo linked (or, across file
// systems, copied) under the safe form of the phone's name into a fresh 0700
// folder of the cache, so a drop target sees a plain name and nothing of the
// app's own folders. Waits on the disk: call it on the worker.
std::optional<QString> makePhotoDragFile(const QString& source, const QString& phoneName, const QString& cacheFolder);

// Removes the drag files of earlier runs, each a link or a whole copy of a
// photo or video; this run's stay, since a drop target may still be reading
// one. Call it once at start, on a worker.
void purgeEarlierPhotoDragFiles(const QString& cacheFolder);

} // namespace nimbrel
