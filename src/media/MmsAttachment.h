#pragma once

#include "model/OutgoingAttachment.h"

#include <QByteArray>
#include <QImage>
#include <QUuid>

namespace nimbrel::mms {

// A photo or video made here into an MMS part, ready to go with the next
// reply: what is sent, and a JPEG for previews (the photo itself, or the
// video's poster).
struct PendingAttachment {
    QUuid id = QUuid::createUuid();
    OutgoingAttachment attachment;
    QImage preview;
    QByteArray jpegData;

    bool isVideo() const { return attachment.mimeType.toLower().startsWith(QLatin1String("video/")); }
    friend bool operator==(const PendingAttachment& a, const PendingAttachment& b) { return a.id == b.id; }
};

// The file's name with its extension replaced, `stem` when nothing is left.
QString renamed(const QString& fileName, const QString& stem, const QString& extension);

} // namespace nimbrel::mms
