/*
 * Adds a finished transfer to the phone's state and sends out the whole list, not just the new
 * row.
 */
#include "network/FileRows.h"

#include "network/TransportSession.h"

namespace nimbrel {

void recordFileRow(TransportSession& session, FileTransfer row)
{
    if (!session.featureState)
        return;
    QList<FileTransfer>& rows = session.featureState->receivedFiles;
    prependFileRow(rows, std::move(row));
    session.emitEvent(device_event::FilesUpdated {rows});
}

} // namespace nimbrel
