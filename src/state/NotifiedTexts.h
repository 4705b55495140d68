#pragma once

#include "protocol/NotificationBody.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>

namespace nimbrel {

// Fingerprints of the notification texts seen lately. The phone often
// announces a text message as a notification too; a message banner whose text
// was notified shortly before is a duplicate.
class NotifiedTexts {
public:
    static constexpr std::chrono::seconds window {120}; // an entry exactly this old still counts
    static constexpr qsizetype capacity = 100;

    // Forgets what fell out of the window, then remembers the body's candidates.
    void record(const NotificationBody& body, const QDateTime& now);
    // Whether `text` was notified within the window before `now`.
    bool contains(QStringView text, const QDateTime& now) const;

    // The texts a message could repeat: the text itself, what follows its
    // first ": " (group chats read "sender: message"), and the ticker without
    // a "title: " prefix; blank ones left out.
    static QStringList candidates(const NotificationBody& body);

    qsizetype size() const { return entries_.size(); }

    friend bool operator==(const NotifiedTexts&, const NotifiedTexts&) = default;

private:
    struct Entry {
        size_t fingerprint = 0;
        QDateTime at;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    QList<Entry> entries_; // oldest first
};

} // namespace nimbrel
