#include "model/ContactDirectory.h"

namespace nimbrel {

namespace {

constexpr qsizetype suffixMatchLength = 7;

// Short numbers match only whole, so they bucket by themselves; longer ones by
// the suffix any match must share.
QString bucketKey(const QString& normalized)
{
    return normalized.size() < suffixMatchLength ? normalized : normalized.right(suffixMatchLength);
}

} // namespace

QString normalizePhoneNumber(const QString& number)
{
    QString digits;
    digits.reserve(number.size());
    for (QChar c : number) {
        if (c != u' ' && c != u'-' && c != u'(' && c != u')' && c != u'+')
            digits.append(c);
    }
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits[zeros] == u'0')
        ++zeros;
    digits.remove(0, zeros);
    return digits.isEmpty() ? number : digits;
}

bool normalizedNumbersMatch(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    if (a.size() < suffixMatchLength || b.size() < suffixMatchLength)
        return false;
    return a.size() >= b.size() ? a.endsWith(b) : b.endsWith(a);
}

std::optional<Contact> ContactDirectory::contactMatchingNumber(const QString& address, const QList<Contact>& contacts)
{
    const QString wanted = normalizePhoneNumber(address);
    for (const Contact& contact : contacts) {
        for (const QString& number : contact.numbers) {
            if (normalizedNumbersMatch(wanted, normalizePhoneNumber(number)))
                return contact;
        }
    }
    return std::nullopt;
}

ContactNumberIndex::ContactNumberIndex(const QList<Contact>& contacts)
{
    for (qsizetype i = 0; i < contacts.size(); ++i) {
        for (const QString& number : contacts[i].numbers) {
            const QString normalized = normalizePhoneNumber(number);
            buckets_[bucketKey(normalized)].append({i, normalized});
        }
    }
}

std::optional<qsizetype> ContactNumberIndex::firstMatch(const QString& address) const
{
    const QString wanted = normalizePhoneNumber(address);
    const auto bucket = buckets_.constFind(bucketKey(wanted));
    if (bucket == buckets_.constEnd())
        return std::nullopt;
    // Entries are in list order, so the first that matches is the first contact.
    for (const Entry& entry : *bucket) {
        if (normalizedNumbersMatch(wanted, entry.number))
            return entry.contact;
    }
    return std::nullopt;
}

} // namespace nimbrel
