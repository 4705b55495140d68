#pragma once

#include "model/Contact.h"

#include <QHash>
#include <QStringView>

#include <memory>
#include <vector>

namespace nimbrel {

// Drops spaces, "-", "(", ")" and "+", then leading zeros; a number that
// leaves nothing comes back as given.
QString normalizePhoneNumber(const QString& number);

// Two normalised numbers name the same line when equal, or when both have at
// least 7 characters and the longer ends with the shorter (a country code or
// trunk prefix written on one side only). Characters are user-perceived ones.
bool normalizedNumbersMatch(QStringView a, QStringView b);

// normalizedNumbersMatch of the two numbers' normalised forms.
bool phoneNumbersMatch(const QString& a, const QString& b);

// The same match as a scan of every contact's numbers in list order, for many
// look-ups against one list: numbers sit in a small open-addressed table under
// the suffix any match must share, so a look-up reads a slot or two and the
// normalised number beside them, and allocates nothing.
class ContactNumberIndex {
public:
    ContactNumberIndex() = default;
    explicit ContactNumberIndex(const QList<Contact>& contacts);

    // The position in the list of the first matching contact.
    std::optional<qsizetype> firstMatch(QStringView address) const;

private:
    struct Slot {
        quint32 check = 0;   // the key's upper half: most slots of other keys are skipped unread
        qint32 contact = -1; // -1: an empty slot
        quint32 offset = 0;  // of the normalised number in numbers_
        quint32 length = 0;  // its code units; the top bit marks characters of several units
    };

    std::vector<Slot> slots_; // a power of two, at most half full
    QString numbers_;         // the normalised numbers, end to end
};

// The phone's contacts, in ascending uid order (by code point; canonically
// equivalent uids count as equal), with their numbers indexed once. A default
// value is the empty directory. Copies share the list and the index.
class ContactDirectory {
public:
    ContactDirectory() = default;
    explicit ContactDirectory(QList<Contact> contacts);

    const QList<Contact>& contacts() const { return contacts_; }
    bool isEmpty() const { return contacts_.isEmpty(); }

    // The first contact, in uid order, one of whose numbers matches `number`.
    const Contact* contact(QStringView number) const;

    // Six sample contacts for the demo phone.
    static const ContactDirectory& demo();

    friend bool operator==(const ContactDirectory& a, const ContactDirectory& b) { return a.contacts_ == b.contacts_; }

private:
    QList<Contact> contacts_;
    std::shared_ptr<const ContactNumberIndex> index_;
};

} // namespace nimbrel
