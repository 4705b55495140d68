#pragma once

#include "platform/TrayHostPresence.h"

#include <QAbstractNativeEventFilter>
#include <QDBusConnection>
#include <QDBusServiceWatcher>

struct xcb_connection_t;

namespace nimbrel {

// A tray host of either kind, followed by what each announces, never polled:
// a StatusNotifier watcher that says a host is registered (and its signals as
// hosts come and go), or a client owning the screen's XEmbed tray selection
// (XFixes tells when the owner changes or goes).
class TrayHostWatch final : public TrayHostPresence, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // `display` is null off X11; then only the bus is watched.
    TrayHostWatch(QDBusConnection bus, xcb_connection_t* display, QObject* parent = nullptr);
    ~TrayHostWatch() override;

private Q_SLOTS:
    void onHostRegistered();
    void onHostUnregistered();

private:
    void askWatcher();
    void watchTraySelection();
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void update();

    QDBusConnection bus_;
    QDBusServiceWatcher watcher_;
    xcb_connection_t* display_;
    quint32 traySelection_ = 0;
    quint8 xfixesEvent_ = 0;
    bool statusNotifierHost_ = false;
    bool xembedTray_ = false;
    quint64 question_ = 0; // a newer change outdates an answer on its way
};

} // namespace nimbrel
