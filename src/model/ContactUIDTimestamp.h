#pragma once

#include <QString>

namespace nimbrel {

// One entry of the phone's list of contacts: its id and when it last changed.
struct ContactUIDTimestamp {
    QString uid;
    qint64 timestamp = 0; // the phone's change time

    friend bool operator==(const ContactUIDTimestamp&, const ContactUIDTimestamp&) = default;
};

} // namespace nimbrel
