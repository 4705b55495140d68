#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace nimbrel {

// Cuts newline-terminated frames out of a byte stream. Empty lines yield no
// frame. A frame longer than the bound marks the framer overflowed: the peer
// is not speaking the protocol and the link ends.
class PacketFramer {
public:
    // Contacts arrive as one long line, so the bound is generous.
    static constexpr qsizetype defaultMaximumFrame = 64 * 1024 * 1024;

    explicit PacketFramer(qsizetype maximumFrame = defaultMaximumFrame)
        : maximumFrame_(maximumFrame) {}

    // The complete frames in these bytes, in order; nothing once overflowed.
    QList<QByteArray> append(QByteArrayView bytes);

    bool overflowed() const { return overflowed_; }
    qsizetype buffered() const { return buffer_.size(); }

private:
    QByteArray buffer_;
    qsizetype maximumFrame_;
    bool overflowed_ = false;
};

} // namespace nimbrel
