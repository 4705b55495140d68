#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace nimbrel {

// A message banner's id names its thread, so that a reply or a click finds
// the conversation: "sms-" + thread id + "-" + the message's id (or date).
QString smsBannerId(qint64 threadId, qint64 messageIdOrDate);

// The thread of a message banner; nothing for any other banner.
std::optional<qint64> smsThreadId(QStringView bannerId);

} // namespace nimbrel
