#include "hub/ClipboardSender.h"

#include "hub/ConnectionService.h"

namespace nimbrel {

ClipboardSender::ClipboardSender(DesktopClipboard& clipboard, ConnectionService& hub, Settings& settings, QObject* parent)
    : QObject(parent)
    , clipboard_(clipboard)
    , hub_(hub)
    , settings_(settings)
{
    connect(&clipboard_, &DesktopClipboard::changed, this, &ClipboardSender::clipboardChanged);
}

void ClipboardSender::clipboardChanged()
{
    // A copy made while this cannot send is never sent later.
    if (!settings_.flag(Sharing::autoSendKey).value_or(false) || !hub_.isConnected()
        || !hub_.state().isReachable.peek())
        return;
    hub_.sendDesktopClipboard(clipboard_.content());
}

} // namespace nimbrel
