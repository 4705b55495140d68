#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace nimbrel {

class Clock;

// One conversation as a row of the conversation list.
struct MessageThread {
    QString id;            // the phone's thread id in decimal
    QString contactName;   // the addresses, or "Unknown"; views prefer a matched contact
    QList<QString> addresses;
    QString contactSymbol; // "person.crop.circle.fill", or "person.2.circle.fill" for a group
    QString lastMessage;   // the newest body, or its attachment summary
    QDateTime receivedAt;
    qint64 unreadCount = 0;
    bool isFromMe = false;

    friend bool operator==(const MessageThread&, const MessageThread&) = default;

    // How many threads have anything unread (not the sum of their counts).
    static qsizetype unreadThreadCount(const QList<MessageThread>& threads);

    // The threads, in order, whose shown name, contact name, last message or
    // an address contains the trimmed query, ignoring case and diacritics.
    static QList<MessageThread> filtered(const QList<MessageThread>& threads, const QString& query,
                                         const std::function<QString(const MessageThread&)>& displayName);

    // The demo phone's six threads, newest first, dated relative to the moment
    // they are first asked for.
    static const QList<MessageThread>& demoThreads(const Clock& clock);
};

} // namespace nimbrel
