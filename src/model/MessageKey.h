#pragma once

#include <QString>

#include <optional>

namespace nimbrel {

// What the phone tells of one message, as far as its key needs.
struct MessageKeyFields {
    std::optional<qint64> id; // "_id"
    // The message carries an "attachments" key (possibly empty): it is an MMS,
    // which the phone numbers apart from SMS, so its id may repeat an SMS's.
    bool isMms = false;
    qint64 date = 0; // milliseconds since 1970
    std::optional<QString> body;
    std::optional<qint64> type;
};

// A phone message's key within its thread: "id:" + id for an SMS, "mms:" + id
// for an MMS, and for a message without an id "syn:" + date + ":" + the body's
// SHA-256 in hex + ":" + type (0 when absent). The body is digested because
// the key is stored in the settings file, which must not hold message text.
QString messageKey(const MessageKeyFields& fields);

} // namespace nimbrel
