// A share packet from the phone, classified: a file is fetched only from the
// payload ports and within the payload bound.
#include "FuzzSupport.h"

#include "protocol/IncomingShare.h"
#include "protocol/ShareRequestBody.h"

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto packet = NetworkPacket::decode(fuzz::bytes(data, size));
    if (!packet)
        return 0;
    fuzz::requireRoundTrip(ShareRequestBody::decode(packet->body));
    const auto share = classifyShare(*packet);
    if (!share)
        return 0;
    if (const auto* file = std::get_if<IncomingFileShare>(&*share)) {
        fuzz::require(!file->port || payloadPorts.contains(*file->port));
        fuzz::require(!file->byteSize || (*file->byteSize >= 0 && *file->byteSize <= maximumPayloadBytes));
        fuzz::require(IncomingFileShare::safeFileName(file->fileName) == file->fileName);
    }
    return 0;
}
