#pragma once

#include "protocol/DecodedFrame.h"
#include "protocol/NetworkPacket.h"

#include <QByteArray>
#include <optional>

namespace nimbrel {

// Turns one frame of the phone's state packets into a DecodedFrame. Anything
// else, or anything unreadable, is nothing; nothing is reported.
class FrameDecoder {
public:
    virtual ~FrameDecoder() = default;
    virtual std::optional<DecodedFrame> decode(const QByteArray& frame) const = 0;
};

class KDEFrameDecoder final : public FrameDecoder {
public:
    std::optional<DecodedFrame> decode(const QByteArray& frame) const override;
    // For a packet already parsed, so that a frame's JSON is parsed once.
    static std::optional<DecodedFrame> decodePacket(const NetworkPacket& packet);
};

} // namespace nimbrel
