#pragma once

#include <QByteArray>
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
};

// One entry of the phone's list of contact ids.
struct ContactUIDTimestamp {
    QString uid;
    qint64 timestamp = 0;

    friend bool operator==(const ContactUIDTimestamp&, const ContactUIDTimestamp&) = default;
};

} // namespace nimbrel
