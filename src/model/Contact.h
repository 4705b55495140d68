#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nimbrel {

// One contact of the phone as the phone state keeps it.
struct Contact {
    QString uid; // the phone's contact id
    qint64 timestamp = 0; // the phone's change time of the contact
    std::optional<QString> name;
    QStringList numbers; // as the phone's vCard gave them
    std::optional<QByteArray> avatar;

    friend bool operator==(const Contact&, const Contact&) = default;

    // The stored form: "uid", "timestamp", "numbers", and "name" and "avatar"
    // (standard base64) when present.
    QJsonObject toJson() const;
    // Nothing when a required member is missing or a member has the wrong type.
    static std::optional<Contact> fromJson(const QJsonValue& json);
};

// One entry of the phone's list of contact ids.
struct ContactUIDTimestamp {
    QString uid;
    qint64 timestamp = 0;

    friend bool operator==(const ContactUIDTimestamp&, const ContactUIDTimestamp&) = default;

    struct Changes {
        QStringList toFetch; // new or re-stamped uids, in the phone's order, repeats judged each time
        QStringList removed; // known uids the phone no longer lists, in code-point order

        friend bool operator==(const Changes&, const Changes&) = default;
    };

    // What the phone's list changes against the uids known with their stamps.
    static Changes changes(const QList<ContactUIDTimestamp>& entries, const QHash<QString, qint64>& known);
};

} // namespace nimbrel
