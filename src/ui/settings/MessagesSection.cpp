/*
 * Builds a card of two buttons, each of which sends one fixed command to the hub's phone, and
 * shows the card while the hub reports a connection.
 */
#include "ui/settings/MessagesSection.h"

#include "hub/ConnectionService.h"
#include "ui/settings/SettingsRows.h"

#include <QCoreApplication>

namespace nimbrel {

using namespace layout;
using namespace settings_rows;

// The condition and both button actions hold the hub by reference, so it must outlive the item
// returned and the widgets built from it.
layout::Item messagesSection(ConnectionService& hub)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("MessagesSection", text); };
    // Neither asks or reports: the lists change when the transport publishes the threads.
    auto send = [&hub](DeviceCommand command) { return [&hub, command] { hub.phone().command(command); }; };
    // The connection is passed as a function, not as a value read once, so the card can appear or
    // go after the page is built.
    return shownWhile(
        [&hub] { return hub.isConnected(); },
        section(tr("Messages"),
                tr("Deleting a conversation removes it from Nimbrel on this computer only - it never deletes anything on your "
                   "phone.  A deleted conversation comes back on its own when a new message arrives, or restore them all "
                   "here.  Reset clears the read and unread marks you made on this computer, so your phone's own unread "
                   "badges show again."),
                {row(tr("Restore deleted conversations"), std::nullopt, fixed(true),
                     actionButton(tr("Restore"), false, send(device_command::UnhideAllThreadsLocally {}))),
                 row(tr("Read/unread changes"), std::nullopt, fixed(false),
                     actionButton(tr("Reset"), false, send(device_command::ClearReadOverridesLocally {})))}));
}

} // namespace nimbrel
