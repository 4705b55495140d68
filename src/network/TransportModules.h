/*
 * Builds the transport's modules as one record around a single session. Some modules receive the
 * whole record and find their partners through it later; others are given the partners they need
 * as constructor arguments, which makes the order of the fields matter.
 */
#pragma once

#include "network/AttachmentFetches.h"
#include "network/ContactsSync.h"
#include "network/ConversationTraffic.h"
#include "network/IncomingDispatch.h"
#include "network/IncomingShares.h"
#include "network/LinkSupervisor.h"
#include "network/LocalEdits.h"
#include "network/MediaPlayers.h"
#include "network/NotificationIconDownloads.h"
#include "network/Notifications.h"
#include "network/OutgoingShares.h"
#include "network/PairingFlow.h"
#include "network/PairingMemory.h"
#include "network/PayloadDownloads.h"
#include "network/PhotoBrowsing.h"
#include "network/ReceiveLoop.h"

namespace nimbrel {

// The transport's modules, each over the one shared session. They reach one
// another through this record, only once they run.
struct TransportModules {
    // The first five modules receive *this while the later fields do not exist yet, so their
    // constructors may keep the reference but must not use it.
    explicit TransportModules(TransportSession& session)
        : memory(session, *this)
        , pairing(session, *this)
        , supervisor(session, *this)
        , receiveLoop(session, *this)
        , dispatch(session, *this)
        , conversations(session)
        , notifications(session)
        , edits(session)
        , payloads(session)
        , media(session, payloads)
        , icons(session, payloads)
        , attachments(session, payloads, conversations)
        , contacts(session)
        , incomingShares(session)
        , outgoingShares(session)
        , photos(session)
    {
    }
    // A copy's modules would still be wired to the record they were copied from.
    TransportModules(const TransportModules&) = delete;
    TransportModules& operator=(const TransportModules&) = delete;

    PairingMemory memory;
    PairingFlow pairing;
    LinkSupervisor supervisor;
    ReceiveLoop receiveLoop;
    IncomingDispatch dispatch;
    ConversationTraffic conversations;
    Notifications notifications;
    LocalEdits edits;
    // Fields are built in the order they are declared, whatever the initialiser list says. This
    // one and conversations must stay above attachments, and this one above media and icons too,
    // since those take them as arguments.
    PayloadDownloads payloads;
    MediaPlayers media;
    NotificationIconDownloads icons;
    AttachmentFetches attachments;
    ContactsSync contacts;
    IncomingShares incomingShares;
    OutgoingShares outgoingShares;
    PhotoBrowsing photos;
};

} // namespace nimbrel
