#include "network/FileRows.h"

#include "network/TransportSession.h"

#include <QUuid>

namespace nimbrel {

void recordFileRow(TransportSession& session, FileTransfer row)
{
    if (!session.featureState)
        return;
    QList<FileTransfer>& rows = session.featureState->receivedFiles;
    rows.prepend(std::move(row));
    if (rows.size() > fileRowCapacity)
        rows.resize(fileRowCapacity);
    session.emitEvent(device_event::FilesUpdated {rows});
}

QString newFileRowId(QStringView prefix)
{
    return prefix.toString() + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace nimbrel
