#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace nimbrel {

// First step of a contacts refresh: every contact's id with its change time.
struct ContactsRequestAllBody {
    static constexpr QStringView packetType = u"kdeconnect.contacts.request_all_uids_timestamps";

    friend bool operator==(const ContactsRequestAllBody&, const ContactsRequestAllBody&) = default;

    static std::optional<ContactsRequestAllBody> decode(const QJsonObject&) { return ContactsRequestAllBody {}; }
    QJsonObject toJson() const { return {}; }
};

// Second step: the vCards of the new or changed contacts only.
struct ContactsRequestVcardsBody {
    static constexpr QStringView packetType = u"kdeconnect.contacts.request_vcards_by_uid";

    QStringList uids;

    friend bool operator==(const ContactsRequestVcardsBody&, const ContactsRequestVcardsBody&) = default;

    static std::optional<ContactsRequestVcardsBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

} // namespace nimbrel
