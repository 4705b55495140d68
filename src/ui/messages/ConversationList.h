#pragma once

#include "ui/kit/Layout.h"
#include "ui/messages/MessagesState.h"

namespace nimbrel {

// The list of conversations: the header with select mode, the search, the
// contacts notice, the rows (or "No Conversations", "No Results"), the
// delete confirmation and the undo toasts.
layout::Item conversationListPage(const Messages& messages);

} // namespace nimbrel
