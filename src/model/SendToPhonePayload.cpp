/*
 * Keeps the entries that name absolute local files and turns to the text only when none is left.
 * An entry that does not qualify is skipped without stopping the others.
 */
#include "model/SendToPhonePayload.h"

#include "base/Text.h"

#include <QFileInfo>

namespace nimbrel {

namespace {

constexpr qsizetype maxPathBytes = 4096;

} // namespace

std::optional<SendToPhonePayload> sendToPhonePayload(const QStringList& files, const QString& text)
{
    QList<QUrl> urls;
    for (const QString& file : files) {
        if (file.size() > maxPathBytes)
            continue;
        // A plain path is not parsed as a URL, so "#" or "%" in a file name stays part of it.
        const QUrl url = file.startsWith(u'/') ? QUrl::fromLocalFile(file) : QUrl(file, QUrl::StrictMode);
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isAbsolute())
            urls.append(url);
    }
    if (!urls.isEmpty())
        return urls;
    const QString trimmed = text::trimmed(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace nimbrel
