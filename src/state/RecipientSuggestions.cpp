/*
 * Lists the contact numbers that fit a typed query, one entry per name and number to offer.
 * Matches are gathered from the whole directory without repeats, sorted, and only then cut to the
 * limit, so the cut keeps the first in order.
 */
#include "state/RecipientSuggestions.h"

#include "state/ContactQuery.h"

#include "base/Text.h"

#include <QSet>

#include <algorithm>

namespace nimbrel {

QList<RecipientSuggestion> recipientSuggestions(const ContactDirectory& directory, const QString& query,
                                                qsizetype limit, const QLocale& locale)
{
    const ContactQuery parts = ContactQuery::parsing(query);
    if (parts.isEmpty())
        return {};

    QList<RecipientSuggestion> suggestions;
    QSet<QString> made;
    for (const Contact& contact : directory.contacts()) {
        if (!contact.name || contact.name->isEmpty())
            continue;
        const bool nameMatches = !parts.namePart.isEmpty() && parts.nameMatches(*contact.name);
        for (const QString& number : contact.numbers) {
            // Without digits the name alone decides, and a match brings in all the contact's
            // numbers. With digits the number must contain them, and a typed name must match as
            // well.
            const bool accepted = parts.digitPart.isEmpty()
                ? nameMatches
                : normalizePhoneNumber(number).contains(parts.normalizedDigits)
                    && (parts.namePart.isEmpty() || nameMatches);
            if (!accepted)
                continue;
            RecipientSuggestion suggestion {*contact.name, number, contact.avatar};
            if (!made.contains(suggestion.identity())) {
                // The identity is noted before the move, which may leave the suggestion empty.
                made.insert(suggestion.identity());
                suggestions.append(std::move(suggestion));
            }
        }
    }

    const QCollator collator = text::collator(locale, Qt::CaseInsensitive, false);
    std::stable_sort(suggestions.begin(), suggestions.end(),
                     [&](const RecipientSuggestion& a, const RecipientSuggestion& b) {
                         const int byName = collator.compare(a.name, b.name);
                         // Names the collator finds equal are ordered by number.
                         return byName != 0 ? byName < 0 : text::compareCodePoints(a.number, b.number) < 0;
                     });
    // The clamp keeps the count valid: of 8 suggestions a limit of 50 gives 8, and -1 gives none.
    return suggestions.first(std::clamp<qsizetype>(limit, 0, suggestions.size()));
}

} // namespace nimbrel
