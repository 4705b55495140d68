#pragma once

#include "base/Clock.h"
#include "model/SendToPhonePayload.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace nimbrel {

class ConnectionService;

// The file managers' and other programs' "Send to Phone": it answers once
// the send has started, or why it could not; how a started send ends, the
// hub reports in the program.
class SendToPhoneService : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tolvane.Nimbrel.Services")
public:
    enum class Failure { nothingToSend, tooLong, notReady, notPaired };

    SendToPhoneService(QObject* face, QDBusConnection bus, Clock& clock, std::function<ConnectionService*()> hub);

    // None when the send started, else why it did not.
    QCoro::Task<std::optional<Failure>> send(QStringList files, QString text);
    static QString errorName(Failure failure);
    static QString failureText(Failure failure);

public Q_SLOTS:
    void SendToPhone(const QStringList& files, const QString& text, const QDBusMessage& call);

private:
    QCoro::Task<> answer(QDBusMessage call, QStringList files, QString text);

    QDBusConnection bus_;
    Clock& clock_;
    std::function<ConnectionService*()> hub_;
};

} // namespace nimbrel
