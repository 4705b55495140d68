#pragma once

#include "base/Clock.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <variant>

namespace nimbrel {

class ConnectionService;

// What one send-to-phone request carries: files, or one link or text.
using SendToPhonePayload = std::variant<QList<QUrl>, QString>;

// The files (absolute paths or file: URLs, in order) when there are any, else
// the text trimmed; nothing when neither gives anything to send.
std::optional<SendToPhonePayload> sendToPhonePayload(const QStringList& files, const QString& text);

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
