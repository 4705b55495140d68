#pragma once

#include "state/DeviceFeatureState.h"

#include <QDateTime>
#include <QStringList>

#include <initializer_list>

namespace nimbrel::testing {

inline const QDateTime startOfTest = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);

inline DeviceFeatureState freshState()
{
    return DeviceFeatureState(QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("Pixel"));
}

inline QList<SMSAddress> addressed(std::initializer_list<const char*> numbers)
{
    QList<SMSAddress> addresses;
    for (const char* number : numbers)
        addresses.append(SMSAddress {QString::fromUtf8(number)});
    return addresses;
}

// A received, unread text from one number.
inline SMSMessage incoming(qint64 threadId, qint64 id, qint64 date, const char* body = "hello")
{
    return SMSMessage {.id = id, .addresses = addressed({"+1 555 0100"}), .body = QString::fromUtf8(body),
                       .date = date, .type = 1, .read = 0, .threadId = threadId};
}

inline QStringList threadIdsOf(const QList<MessageThread>& threads)
{
    QStringList ids;
    for (const MessageThread& thread : threads)
        ids.append(thread.id);
    return ids;
}

inline NotificationBody notificationBody(const char* id, const char* appName = "Chat", const char* text = "Lunch?")
{
    NotificationBody body;
    body.id = QString::fromUtf8(id);
    body.appName = QString::fromUtf8(appName);
    body.title = QStringLiteral("Sam");
    body.text = QString::fromUtf8(text);
    body.time = QStringLiteral("1777000000000");
    return body;
}

} // namespace nimbrel::testing
