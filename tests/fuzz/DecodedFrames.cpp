// One frame from the phone through the frame decoder; every body it yields
// must write back to itself.
#include "FuzzSupport.h"

#include "protocol/FrameDecoder.h"

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto frame = KDEFrameDecoder().decode(fuzz::bytes(data, size));
    if (!frame)
        return 0;
    std::visit([](const auto& decoded) { fuzz::requireRoundTrip(std::optional(decoded.body)); }, *frame);
    return 0;
}
