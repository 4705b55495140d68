#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace nimbrel::testing {

// A shortcut as the portal takes it: its id and its properties.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
using PortalShortcuts = QList<PortalShortcut>;

// The desktop portal's global shortcuts as a compositor offers them, on the
// connection it is given: a session per caller, the shortcuts it binds (or
// refuses), and a press of one of them.
class StandInShortcutsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
public:
    explicit StandInShortcutsPortal(QDBusConnection bus);
    ~StandInShortcutsPortal() override;

    uint version() const { return 1; }
    bool refuseBinds = false;
    QStringList triggers;
    QString session;

    // The compositor saw the shortcut `id` pressed.
    void press(const QString& id);

public Q_SLOTS:
    QDBusObjectPath CreateSession(const QVariantMap& options);
    QDBusObjectPath BindShortcuts(const QDBusObjectPath& session, const nimbrel::testing::PortalShortcuts& shortcuts,
                                  const QString& parentWindow, const QVariantMap& options);

private:
    QDBusObjectPath respond(const QVariantMap& options, uint code, const QVariantMap& results);

    QDBusConnection bus_;
};

} // namespace nimbrel::testing

Q_DECLARE_METATYPE(nimbrel::testing::PortalShortcut)
Q_DECLARE_METATYPE(nimbrel::testing::PortalShortcuts)
