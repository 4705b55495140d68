/*
 * Takes a drop as a whole or not at all: one URL without a local path among several files refuses
 * them all.
 */
#include "ui/files/FileDrops.h"

#include <QMimeData>

namespace nimbrel {

std::optional<QList<QUrl>> droppedLocalFiles(const QMimeData& data)
{
    if (!data.hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty())
        return std::nullopt;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty())
            return std::nullopt;
    }
    return urls;
}

} // namespace nimbrel
