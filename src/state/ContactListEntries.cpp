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

bool isListed(const ContactQuery& parts, const QString& shownName, const QStringList& numbers)
{
    if (parts.digitPart.isEmpty())
        return parts.nameMatches(shownName);
    const bool numberMatches = std::any_of(numbers.begin(), numbers.end(), [&](const QString& number) {
        return normalizePhoneNumber(numericCharacters(number)).contains(parts.normalizedDigits);
    });
    return numberMatches && (parts.namePart.isEmpty() || parts.nameMatches(shownName));
}

} // namespace

QList<ContactListEntry> contactListEntries(const ContactDirectory& directory, const QString& query,
                                           const QLocale& locale)
{
    const ContactQuery parts = ContactQuery::parsing(query);
    QList<ContactListEntry> entries;
    for (const Contact& contact : directory.contacts()) {
        QStringList numbers = keptNumbers(contact.numbers);
        if (numbers.isEmpty())
            continue;
        QString name = contact.name ? text::trimmed(*contact.name) : QString();
        if (name.isEmpty())
            name = numbers.first();
        if (!parts.isEmpty() && !isListed(parts, name, numbers))
            continue;
        const bool hasAvatar = contact.avatar && !contact.avatar->isEmpty();
        entries.append({contact.uid, std::move(name), std::move(numbers),
                        hasAvatar ? contact.avatar : std::nullopt});
    }

    // One sort key per entry: the pane re-sorts on every keystroke.
    const QCollator collator = text::collator(locale, Qt::CaseInsensitive, true);
    QList<std::pair<QCollatorSortKey, qsizetype>> order;
    order.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        order.append({collator.sortKey(entries[i].name), i});
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        const int byName = a.first.compare(b.first);
        return byName != 0 ? byName < 0 : text::compareCodePoints(entries[a.second].id, entries[b.second].id) < 0;
    });
    QList<ContactListEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto& [key, i] : order)
        sorted.append(std::move(entries[i]));
    return sorted;
}

} // namespace nimbrel
