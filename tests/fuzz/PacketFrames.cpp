// Bytes from the control link: framed, then each frame decoded as a packet
// and its body read by every lenient rule.
#include "protocol/BodyReader.h"
#include "protocol/NetworkPacket.h"
#include "protocol/PacketFramer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nimbrel::PacketFramer framer(4096);
    // The first byte picks the read size, so frames split at varied places.
    const size_t chunk = size ? size_t(data[0] % 64) + 1 : 1;
    for (size_t offset = 0; offset < size; offset += chunk) {
        const QByteArrayView read(reinterpret_cast<const char*>(data) + offset, qsizetype(std::min(chunk, size - offset)));
        for (const QByteArray& frame : framer.append(read)) {
            const auto packet = nimbrel::NetworkPacket::decode(frame);
            if (!packet)
                continue;
            const nimbrel::BodyReader body(packet->body);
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
