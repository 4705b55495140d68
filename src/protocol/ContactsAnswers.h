#pragma once

#include "model/Contact.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace nimbrel {

// The phone's answers key each contact by its uid, listed under "uids". A
// malformed entry degrades to fewer cards or a stamp of 0. The stamps answer
// fails without a list of uid texts, since it is the whole address book.

struct ContactsUidsTimestampsBody {
    static constexpr QStringView packetType = u"kdeconnect.contacts.response_uids_timestamps";

    QList<ContactUIDTimestamp> entries; // timestamp 0 where the phone gave none we can read

    friend bool operator==(const ContactsUidsTimestampsBody&, const ContactsUidsTimestampsBody&) = default;

    static std::optional<ContactsUidsTimestampsBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

struct ContactsVcardsBody {
    static constexpr QStringView packetType = u"kdeconnect.contacts.response_vcards";

    QStringList uids; // as listed, whether or not a vCard follows
    QHash<QString, QString> vcardsByUid;

    friend bool operator==(const ContactsVcardsBody&, const ContactsVcardsBody&) = default;

    static std::optional<ContactsVcardsBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

} // namespace nimbrel
