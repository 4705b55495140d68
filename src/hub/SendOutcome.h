#pragma once

namespace nimbrel {

// The hub's answer to every send the user makes.
enum class SendOutcome {
    sent,     // handed to the phone
    queued,   // kept in the offline queue until the phone is reachable
    rejected, // nothing sent and nothing kept
};

} // namespace nimbrel
