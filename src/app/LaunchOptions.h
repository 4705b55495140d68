#pragma once

#include "app/IncomingArguments.h"

#include <QStringList>

namespace nimbrel {

// What `nimbrel [--replace] [--gapplication-service] [--send-to-phone] [-render-home] URL|FILE…` asks for.
struct LaunchOptions {
    bool replace = false;     // a relaunch: take over from the running instance
    bool byTheBus = false;    // started by bus activation: no window unless asked
    bool sendToPhone = false; // the file managers' "Send to Phone"
    bool withoutTray = false; // -render-home: no tray icon, no panel
    QStringList rest;         // URLs and files, as given
};

// `arguments` without the program's own name.
LaunchOptions parseLaunchOptions(const QStringList& arguments);

} // namespace nimbrel
