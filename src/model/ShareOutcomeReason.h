#pragma once

namespace nimbrel {

// Why files handed to the hub's file send did not go out.
enum class ShareOutcomeReason {
    offline, // the phone was not reachable
    busy,    // an earlier batch was still being sent
    failed,  // nothing could be sent, or some files failed
};

} // namespace nimbrel
