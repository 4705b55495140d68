/*
 * Keeps one thread's messages in a hash, tracks the key of the newest and trims the oldest when
 * the table grows too large. Every ordering goes through isNewer, date first and key second, so
 * store, cap and findNewest agree on which message is newest. Callers may store many messages and
 * cap afterwards; the table can exceed its capacity in between.
 */
#include "state/ThreadMessages.h"

#include "model/MessageKey.h"

#include <algorithm>

namespace nimbrel {

namespace {

struct Dated {
    qint64 date;
    QString key;
};

bool isNewer(qint64 date, const QString& key, qint64 otherDate, const QString& otherKey)
{
    return date != otherDate ? date > otherDate : key > otherKey;
}

} // namespace

QString messageKey(const SMSMessage& message)
{
    return messageKey(MessageKeyFields {message.id, message.attachments.has_value(), message.date, message.body,
                                        message.type});
}

const SMSMessage* ThreadMessages::find(const QString& key) const
{
    const auto found = messages_.constFind(key);
    return found == messages_.constEnd() ? nullptr : &*found;
}

const SMSMessage* ThreadMessages::newest() const
{
    return newestKey_.isEmpty() ? nullptr : find(newestKey_);
}

void ThreadMessages::store(const QString& key, SMSMessage message)
{
    // All comparisons come before emplace, which may overwrite the message `current` points at and
    // takes over the new one.
    const SMSMessage* current = newest();
    const bool replacesNewest = key == newestKey_;
    const bool becomesNewest = !current || isNewer(message.date, key, current->date, newestKey_);
    const bool wasNewerThanItsReplacement = replacesNewest && message.date < current->date;
    messages_.emplace(key, std::move(message)); // insert() would copy it
    // Only this case needs a full scan: if the newest, dated 300, is replaced by a version dated
    // 100 while another message is dated 200, the one dated 200 takes over.
    if (wasNewerThanItsReplacement)
        findNewest();
    else if (becomesNewest)
        newestKey_ = key;
}

void ThreadMessages::cap()
{
    if (messages_.size() <= capacity)
        return;
    std::vector<Dated> dated;
    dated.reserve(size_t(messages_.size()));
    for (auto it = messages_.cbegin(); it != messages_.cend(); ++it)
        dated.push_back({it->date, it.key()});
    const auto kept = dated.begin() + capacity;
    // With 503 messages, the three oldest end up from `kept` onward and are removed. newestKey_
    // needs no update, as the newest sorts before them.
    std::nth_element(dated.begin(), kept, dated.end(),
                     [](const Dated& a, const Dated& b) { return isNewer(a.date, a.key, b.date, b.key); });
    for (auto it = kept; it != dated.end(); ++it)
        messages_.remove(it->key);
}

QList<QString> ThreadMessages::keysOldestFirst() const
{
    std::vector<Dated> dated;
    dated.reserve(size_t(messages_.size()));
    for (auto it = messages_.cbegin(); it != messages_.cend(); ++it)
        dated.push_back({it->date, it.key()});
    // The arguments are swapped to turn "newer first" into ascending order.
    std::sort(dated.begin(), dated.end(),
              [](const Dated& a, const Dated& b) { return isNewer(b.date, b.key, a.date, a.key); });
    QList<QString> keys;
    keys.reserve(qsizetype(dated.size()));
    for (Dated& entry : dated)
        keys.append(std::move(entry.key));
    return keys;
}

void ThreadMessages::findNewest()
{
    newestKey_.clear();
    qint64 newestDate = 0;
    for (auto it = messages_.cbegin(); it != messages_.cend(); ++it) {
        if (newestKey_.isEmpty() || isNewer(it->date, it.key(), newestDate, newestKey_)) {
            newestKey_ = it.key();
            newestDate = it->date;
        }
    }
}

} // namespace nimbrel
