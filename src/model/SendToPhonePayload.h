#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <variant>

namespace nimbrel {

// What one send-to-phone request carries: files, or one link or text.
using SendToPhonePayload = std::variant<QList<QUrl>, QString>;

// The files (absolute paths or file: URLs, in order) when there are any, else
// the text trimmed; nothing when neither gives anything to send. A path or
// file: URL beyond the system's own limit names no file.
std::optional<SendToPhonePayload> sendToPhonePayload(const QStringList& files, const QString& text);

} // namespace nimbrel
