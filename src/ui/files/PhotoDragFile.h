#pragma once

#include <QString>

#include <optional>

namespace nimbrel {

// The file a photo drag hands out: the photo linked (or, across file
// systems, copied) under the safe form of the phone's name into a fresh 0700
// folder of the cache, so a drop target sees a plain name and nothing of the
// app's own folders. Waits on the disk: call it on the worker.
std::optional<QString> makePhotoDragFile(const QString& source, const QString& phoneName, const QString& cacheFolder);

} // namespace nimbrel
