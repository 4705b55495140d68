// A body of the SMS packets: the message list keeps what it can read, and
// everything read writes back to itself.
#include "FuzzSupport.h"

#include "protocol/SMSAttachmentFileBody.h"
#include "protocol/SMSMessagesBody.h"
#include "protocol/SMSRequests.h"

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto body = fuzz::object(data, size);
    if (!body)
        return 0;
    const auto messages = SMSMessagesBody::decode(*body);
    if (messages)
        fuzz::require(messages->messages.size() <= body->value(QStringLiteral("messages")).toArray().size());
    fuzz::requireRoundTrip(messages);
    fuzz::requireRoundTrip(SMSAttachmentFileBody::decode(*body));
    fuzz::requireRoundTrip(SMSRequestBody::decode(*body));
    fuzz::requireRoundTrip(SMSRequestConversationBody::decode(*body));
    fuzz::requireRoundTrip(SMSRequestAttachmentBody::decode(*body));
    return 0;
}
