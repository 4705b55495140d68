#pragma once

#include <QDBusVariant>
#include <QObject>

namespace nimbrel::testing {

// The desktop's settings portal, saying light or dark.
class SchemePortal final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    explicit SchemePortal(bool dark)
        : dark_(dark)
    {
    }
public Q_SLOTS:
    QDBusVariant Read(const QString& group, const QString& key);

private:
    bool dark_;
};

} // namespace nimbrel::testing
