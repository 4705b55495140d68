#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

namespace nimbrel {

// The session-bus name that makes this process the one Nimbrel of the user.
// The owner lets a newer instance take it over (a relaunch); losing it ends
// this instance's claim.
class InstanceName : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    enum class Claim { owned, taken, noBus };

    // `face`: the program's object, put on the bus with the claim.
    InstanceName(QDBusConnection bus, QObject& face, QObject* parent = nullptr);

    // `replace`: take the name from a running instance (only a relaunch does).
    Claim claim(bool replace);

Q_SIGNALS:
    void lost();

private Q_SLOTS:
    void onNameLost(const QString& name);

private:
    QDBusConnection bus_;
    QObject& face_;
};

} // namespace nimbrel
