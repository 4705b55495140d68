#pragma once

#include "model/ContactDirectory.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>

#include <optional>

namespace nimbrel {

// The conversations this computer's paired phone has texted since the log
// began. The conversation list shows only threads with a known sender: a
// stored contact, or one texted while the log ran.
//
// The thread operations read the documented fields of a message thread (`id`,
// `addresses`, `isFromMe`, `receivedAt`), so any thread type serves.
struct KnownSenderLog {
    QDateTime since; // only texts from then on count
    QSet<QString> textedThreadIds;

    friend bool operator==(const KnownSenderLog&, const KnownSenderLog&) = default;

    // Whether a thread whose newest message is as given was texted from the
    // phone while the log ran.
    bool counts(bool newestIsFromMe, const QDateTime& newestAt) const
    {
        return newestIsFromMe && newestAt >= since;
    }

    // The log with the ids of every given thread the phone texted; never fewer.
    template <typename Thread>
    KnownSenderLog recording(const QList<Thread>& threads) const
    {
        KnownSenderLog log = *this;
        for (const Thread& thread : threads) {
            if (counts(thread.isFromMe, thread.receivedAt))
                log.textedThreadIds.insert(thread.id);
        }
        return log;
    }

    // The threads to show, in their order: all of them without a log or
    // without contacts; else those texted, or with an address of a contact.
    template <typename Thread>
    static QList<Thread> filter(const QList<Thread>& threads, const ContactDirectory& contacts,
                                const std::optional<KnownSenderLog>& log)
    {
        if (!log || contacts.isEmpty())
            return threads;
        QList<Thread> shown;
        for (const Thread& thread : threads) {
            if (log->isKnown(thread.id, thread.addresses, contacts))
                shown.append(thread);
        }
        // Held beside the whole list: share that when nothing is hidden, and
        // keep no room left over from growing.
        if (shown.size() == threads.size())
            return threads;
        shown.squeeze();
        return shown;
    }

    bool isKnown(const QString& threadId, const QStringList& addresses, const ContactDirectory& contacts) const;

    // The per-phone file's form; both members are required on reading.
    QByteArray toJson() const;
    static std::optional<KnownSenderLog> fromJson(const QByteArray& json);
};

} // namespace nimbrel
