#include "hub/QueuedSend.h"

namespace nimbrel {

QString QueuedSend::key(const Kind& kind)
{
    if (const auto* message = std::get_if<queued_send::Message>(&kind))
        return QStringLiteral("msg:") + message->threadId;
    if (const auto* conversation = std::get_if<queued_send::NewConversation>(&kind))
        return QStringLiteral("new:") + conversation->address;
    return QStringLiteral("clipboard");
}

} // namespace nimbrel
