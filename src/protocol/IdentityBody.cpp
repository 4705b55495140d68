/*
 * Builds, parses and writes the identity body that two devices exchange to say who they are and
 * which packet types they take and send. ofThisComputer() fills one from the local identity and
 * the fixed capability lists, and toJson() turns it into a packet body. decode() goes the other
 * way for a peer's body and yields nothing when the reader reports a problem.
 */
#include "protocol/IdentityBody.h"

#include "protocol/BodyReader.h"
#include "protocol/LocalIdentity.h"

#include <QJsonArray>

namespace nimbrel {

// Packet types this computer announces that it accepts. The list is built on first use and lives
// until the program ends, so the returned reference stays valid.
const QStringList& IdentityBody::ourIncomingCapabilities()
{
    static const QStringList list {
        QStringLiteral("kdeconnect.battery"),
        QStringLiteral("kdeconnect.connectivity_report"),
        QStringLiteral("kdeconnect.notification"),
        QStringLiteral("kdeconnect.clipboard"),
        QStringLiteral("kdeconnect.clipboard.connect"),
        QStringLiteral("kdeconnect.share.request"),
        QStringLiteral("kdeconnect.sms.messages"),
        QStringLiteral("kdeconnect.sms.attachment_file"),
        QStringLiteral("kdeconnect.contacts.response_uids_timestamps"),
        QStringLiteral("kdeconnect.contacts.response_vcards"),
        QStringLiteral("kdeconnect.mpris"),
        QStringLiteral("kdeconnect.telephony"),
        QStringLiteral("kdeconnect.sftp"),
    };
    return list;
}

// Packet types this computer announces that it may send. Clipboard and share types stand in both
// lists because they travel both ways, while others come in pairs, such as mpris here against
// mpris.request there.
const QStringList& IdentityBody::ourOutgoingCapabilities()
{
    static const QStringList list {
        QStringLiteral("kdeconnect.notification.request"),
        QStringLiteral("kdeconnect.notification.reply"),
        QStringLiteral("kdeconnect.notification.action"),
        QStringLiteral("kdeconnect.clipboard"),
        QStringLiteral("kdeconnect.clipboard.connect"),
        QStringLiteral("kdeconnect.share.request"),
        QStringLiteral("kdeconnect.findmyphone.request"),
        QStringLiteral("kdeconnect.sms.request_conversations"),
        QStringLiteral("kdeconnect.sms.request_conversation"),
        QStringLiteral("kdeconnect.sms.request"),
        QStringLiteral("kdeconnect.sms.request_attachment"),
        QStringLiteral("kdeconnect.contacts.request_all_uids_timestamps"),
        QStringLiteral("kdeconnect.contacts.request_vcards_by_uid"),
        QStringLiteral("kdeconnect.mpris.request"),
        QStringLiteral("kdeconnect.telephony.request_mute"),
        QStringLiteral("kdeconnect.sftp.request"),
    };
    return list;
}

IdentityBody IdentityBody::ofThisComputer(const LocalIdentity& identity, const std::optional<Target>& target)
{
    // The values are matched to the fields by position, so reordering the struct's members means
    // reordering these too. The last two, the target fields, start out empty.
    IdentityBody body {identity.deviceId,
                       identity.deviceName,
                       QStringLiteral("desktop"),
                       ourProtocolVersion,
                       ourIncomingCapabilities(),
                       ourOutgoingCapabilities(),
                       announcedTcpPort,
                       {},
                       {}};
    // Both target fields are set together or not at all; a body built without a target has neither
    // key in its JSON.
    if (target) {
        body.targetDeviceId = target->deviceId;
        body.targetProtocolVersion = target->protocolVersion;
    }
    return body;
}

std::optional<IdentityBody> IdentityBody::decode(const QJsonObject& object)
{
    // The reader remembers a failed read, so the fields are taken one after another and judged
    // once at the end. Until ok() has been asked, the half-filled body must not leave this method.
    BodyReader reader(object);
    IdentityBody body;
    body.deviceId = reader.text(u"deviceId");
    body.deviceName = reader.text(u"deviceName");
    body.deviceType = reader.text(u"deviceType");
    body.protocolVersion = reader.integer(u"protocolVersion");
    // A peer that sends no capability list is still accepted, with an empty one.
    body.incomingCapabilities = reader.textListOrEmpty(u"incomingCapabilities");
    body.outgoingCapabilities = reader.textListOrEmpty(u"outgoingCapabilities");
    body.tcpPort = reader.optionalInteger(u"tcpPort");
    body.targetDeviceId = reader.optionalText(u"targetDeviceId");
    // Phones write this one as a text.
    body.targetProtocolVersion = reader.lenientInteger(u"targetProtocolVersion");
    if (!reader.ok())
        return std::nullopt;
    return body;
}

QJsonObject IdentityBody::toJson() const
{
    QJsonObject object {
        {QStringLiteral("deviceId"), deviceId},
        {QStringLiteral("deviceName"), deviceName},
        {QStringLiteral("deviceType"), deviceType},
        {QStringLiteral("protocolVersion"), protocolVersion},
        {QStringLiteral("incomingCapabilities"), QJsonArray::fromStringList(incomingCapabilities)},
        {QStringLiteral("outgoingCapabilities"), QJsonArray::fromStringList(outgoingCapabilities)},
    };
    // Optional fields are left out when absent rather than written as null or 0. With a port of
    // 1716 the object gains "tcpPort": 1716; without one it has no such key.
    if (tcpPort)
        object.insert(QStringLiteral("tcpPort"), *tcpPort);
    if (targetDeviceId)
        object.insert(QStringLiteral("targetDeviceId"), *targetDeviceId);
    if (targetProtocolVersion)
        object.insert(QStringLiteral("targetProtocolVersion"), *targetProtocolVersion);
    return object;
}

} // namespace nimbrel
