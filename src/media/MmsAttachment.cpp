/*
 * Swaps only the last extension: "a.b.mov" with ".mp4" gives "a.b.mp4", while ".mov" has an empty
 * base and takes `stem`.
 */
#include "media/MmsAttachment.h"

#include <QFileInfo>

namespace nimbrel::mms {

QString renamed(const QString& fileName, const QString& stem, const QString& extension)
{
    const QFileInfo info(fileName);
    QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    if (base.isEmpty())
        base = stem;
    return base + extension;
}

} // namespace nimbrel::mms
