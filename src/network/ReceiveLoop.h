#pragma once

#include "network/ControlLink.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace nimbrel {

class TransportSession;
struct TransportModules;

// Hands every frame of the live control link, in arrival order and one at a
// time, to the incoming dispatch, starting with those the handshake left
// queued; reports the link lost when it ends.
class ReceiveLoop {
public:
    ReceiveLoop(TransportSession& session, TransportModules& modules)
        : session_(session)
        , modules_(modules)
    {
    }

    // Replaces the running loop.
    void start(std::shared_ptr<ControlLink> link);

private:
    QCoro::Task<> run(std::shared_ptr<ControlLink> link);

    TransportSession& session_;
    TransportModules& modules_;
};

} // namespace nimbrel
