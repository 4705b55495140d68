#pragma once

#include "platform/GlobalShortcut.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>

namespace nimbrel {

// The shortcut bound by the desktop portal, for a Wayland session, where an
// X11 grab hears only XWayland's windows. The portal asks the user and answers
// later: a bind is taken at once while the portal is there, and `refused`
// follows when it says no.
class PortalGlobalShortcut final : public GlobalShortcut {
    Q_OBJECT
public:
    explicit PortalGlobalShortcut(QDBusConnection bus, QObject* parent = nullptr);
    ~PortalGlobalShortcut() override;

    // Whether the portal offers global shortcuts on this bus.
    static bool isOffered(QDBusConnection bus);

    bool bind(const ShortcutKeys& keys) override;
    void unbind() override;
    bool hasSession() const { return !session_.path().isEmpty(); }

private Q_SLOTS:
    void onSessionCreated(uint response, const QVariantMap& results);
    void onBound(uint response, const QVariantMap& results);
    void onActivated(const QDBusMessage& message);

private:
    QString requestPath(const QString& token) const;
    void bindInSession();
    void watchForError(const QDBusPendingCall& call);
    void closeSession();

    QDBusConnection bus_;
    QDBusObjectPath session_;
    std::optional<ShortcutKeys> wanted_;
    quint64 tokens_ = 0;
};

} // namespace nimbrel
