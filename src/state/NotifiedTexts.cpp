/*
 * Remembers hashes of recently notified texts and tells whether a given text is among them.
 * Recording drops old entries, adds one for each candidate and trims to the capacity; looking up
 * hashes the text the same way.
 */
#include "state/NotifiedTexts.h"

#include "base/Text.h"

#include <QHash>

namespace nimbrel {

namespace {

constexpr qsizetype fingerprintLength = 200; // characters of the trimmed text

// Only compared within one run, so the process's hash seed is fine.
size_t fingerprintOf(QStringView text)
{
    // Texts that agree in their first 200 characters after trimming count as the same.
    return qHash(text::leftGraphemes(text::trimmed(text), fingerprintLength));
}

bool isPresent(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

QStringList NotifiedTexts::candidates(const NotificationBody& body)
{
    QStringList found;
    if (isPresent(body.text)) {
        found.append(*body.text);
        // "Ann: hi" is remembered whole and as "hi", since either may be the message's own text.
        const qsizetype colon = body.text->indexOf(u": ");
        if (colon >= 0)
            found.append(body.text->sliced(colon + 2));
    }
    if (isPresent(body.title) && isPresent(body.ticker)) {
        const QString prefix = *body.title + QStringLiteral(": ");
        if (body.ticker->startsWith(prefix))
            found.append(body.ticker->sliced(prefix.size()));
    }
    found.removeIf([](const QString& candidate) { return text::isBlank(candidate); });
    return found;
}

void NotifiedTexts::record(const NotificationBody& body, const QDateTime& now)
{
    const QDateTime oldest = now.addSecs(-window.count());
    entries_.removeIf([&](const Entry& entry) { return entry.at < oldest; });
    for (const QString& candidate : candidates(body))
        entries_.append(Entry {fingerprintOf(candidate), now});
    // New entries go to the end, so cutting the front forgets the oldest: 103 entries lose the
    // first 3.
    if (entries_.size() > capacity)
        entries_.remove(0, entries_.size() - capacity);
}

bool NotifiedTexts::contains(QStringView text, const QDateTime& now) const
{
    const size_t fingerprint = fingerprintOf(text);
    // The age is checked again here because entries are only dropped when something is recorded.
    const QDateTime oldest = now.addSecs(-window.count());
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.fingerprint == fingerprint && entry.at >= oldest; });
}

} // namespace nimbrel
