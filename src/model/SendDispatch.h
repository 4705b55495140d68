#pragma once

namespace nimbrel {

// The transport's answer to a request to send a text in a thread.
enum class SendDispatch {
    sent,       // the request packet was written on the control link
    noLink,     // no control link, or writing failed: the text never left this computer
    unsendable, // cannot be addressed or built; retrying will not help
};

} // namespace nimbrel
