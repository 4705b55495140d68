#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace nimbrel::bench {

// A notification server that keeps nothing, for a process of its own on the
// bench's bus: each Notify answers a fresh id and writes the moment it came,
// in nanoseconds of the monotonic clock, as one line on standard output.
class BannerServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit BannerServer(QDBusConnection bus);
    bool start();

    // The server's process: this program run with `option`.
    static constexpr char option[] = "--banner-server";
    static int run(int argc, char** argv);

public Q_SLOTS:
    QStringList GetCapabilities() const;
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    void CloseNotification(uint id);
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) const;

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationReplied(uint id, const QString& text);
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection bus_;
    uint nextId_ = 1;
};

} // namespace nimbrel::bench
