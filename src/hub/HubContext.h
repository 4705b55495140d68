#pragma once

#include "base/Clock.h"
#include "base/Settings.h"
#include "base/Worker.h"
#include "hub/HubState.h"
#include "hub/PhoneCalls.h"
#include "state/AppFolders.h"

#include <QObject>

namespace nimbrel {

class DesktopNotifier;
class DesktopClipboard;
class UrlOpener;
class DemoFolder;

// What the hub's parts share: its state, the phone, time, settings, folders,
// a worker for the disk, and the desktop services it was handed (any may be
// absent). Timers and tasks are tied to `owner`, so none outlives the hub.
struct HubContext {
    HubState& state;
    PhoneCalls& phone;
    Clock& clock;
    Settings& settings;
    AppFolders folders;
    QObject& owner;
    Worker& worker;
    DesktopNotifier* notifier = nullptr;
    DesktopClipboard* clipboard = nullptr;
    UrlOpener* urlOpener = nullptr;
    bool isDemoTransport = false;
    DemoFolder* demoPhotos = nullptr; // where the demo phone's photos become files
};

} // namespace nimbrel
