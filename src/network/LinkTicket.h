#pragma once

#include <memory>

namespace nimbrel {

class ControlLink;
class TransportSession;

// What every asynchronous step of the transport carries: the control link it
// was started for and the generation of that moment. Once the link was
// replaced or the generation moved on, the step's late result is dropped.
struct LinkTicket {
    const TransportSession* session = nullptr;
    std::weak_ptr<ControlLink> link;
    long long generation = 0;

    bool isCurrent() const;
    // The link while the ticket is current, else nothing.
    std::shared_ptr<ControlLink> currentLink() const { return isCurrent() ? link.lock() : nullptr; }
};

} // namespace nimbrel
