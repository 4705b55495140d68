/*
 * Reads batches of frames from a control link until the link fails, the dispatch says to stop or
 * another link takes over.
 */
#include "network/ReceiveLoop.h"

#include "network/TransportModules.h"
#include "network/TransportSession.h"

namespace nimbrel {

void ReceiveLoop::start(std::shared_ptr<ControlLink> link)
{
    session_.markLinkUp(link);
    // The coroutine takes its own share of the link, which keeps it alive across each await.
    session_.tasks.start(run(std::move(link)));
}

QCoro::Task<> ReceiveLoop::run(std::shared_ptr<ControlLink> link)
{
    for (;;) {
        QCoro::Task<ControlLink::Read> reading = link->receiveFrames(session_.clock);
        const ControlLink::Read read = co_await reading;
        if (std::holds_alternative<PairingLinkError>(read)) {
            modules_.memory.handleLinkLost(link.get());
            co_return;
        }
        // The takeover check below runs once per batch, so within a batch only the dispatch's
        // result ends the loop.
        for (const QByteArray& frame : std::get<QList<QByteArray>>(read)) {
            if (modules_.dispatch.handleIncomingPacket(frame, link.get()))
                co_return;
        }
        // Replaced or stopped meanwhile.
        if (session_.receiveLoopLink.lock() != link)
            co_return;
    }
}

} // namespace nimbrel
