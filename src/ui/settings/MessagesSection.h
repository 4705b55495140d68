#pragma once

#include "ui/kit/Layout.h"

namespace nimbrel {

class ConnectionService;

// "Messages": brings back the conversations deleted here and drops the read
// marks made here; on screen only while a phone is paired.
layout::Item messagesSection(ConnectionService& hub);

} // namespace nimbrel
