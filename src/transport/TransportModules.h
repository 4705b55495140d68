/*
 * Builds the transport's modules as members of one record and ties them to the same session. Some
 * get the whole record and can find any other module through it; others get just the session, or
 * the particular modules they depend on. The order of the members therefore matters.
 */
#pragma once

#include "transport/AttachmentFetches.h"
#include "transport/ContactsSync.h"
#include "transport/Conversations.h"
#include "transport/IncomingDispatch.h"
#include "transport/IncomingShares.h"
#include "transport/LinkSupervisor.h"
#include "transport/LocalEdits.h"
#include "transport/MediaPlayers.h"
#include "transport/NotificationIconDownloads.h"
#include "transport/Notifications.h"
#include "transport/OutgoingShares.h"
#include "transport/PairingFlow.h"
#include "transport/PairingMemory.h"
#include "transport/PayloadDownloads.h"
#include "transport/PhotoBrowsing.h"
#include "transport/ReceiveLoop.h"

namespace nimbrel {

// The transport's modules, each over the one shared session. They reach one
// another through this record, only once they run.
struct TransportModules {
    // The first five receive the record while most of it is still unbuilt, so their constructors
    // must not use another module through it.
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
    TransportModules(const TransportModules&) = delete;
    TransportModules& operator=(const TransportModules&) = delete;

    PairingMemory memory;
    PairingFlow pairing;
    LinkSupervisor supervisor;
    ReceiveLoop receiveLoop;
    IncomingDispatch dispatch;
    Conversations conversations;
    Notifications notifications;
    LocalEdits edits;
    // Members are built in the order declared here, whatever the initialiser list says. Payloads
    // has to stay above media, icons and attachments, and conversations above attachments;
    // destruction runs the other way round.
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
