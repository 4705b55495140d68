#pragma once

#include "FuzzSupport.h"

#include "state/DeviceFeatureState.h"

namespace nimbrel::fuzz {

// What the phone record promises after any packet: every list within its
// bound, every epoch of a held notification, every thread's conversation whole.
inline void requireBounds(const DeviceFeatureState& state)
{
    require(state.notificationsById.size() <= DeviceFeatureState::notificationCapacity);
    for (auto epoch = state.notificationEpochById.keyBegin(); epoch != state.notificationEpochById.keyEnd(); ++epoch)
        require(state.notificationsById.contains(*epoch));
    require(state.notificationIconsByHash.size() <= DeviceFeatureState::iconCapacity);
    require(state.clipboardItems.size() <= DeviceFeatureState::clipboardCapacity);
    require(state.telephony.missedCalls.size() <= DeviceFeatureState::missedCallCapacity);
    require(state.messagesByThread.size() <= DeviceFeatureState::threadCapacity);
    for (auto thread = state.messagesByThread.cbegin(); thread != state.messagesByThread.cend(); ++thread) {
        require(thread->size() <= ThreadMessages::capacity);
        require(state.conversation(thread.key()).size() == thread->size());
    }
}

} // namespace nimbrel::fuzz
