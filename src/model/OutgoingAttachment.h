#pragma once

#include <QString>

namespace nimbrel {

// One file of an MMS that the user sends, as the phone takes it.
struct OutgoingAttachment {
    QString fileName;
    QString base64EncodedFile; // the whole file, standard base64
    QString mimeType;          // "image/jpeg", "video/mp4"...

    friend bool operator==(const OutgoingAttachment&, const OutgoingAttachment&) = default;
};

} // namespace nimbrel
