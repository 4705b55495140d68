#pragma once

#include "platform/DesktopBanners.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QStringList>

#include <optional>

namespace nimbrel {

// Banners through the session bus's notification server
// (org.freedesktop.Notifications). Our ids are kept against the server's, so
// a banner replaces its earlier self. Where the server offers "inline-reply"
// a banner that takes a reply has its own field; elsewhere it offers a Reply
// action, and the app brings up a field of its own. Banners can be shown
// while a server owns the name, which is watched, never polled.
class FreedesktopBanners final : public DesktopBanners {
    Q_OBJECT
public:
    // Banners whose server ids are kept, the newest: a server that never
    // closes its banners would otherwise have us keep one per phone
    // notification for the whole run. An older one posted again shows anew.
    static constexpr qsizetype rememberedCapacity = 256;

    // `desktopEntry` names the app's desktop entry, which servers use for its name and icon.
    FreedesktopBanners(QDBusConnection bus, QString appName, QString desktopEntry, QObject* parent = nullptr);

    void start() override;
    bool isAvailable() const override { return available_; }
    void post(const DesktopBanner& banner) override;
    void withdraw(const QString& id) override;
    qsizetype rememberedBanners() const { return serverIds_.size(); }

private Q_SLOTS:
    void onActionInvoked(uint serverId, const QString& actionKey);
    void onReplied(uint serverId, const QString& text);
    void onClosed(uint serverId, uint reason);

private:
    void setAvailable(bool available);
    void readCapabilities();
    void send(const DesktopBanner& banner);
    std::optional<QString> ourId(uint serverId) const;
    void remember(const QString& id, uint serverId);
    void forget(const QString& id);

    QString appName_;
    QString desktopEntry_;
    QDBusConnection bus_;
    QDBusServiceWatcher watcher_;
    bool started_ = false;
    bool available_ = false;
    std::optional<QStringList> capabilities_; // until known, banners wait
    QList<DesktopBanner> waiting_;
    QHash<QString, uint> serverIds_;
    QStringList rememberedOrder_; // the ids of serverIds_, oldest post first
    // A banner posted while its id's earlier post awaits the server's id:
    // sent once that id is known, so it replaces rather than doubles.
    QHash<QString, std::optional<DesktopBanner>> inFlight_;
};

} // namespace nimbrel
