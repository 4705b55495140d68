#pragma once

#include "protocol/PayloadLimits.h"

#include "model/IncomingInlineShare.h"
#include "protocol/IncomingFileShare.h"
#include "protocol/NetworkPacket.h"

#include <optional>
#include <variant>

namespace nimbrel {

// What a received "kdeconnect.share.request" offers.
using IncomingShare = std::variant<IncomingInlineShare, IncomingFileShare>;

// Text comes before a link, and anything naming a file is a file. Nothing for
// a packet that does not decode, that shares nothing, or whose
// payload cannot be fetched safely (a port outside the payload range, a size
// beyond the bound, bytes announced without a port).
std::optional<IncomingShare> classifyShare(const NetworkPacket& packet);

} // namespace nimbrel
