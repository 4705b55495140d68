#pragma once

namespace nimbrel {

// Why files, or a text, handed to the hub did not go out.
enum class ShareOutcomeReason {
    notPaired, // no phone is paired
    offline,   // the phone was not reachable
    busy,    // an earlier batch was still being sent
    failed,  // nothing could be sent, or some files failed
};

} // namespace nimbrel
