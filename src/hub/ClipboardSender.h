#pragma once

#include "base/Settings.h"
#include "platform/DesktopClipboard.h"

#include <QObject>

namespace nimbrel {

class ConnectionService;

// Sends what the user copies on this computer to the phone's clipboard while
// the setting allows it. It follows the clipboard's change signal, so it
// costs nothing between copies; the app's own writes never come back here.
class ClipboardSender : public QObject {
    Q_OBJECT
public:
    ClipboardSender(DesktopClipboard& clipboard, ConnectionService& hub, Settings& settings, QObject* parent = nullptr);

private:
    void clipboardChanged();

    DesktopClipboard& clipboard_;
    ConnectionService& hub_;
    Settings& settings_;
};

} // namespace nimbrel
