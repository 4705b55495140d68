#pragma once

#include "base/Observation.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

namespace nimbrel {

// Whether a tray host is there to hold our icon: a StatusNotifier watcher on
// the session bus, followed as it comes and goes (and observable), or an
// XEmbed tray, asked of the display at each call.
class TrayHostWatch : public QObject {
    Q_OBJECT
public:
    explicit TrayHostWatch(QDBusConnection bus, QObject* parent = nullptr);

    bool hasTrayHost() const;

Q_SIGNALS:
    void changed();

private:
    void setWatcherPresent(bool present);

    QDBusServiceWatcher watcher_;
    Observable<bool> watcherPresent_ {false};
    bool followed_ = false;
};

} // namespace nimbrel
