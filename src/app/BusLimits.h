#pragma once

#include "hub/Sharing.h"

#include <QString>
#include <QStringList>

// What another program may hand over on the session bus, bounded before
// anything is done with it.
namespace nimbrel::bus_limits {

// As much text as the phone takes on its clipboard.
inline constexpr qint64 maxTextBytes = Sharing::maxClipboardBytes;
// Longer than any phone number or mail address.
inline constexpr qsizetype maxRecipientCharacters = 320;
inline constexpr qsizetype maxFiles = 10'000;

inline bool textTooLong(const QString& text)
{
    // Each UTF-16 unit takes at most three bytes: only a long text is counted.
    return text.size() > maxTextBytes / 3 && text.toUtf8().size() > maxTextBytes;
}

inline bool filesTooMany(const QStringList& files)
{
    return files.size() > maxFiles;
}

} // namespace nimbrel::bus_limits
