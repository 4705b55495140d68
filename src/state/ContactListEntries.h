#pragma once

#include "model/ContactDirectory.h"

#include <QLocale>

namespace nimbrel {

// One row of the contacts pane, identified by `id`.
struct ContactListEntry {
    QString id; // the contact's uid
    QString name; // never empty: the contact's name, else its first number
    QStringList numbers; // never empty; one per line, merged by the suffix rule
    std::optional<QByteArray> avatar; // never empty when present

    friend bool operator==(const ContactListEntry&, const ContactListEntry&) = default;
};

// The rows of one directory: every contact with a number, sorted by name the
// way a file manager sorts (case-insensitive, digit runs by value, in
// `locale`), then by id. Sorted once; a search only filters: a name part must
// be in the shown name, a digit part in the digits of a number.
class ContactList {
public:
    ContactList() = default;
    explicit ContactList(const ContactDirectory& directory, const QLocale& locale = QLocale());

    const QList<ContactListEntry>& entries() const { return entries_; }
    // The positions in entries() of those that fit the query, in order.
    QList<qsizetype> matching(const QString& query) const;

private:
    QList<ContactListEntry> entries_;
    QStringList nameKeys_;          // each entry's name as searched
    QList<QStringList> numberKeys_; // each entry's numbers: their digits, normalised
};

// The entries of the directory's list that fit the query.
QList<ContactListEntry> contactListEntries(const ContactDirectory& directory, const QString& query,
                                           const QLocale& locale = QLocale());

} // namespace nimbrel
