// Bytes from the control link: framed, then each frame decoded as a packet
// and its body read by every lenient rule. The bound is small, so that the
// inputs reach it and the overflow is tried as often as a frame.
#include "FuzzSupport.h"

#include "protocol/BodyReader.h"
#include "protocol/NetworkPacket.h"
#include "protocol/PacketFramer.h"

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks the read size, so frames split at varied places;
    // the second the bound.
    const size_t chunk = size_t(data[0] % 64) + 1;
    const qsizetype bound = qsizetype(data[1]) * 4 + 1;
    PacketFramer framer(bound);
    for (size_t offset = 2; offset < size; offset += chunk) {
        const bool wasOverflowed = framer.overflowed();
        const QByteArrayView read(reinterpret_cast<const char*>(data) + offset,
                                  qsizetype(std::min(chunk, size - offset)));
        const QList<QByteArray> frames = framer.append(read);
        fuzz::require(framer.buffered() <= bound);
        fuzz::require(!framer.overflowed() || framer.buffered() == 0);
        fuzz::require(!wasOverflowed || frames.isEmpty());
        for (const QByteArray& frame : frames) {
            fuzz::require(!frame.isEmpty() && frame.size() <= bound && !frame.contains('\n'));
            const auto packet = NetworkPacket::decode(frame);
            if (!packet)
                continue;
            const BodyReader body(packet->body);
            for (const QString& key : packet->body.keys()) {
                (void)body.lenientText(key);
                (void)body.lenientFlag(key);
                (void)body.lenientInteger(key);
            }
            (void)packet->wireData();
        }
    }
    return 0;
}
