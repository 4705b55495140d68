#pragma once

#include "ui/kit/Layout.h"

namespace nimbrel {

class ConnectionService;

namespace contacts_notice {

// "Try Again", or "Asking…" while the phone is asked.
QString askTitle(bool isAsking);
// How to have the phone share its contacts.
QString notSharedMessage();
// Asks the phone for its contacts unless it is being asked already.
void askAgain(ConnectionService& hub);

// The band under a search field while the phone leaves its contacts
// unshared, with the way to ask again; hidden otherwise.
layout::Item band(Theme& theme, ConnectionService& hub);

} // namespace contacts_notice
} // namespace nimbrel
