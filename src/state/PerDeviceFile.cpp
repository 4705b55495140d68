/*
 * Maps a device id to one JSON file in a folder and writes, reads or removes it. The three
 * operations go through `path`, so they agree on the file for an id.
 */
#include "state/PerDeviceFile.h"

#include "base/Files.h"
#include "base/Text.h"

#include <QFile>

namespace nimbrel {

namespace {

constexpr qsizetype stemLimit = 64;

} // namespace

QString sanitizedFileStem(const QString& deviceId)
{
    QString kept;
    for (const QString& character : text::graphemes(deviceId)) {
        // The first code point decides for the whole character, so an accent combined with a
        // letter stays with it.
        const char32_t codePoint = text::firstCodePoint(character);
        if (text::isAlphabetic(codePoint) || text::isNumeric(codePoint) || codePoint == U'_' || codePoint == U'-')
            kept += character;
    }
    kept = text::leftGraphemes(kept, stemLimit);
    // An id of "../a:b" becomes "ab", so separators and dots cannot lead out of the folder.
    return kept.isEmpty() ? QStringLiteral("device") : kept;
}

namespace perDeviceFile {

QString path(const QString& folder, const QString& deviceId)
{
    return folder + u'/' + sanitizedFileStem(deviceId) + QStringLiteral(".json");
}

void write(const std::optional<QString>& folder, const QString& deviceId, const QByteArray& content)
{
    if (folder)
        files::writeAtomically(path(*folder, deviceId), content);
}

std::optional<QByteArray> read(const std::optional<QString>& folder, const QString& deviceId)
{
    if (!folder)
        return std::nullopt;
    QFile file(path(*folder, deviceId));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file gives empty content, which differs from the absent answer for one that cannot
    // be opened.
    return file.readAll();
}

void remove(const std::optional<QString>& folder, const QString& deviceId)
{
    if (folder)
        QFile::remove(path(*folder, deviceId));
}

} // namespace perDeviceFile

} // namespace nimbrel
