#pragma once

#include "hub/HubState.h"

namespace nimbrel {

// Drops the thread's pending sends that its conversation now shows, leaving
// other threads' sends ahead of them. A text that was sending and is shown
// now becomes the latest confirmation, at `now`.
void reconcilePendingSends(HubState& state, const QString& threadId, const QList<Message>& messages,
                           const QDateTime& now);

} // namespace nimbrel
