#pragma once

#include "model/MessageAttachment.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace nimbrel {

class Clock;
struct MessageThread;

// One message of an open conversation.
struct Message {
    // The phone message's key (model/MessageKey.h); ids beginning "opt:" are
    // optimistic sends.
    QString id;
    QString text; // the body; empty for a part-only MMS; "Attachment" with neither
    QDateTime sentAt;
    bool isFromMe = false;
    bool isRead = true;
    QList<MessageAttachment> attachments;

    friend bool operator==(const Message&, const Message&) = default;

    // The demo phone's 17-message fallback conversation, dated relative to the
    // moment it is first asked for.
    static const QList<Message>& demoConversation(const Clock& clock);
    // The scripted conversation of a demo thread; any other thread gets the
    // fallback conversation's script.
    static QList<Message> demoMessages(const MessageThread& thread);
};

} // namespace nimbrel
