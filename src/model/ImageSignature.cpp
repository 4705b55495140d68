/*
 * Compares the leading bytes with fixed signatures and decodes nothing, so a match says nothing
 * about the rest of the data.
 */
#include "model/ImageSignature.h"

namespace nimbrel {

bool hasImageSignature(QByteArrayView bytes)
{
    if (bytes.size() < 4)
        return false;
    for (QByteArrayView signature : {QByteArrayView("BM"), QByteArrayView("GIF8"), QByteArrayView("\x89PNG"),
                                     QByteArrayView("\xFF\xD8\xFF")}) {
        if (bytes.startsWith(signature))
            return true;
    }
    // The length test must come first, because sliced(8, 4) needs 12 bytes.
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.sliced(8, 4) == QByteArrayView("WEBP");
}

} // namespace nimbrel
