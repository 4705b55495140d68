#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace nimbrel {

// A file that the phone shares. A file whose size is zero or unknown is still a
// file: the phone counts it as sent, so it must arrive.
struct IncomingFileShare {
    QString fileName;              // already safe for this computer
    std::optional<qint64> byteSize; // absent: unknown, the payload runs to the end of its stream
    std::optional<qint64> port;     // absent: there are no bytes to fetch, the file is empty

    friend bool operator==(const IncomingFileShare&, const IncomingFileShare&) = default;

    // A name chosen by the phone, made into a plain local file name: never empty,
    // no folder part, no leading dot, at most 200 UTF-8 bytes, extension kept.
    static QString safeFileName(const std::optional<QString>& name);
    // Removes control characters, "/" and ":".
    static QString cleanedFileName(const QString& name);
    // The name, or "name (n).ext" with the smallest n, that is not among the
    // taken names (canonically equivalent names count as equal).
    static QString uniqueFileName(const QString& name, const QStringList& taken);
    // The same against what is in the folder now, so the name does not exist
    // even where the folder cannot be listed. The move into place must still
    // refuse to replace.
    static QString uniqueFileNameIn(const QString& folder, const QString& name);
};

// Cuts a cleaned name to at most 200 UTF-8 bytes, keeping its extension.
QString safeReceivedFileName(const QString& name);

} // namespace nimbrel
