#pragma once

#include "hub/DeviceFiles.h"
#include "hub/HubContext.h"
#include "hub/ResolvedContact.h"

namespace nimbrel {

// The conversation list (with its known-sender filter and the names and
// pictures of its threads) and the open conversation (its messages, the
// echoes of sends it confirms, its attachment downloads).
class Conversations {
public:
    Conversations(HubContext& hub, DeviceFiles& files);

    void messagesUpdated(const QList<MessageThread>& threads);
    void contactsUpdated(const ContactDirectory& contacts);
    // The loaded log may show threads texted before it arrived.
    void knownSendersLoaded();
    void conversationUpdated(const QString& threadId, const QList<Message>& messages);
    void attachmentFetchFailed(const QString& uniqueIdentifier);

    QCoro::Task<> openConversation(std::optional<QString> threadId);
    QCoro::Task<> requestAttachment(QString threadId, qint64 part, QString uniqueIdentifier, std::optional<QString> mime);

    // The cached name and picture, else one resolved now and not cached.
    ResolvedContact resolvedContact(const MessageThread& thread) const;
    ResolvedContact resolveContact(const MessageThread& thread) const;

    // Cancels every attachment time-out.
    void reset();

private:
    void recordKnownSenders(const QList<MessageThread>& threads);
    bool refreshVisibleThreads();
    void rebuildResolvedContactCache();
    void endAttachmentFetch(const QString& uniqueIdentifier);

    HubContext& hub_;
    DeviceFiles& files_;
};

} // namespace nimbrel
