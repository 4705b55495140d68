#pragma once

#include "model/FileTransfer.h"

namespace nimbrel {

class TransportSession;

// Puts a finished transfer at the top of the phone's files list, dropping the
// oldest row past the capacity, and reports the list. Without a phone state
// nothing is recorded.
void recordFileRow(TransportSession& session, FileTransfer row);

} // namespace nimbrel
