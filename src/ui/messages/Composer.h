#pragma once

#include "ui/kit/Layout.h"
#include "ui/messages/MessagesState.h"

namespace nimbrel {

class ConversationView;

// The bottom of a conversation: the queued or not-sent line, the attachment
// waiting to go (or "Preparing video…"), and the field with the attach menu
// and the send button.
layout::Item composerColumn(ConversationView& view, const Messages& messages);

} // namespace nimbrel
