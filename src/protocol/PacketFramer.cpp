/*
 * Splits a byte stream at newlines, carrying an unfinished line over from one append call to the
 * next.
 */
#include "protocol/PacketFramer.h"

#include <cstring>

namespace nimbrel {

QList<QByteArray> PacketFramer::append(QByteArrayView bytes)
{
    QList<QByteArray> frames;
    if (overflowed_)
        return frames;
    const char* cursor = bytes.data();
    const char* const end = cursor + bytes.size();
    while (cursor < end) {
        const auto* newline = static_cast<const char*>(std::memchr(cursor, '\n', size_t(end - cursor)));
        const char* const pieceEnd = newline ? newline : end;
        // The newline is not counted, so a line of exactly maximumFrame_ bytes passes. Testing
        // before the copy keeps the buffer within the bound.
        if (buffer_.size() + (pieceEnd - cursor) > maximumFrame_) {
            overflowed_ = true;
            buffer_.clear();
            buffer_.squeeze();
            // Frames completed earlier in this call are still delivered.
            return frames;
        }
        if (!newline) {
            buffer_.append(cursor, pieceEnd - cursor);
            break;
        }
        // A line that lies wholly in this input skips the buffer: "ab\ncd" yields "ab" at once and
        // stores "cd".
        if (buffer_.isEmpty()) {
            if (pieceEnd > cursor)
                frames.append(QByteArray(cursor, pieceEnd - cursor));
        } else {
            buffer_.append(cursor, pieceEnd - cursor);
            frames.append(QByteArray(buffer_.constData(), buffer_.size()));
            buffer_.resize(0); // keeps the storage for the next frame
        }
        cursor = newline + 1;
    }
    return frames;
}

} // namespace nimbrel
