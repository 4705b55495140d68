#pragma once

#include "app/IncomingArguments.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace nimbrel {

// org.freedesktop.Application: how launchers, desktop entries and a second
// `nimbrel` reach the running one.
class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    struct Handlers {
        std::function<void()> activate;
        std::function<void(const IncomingArguments&)> open;
        // False for an action it does not know or a wrong parameter.
        std::function<bool(const QString& name, const QVariantList& parameters)> action;
    };

    ApplicationAdaptor(QObject* face, QDBusConnection bus, Handlers handlers);

public Q_SLOTS:
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);
    void ActivateAction(const QString& name, const QVariantList& parameters, const QVariantMap& platformData,
                        const QDBusMessage& call);

private:
    QDBusConnection bus_;
    Handlers handlers_;
};

} // namespace nimbrel
