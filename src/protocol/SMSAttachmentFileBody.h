#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringView>
#include <optional>

namespace nimbrel {

// The body of "kdeconnect.sms.attachment_file"; the file is the payload.
struct SMSAttachmentFileBody {
    static constexpr QStringView packetType = u"kdeconnect.sms.attachment_file";

    std::optional<QString> filename; // the unique identifier we asked for

    friend bool operator==(const SMSAttachmentFileBody&, const SMSAttachmentFileBody&) = default;

    static std::optional<SMSAttachmentFileBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

} // namespace nimbrel
