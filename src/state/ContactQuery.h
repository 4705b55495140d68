#pragma once

#include <QString>

namespace nimbrel {

// A search typed over the contacts, split into the letters and punctuation of
// a name and the digits of a number, each in typed order. The marks people
// write numbers with ("+44 20 7946", "(030)", "555-1234", "555.1234") are no
// part of a name: a run of nothing else between spaces is left out of it.
struct ContactQuery {
    QString namePart;         // the characters that are not numeric, trimmed, without those runs
    QString digitPart;        // the numeric characters
    QString normalizedDigits; // digitPart as a normalised phone number

    static ContactQuery parsing(const QString& query);

    bool isEmpty() const { return namePart.isEmpty() && digitPart.isEmpty(); }
    // Whether `text` holds the name part, ignoring case and diacritics.
    bool nameMatches(const QString& text) const;
    // The name part as text::searchKey makes it, for matching against stored keys.
    const QString& nameKey() const { return nameKey_; }

private:
    QString nameKey_;
};

// The numeric characters of `text`, in order.
QString numericCharacters(const QString& text);

} // namespace nimbrel
