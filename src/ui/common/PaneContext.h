#pragma once

#include "base/Observation.h"
#include "model/ConversationReadToggle.h"
#include "ui/common/Pickers.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace nimbrel {

class ConnectionService;
class ImageCache;
class ObservedSettings;
class ShellRequests;
class Theme;
class Worker;

// Where the Messages section stands in the window, kept while its pane is
// made again: a new reset token goes back to the list.
struct MessagesPlace {
    Observable<qint64>& resetToken;
    Observable<QString>& search;
    Observable<bool>& inThread;
    Observable<std::optional<ConversationReadToggle>>& readToggle;
};

// What the window hands every section pane: the hub it reads and acts
// through, the window's own collaborators, and its actions.
struct PaneContext {
    Theme& theme;
    ConnectionService& hub;
    ImageCache& images;
    Worker& worker;
    ObservedSettings& settings;
    ShellRequests& shell;
    std::function<void()> pairDevice;
    std::function<void()> exploreDemo;         // empty while the demo phone runs
    std::function<bool(const QUrl&)> openLink; // the window's rule for links in a pane's text
    // The window's New Message sheet, addressed to the number; closed unsent, the pane stays.
    std::function<void(const QString& number)> messageNumber;
    MessagesPlace* messages = nullptr;
    ChooseFile chooseFile;
    // A still picture: menus as labels, sliders as bars, no timers or live notes.
    bool staticRender = false;
    // The window's choosers of files to send and places to save.
    Pickers pickers;
};

} // namespace nimbrel
