#pragma once

namespace nimbrel {

class ConnectionService;
struct Pickers;

// What the send picker picks: files, or one folder (the desktop's choosers
// take one kind or the other).
enum class SendPick { files, folder };

// Send Files…: the picker, then the send when something was chosen and no
// send is running by then. It does not look at the link: a send to a phone
// that is offline is refused by the hub, which says so.
void chooseFilesToSend(ConnectionService& hub, Pickers& pickers, SendPick pick = SendPick::files);

} // namespace nimbrel
