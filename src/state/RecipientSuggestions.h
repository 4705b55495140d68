#pragma once

#include "model/ContactDirectory.h"

#include <QLocale>

namespace nimbrel {

// One proposed recipient of a new text.
struct RecipientSuggestion {
    QString name;
    QString number;
    std::optional<QByteArray> avatar;

    friend bool operator==(const RecipientSuggestion&, const RecipientSuggestion&) = default;

    // Two suggestions of the same name and number are one.
    QString identity() const { return name + QChar(0x0001) + number; }
};

// Numbers of named contacts that fit the query: a name part must be in the
// stored name, a digit part in the normalised stored number. Every distinct
// number is its own suggestion. Sorted by name in `locale`, case-insensitively,
// then by number; at most `limit` of them.
QList<RecipientSuggestion> recipientSuggestions(const ContactDirectory& directory, const QString& query,
                                                qsizetype limit, const QLocale& locale = QLocale());

} // namespace nimbrel
