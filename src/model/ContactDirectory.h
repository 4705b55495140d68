#pragma once

#include "model/Contact.h"

#include <QHash>

namespace nimbrel {

// Drops spaces, "-", "(", ")" and "+", then leading zeros; a number that
// leaves nothing comes back as given.
QString normalizePhoneNumber(const QString& number);

// Two normalised numbers name the same line when equal, or when both have at
// least 7 characters and the longer ends with the shorter (a country code or
// trunk prefix written on one side only).
bool normalizedNumbersMatch(const QString& a, const QString& b);

// The phone's contacts.
struct ContactDirectory {
    QList<Contact> contacts;

    friend bool operator==(const ContactDirectory&, const ContactDirectory&) = default;

    // The first contact, in list order, one of whose numbers matches `address`.
    static std::optional<Contact> contactMatchingNumber(const QString& address, const QList<Contact>& contacts);
};

// The same match as ContactDirectory::contactMatchingNumber, for many look-ups
// against one list: numbers are bucketed by their last seven characters.
class ContactNumberIndex {
public:
    explicit ContactNumberIndex(const QList<Contact>& contacts);

    // The position in the list of the first matching contact.
    std::optional<qsizetype> firstMatch(const QString& address) const;

private:
    struct Entry {
        qsizetype contact;
        QString number; // normalised
    };
    QHash<QString, QList<Entry>> buckets_;
};

} // namespace nimbrel
