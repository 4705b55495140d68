#pragma once

#include "support/TempFolder.h"

#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>

#include <memory>

namespace nimbrel::testing {

// xfce4-panel holding only its status tray, shrunk to what it holds, along the
// top or the bottom of the display named in `environment`, on the session bus
// named there. Its settings daemon is started by hand, since a private bus
// activates nothing, and it reads a panel configuration of its own, so no
// first-start dialog asks; both run in a home of their own and end by their id.
class XfcePanel {
public:
    XfcePanel(QProcessEnvironment environment, bool atTop);
    ~XfcePanel();
    XfcePanel(const XfcePanel&) = delete;
    XfcePanel& operator=(const XfcePanel&) = delete;

    // Whether the panel and its settings daemon are installed.
    static bool available();
    // Whether a StatusNotifier host (the panel's tray) is there on `bus`.
    static bool hostRegistered(QDBusConnection& bus);

private:
    static QString settingsDaemon();
    void writeConfiguration(bool atTop) const;

    TempFolder home_;
    std::unique_ptr<QProcess> settings_;
    std::unique_ptr<QProcess> panel_;
};

} // namespace nimbrel::testing
