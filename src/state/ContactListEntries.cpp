/*
 * Builds a sorted, searchable list from the contact directory. The constructor filters and tidies
 * the contacts, sorts them, then fills three parallel lists: the entries, their name keys and
 * their number keys. A search walks the prepared keys and answers with positions, so the costly
 * normalizing of contacts is done once per list, not once per query.
 */
#include "state/ContactListEntries.h"

#include "state/ContactQuery.h"

#include "base/Text.h"

#include <QCollatorSortKey>

#include <algorithm>

namespace nimbrel {

namespace {

// Trimmed and non-empty, without numbers that name the same line as an earlier one.
QStringList keptNumbers(const QStringList& numbers)
{
    // The two lists grow together: the trimmed text is what is kept for showing, the normalized
    // form serves only for comparison. The first spelling of a number wins.
    QStringList kept;
    QStringList keptNormalized;
    for (const QString& number : numbers) {
        QString trimmed = text::trimmed(number);
        if (trimmed.isEmpty())
            continue;
        const QString normalized = normalizePhoneNumber(trimmed);
        const bool repeats = std::any_of(keptNormalized.begin(), keptNormalized.end(),
                                         [&](const QString& earlier) { return normalizedNumbersMatch(earlier, normalized); });
        if (repeats)
            continue;
        kept.append(std::move(trimmed));
        keptNormalized.append(normalized);
    }
    return kept;
}

} // namespace

ContactList::ContactList(const ContactDirectory& directory, const QLocale& locale)
{
    QList<ContactListEntry> entries;
    for (const Contact& contact : directory.contacts()) {
        QStringList numbers = keptNumbers(contact.numbers);
        // A contact left without a usable number is not listed at all, even if it has a name.
        if (numbers.isEmpty())
            continue;
        QString name = contact.name ? text::trimmed(*contact.name) : QString();
        // Safe to take the first number, since an empty list was skipped above.
        if (name.isEmpty())
            name = numbers.first();
        const bool hasAvatar = contact.avatar && !contact.avatar->isEmpty();
        entries.append({contact.uid, std::move(name), std::move(numbers),
                        hasAvatar ? contact.avatar : std::nullopt});
    }

    // Sort keys are computed once per name and sorted with their index, so comparisons stay cheap
    // and the entries themselves stay put.
    const QCollator collator = text::collator(locale, Qt::CaseInsensitive, true);
    QList<std::pair<QCollatorSortKey, qsizetype>> order;
    order.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        order.append({collator.sortKey(entries[i].name), i});
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        const int byName = a.first.compare(b.first);
        // Equal names fall back to the id, so the order does not depend on the directory's order.
        return byName != 0 ? byName < 0 : text::compareCodePoints(entries[a.second].id, entries[b.second].id) < 0;
    });
    entries_.reserve(entries.size());
    nameKeys_.reserve(entries.size());
    numberKeys_.reserve(entries.size());
    for (const auto& [key, i] : order) {
        // Each index occurs once in `order`, so each entry is moved from once. The keys are read
        // from it before that move.
        ContactListEntry& entry = entries[i];
        nameKeys_.append(text::searchKey(entry.name));
        QStringList digits;
        for (const QString& number : entry.numbers)
            digits.append(normalizePhoneNumber(numericCharacters(number)));
        numberKeys_.append(std::move(digits));
        entries_.append(std::move(entry));
    }
}

QList<qsizetype> ContactList::matching(const QString& query) const
{
    const ContactQuery parts = ContactQuery::parsing(query);
    const QString& nameKey = parts.nameKey();
    QList<qsizetype> found;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        // An empty part sets no condition, so a query with neither part finds every entry. With
        // both parts, name and number must match.
        if (!parts.namePart.isEmpty() && !nameKeys_[i].contains(nameKey))
            continue;
        if (!parts.digitPart.isEmpty()) {
            // One number containing the digits anywhere is enough: a key of 5550100 is found by
            // 501.
            const QStringList& numbers = numberKeys_[i];
            if (std::none_of(numbers.begin(), numbers.end(),
                             [&](const QString& digits) { return digits.contains(parts.normalizedDigits); }))
                continue;
        }
        found.append(i);
    }
    return found;
}

QList<ContactListEntry> contactListEntries(const ContactDirectory& directory, const QString& query,
                                           const QLocale& locale)
{
    const ContactList list(directory, locale);
    QList<ContactListEntry> entries;
    // The positions are valid only for this very list, and they ascend, so the result keeps the
    // sorted order.
    for (qsizetype i : list.matching(query))
        entries.append(list.entries()[i]);
    return entries;
}

} // namespace nimbrel
