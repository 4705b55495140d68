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

// Every contact with a number that fits the query: a name part must be in the
// shown name, a digit part in the digits of a number. Sorted by name the way a
// file manager sorts (case-insensitive, digit runs by value, in `locale`),
// then by id.
QList<ContactListEntry> contactListEntries(const ContactDirectory& directory, const QString& query,
                                           const QLocale& locale = QLocale());

} // namespace nimbrel
