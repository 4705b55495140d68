#pragma once

#include "app/PhoneActions.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>

namespace nimbrel {

// The scripting actions on the session bus. Every reply is delayed: the call
// returns to the event loop at once and the answer goes out when the action
// ends, so a script waiting for the phone never holds up the program.
class PhoneActionsAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tolvane.Nimbrel.Phone")
public:
    PhoneActionsAdaptor(QObject* face, PhoneActions& actions, QDBusConnection bus);

    // The error a failed action answers with, its text as the message.
    static QDBusMessage errorReply(const QDBusMessage& call, PhoneIntentError error);

public Q_SLOTS:
    QString RingPhone(const QDBusMessage& call);
    QString SendToPhone(const QString& content, const QDBusMessage& call);
    QString CopyToPhoneClipboard(const QString& text, const QDBusMessage& call);
    QString SendTextMessage(const QString& recipient, const QString& message, const QDBusMessage& call);
    int GetPhoneBattery(const QDBusMessage& call, QString& dialog);

private:
    QCoro::Task<> answer(QDBusMessage call, QCoro::Task<PhoneActionResult> action, bool withPercent);

    PhoneActions& actions_;
    QDBusConnection bus_;
};

} // namespace nimbrel
