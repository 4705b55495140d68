#pragma once

#include "model/FileTransfer.h"

namespace nimbrel {

class TransportSession;

// The files list holds at most this many rows, newest first.
inline constexpr qsizetype fileRowCapacity = 100;

// Puts a finished transfer at the top of the phone's files list, dropping the
// oldest row past the capacity, and reports the list. Without a phone state
// nothing is recorded.
void recordFileRow(TransportSession& session, FileTransfer row);

// A new row id: the prefix ("recv-" or "sent-") and an upper-case UUID.
QString newFileRowId(QStringView prefix);

} // namespace nimbrel
