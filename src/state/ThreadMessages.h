#pragma once

#include "protocol/SMSMessagesBody.h"

#include <QHash>
#include <QList>
#include <QString>

namespace nimbrel {

// A phone message's key within its thread (model/MessageKey.h): a message
// listed with "attachments" is an MMS, numbered apart from SMS.
QString messageKey(const SMSMessage& message);

// One thread's messages by message key. The newest one (greatest date, then
// greatest key) is kept at hand, since the conversation list is rebuilt from
// every thread's newest message after each packet.
class ThreadMessages {
public:
    static constexpr qsizetype capacity = 500;

    bool isEmpty() const { return messages_.isEmpty(); }
    qsizetype size() const { return messages_.size(); }
    const QHash<QString, SMSMessage>& byKey() const { return messages_; }
    const SMSMessage* find(const QString& key) const;

    // Nothing for an empty table.
    const SMSMessage* newest() const;
    const QString& newestKey() const { return newestKey_; }

    // Replaces any message under `key`.
    void store(const QString& key, SMSMessage message);
    // Keeps the newest `capacity` messages, ordered as for the newest one, which always stays.
    void cap();

    // Keys ordered from oldest to newest: by date, then by key.
    QList<QString> keysOldestFirst() const;

    friend bool operator==(const ThreadMessages&, const ThreadMessages&) = default;

private:
    void findNewest();

    QHash<QString, SMSMessage> messages_;
    QString newestKey_; // empty when there are no messages
};

} // namespace nimbrel
