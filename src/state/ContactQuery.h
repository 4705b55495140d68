#pragma once

#include <QString>

namespace nimbrel {

// A search typed over the contacts, split into the letters and punctuation of
// a name and the digits of a number, each in typed order.
struct ContactQuery {
    QString namePart;         // the characters that are not numeric, trimmed
    QString digitPart;        // the numeric characters
    QString normalizedDigits; // digitPart as a normalised phone number

    static ContactQuery parsing(const QString& query);

    bool isEmpty() const { return namePart.isEmpty() && digitPart.isEmpty(); }
    // Whether `text` holds the name part, ignoring case and diacritics.
    bool nameMatches(const QString& text) const;

private:
    QString nameKey_;
};

// The numeric characters of `text`, in order.
QString numericCharacters(const QString& text);

} // namespace nimbrel
