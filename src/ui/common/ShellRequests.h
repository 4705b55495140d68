#pragma once

#include "model/AppSection.h"
#include "platform/LocalNetwork.h"

#include <QList>
#include <QUrl>

#include <optional>

namespace nimbrel {

class LoginItem;
class NetworkPathMonitor;

// What a view may ask of the program around it. The app implements it; views
// are handed one and never reach for a process-wide handle.
class ShellRequests {
public:
    virtual ~ShellRequests() = default;

    // Brings the main window forward, opening it when it is closed.
    virtual void raiseMainWindow() = 0;
    // Raises the main window on this section, applied at once if it is already open.
    virtual void showSection(AppSection section) = 0;
    virtual void openSettings() = 0;
    // Starts a new instance that reads "transportPreference" afresh; the caller writes it first.
    virtual void relaunch() = 0;
    virtual void quit() = 0;
    // The web site's help and privacy pages, in the browser.
    virtual void openHelp() = 0;
    virtual void openPrivacyPolicy() = 0;
    // The desktop's own notification settings; only offered where it has them.
    virtual bool canOpenNotificationSettings() const = 0;
    virtual void openNotificationSettings() = 0;
    // Shows the files selected in the desktop's file manager, or, where none
    // answers, opens the folder of the first.
    virtual void revealFiles(const QList<QUrl>& files) = 0;
    // Hands a local file to the desktop's default application for it.
    virtual void openFile(const QUrl& file) = 0;
    // A check the user asked for; it says what it found either way.
    virtual void checkForUpdates() = 0;
    // Read in a binding, it reruns when checking becomes possible or not.
    virtual bool canCheckForUpdates() const = 0;
    // True while the program's icon shows in a tray, whose menu then holds
    // Settings and Quit; otherwise the main window offers them itself. Read in
    // a binding it follows a tray host announced on the bus; a tray of the
    // display is asked anew each time.
    virtual bool showsTrayIcon() const = 0;
    // False when the program runs without a tray icon by choice (-render-home):
    // then no notice says it is missing.
    virtual bool wantsTrayIcon() const = 0;
    // The program's one open-at-login entry.
    virtual LoginItem& loginItem() = 0;
    // This computer's network as the pairing screen names it, read now.
    virtual std::optional<LocalNetwork> localNetwork() const = 0;
    // Tells when the network may have changed; null where nothing reports it.
    virtual NetworkPathMonitor* networkPaths() = 0;
};

} // namespace nimbrel
