#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>

namespace nimbrel::testing {

// A small notification server of our own on the private session bus, since
// no light server offers inline reply. It keeps what it was asked to show
// and plays the user's part: pressing an action, typing a reply.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        uint id = 0;
        QString appName;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    FakeNotificationServer(const QString& busAddress, QStringList capabilities);
    ~FakeNotificationServer() override;

    // Takes the name on the bus.
    bool start();
    void stop();

    const std::map<uint, Shown>& shown() const { return shown_; }
    int notifyCalls() const { return notifyCalls_; }
    // The one banner showing whose summary is `summary`, or nullptr.
    const Shown* find(const QString& summary) const;

    // Called at each Notify, before it is answered.
    std::function<void()> notified;

    void invokeAction(uint id, const QString& key) { Q_EMIT ActionInvoked(id, key); }
    void typeReply(uint id, const QString& text) { Q_EMIT NotificationReplied(id, text); }

public Q_SLOTS:
    QStringList GetCapabilities() const { return capabilities_; }
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    void CloseNotification(uint id);
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) const;

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationReplied(uint id, const QString& text);
    void NotificationClosed(uint id, uint reason);

private:
    QStringList capabilities_;
    QDBusConnection bus_;
    std::map<uint, Shown> shown_;
    uint nextId_ = 1;
    int notifyCalls_ = 0;
};

} // namespace nimbrel::testing
