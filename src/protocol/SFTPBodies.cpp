/*
 * Converts the request to start the SFTP server, and the phone's answer to it, between JSON and
 * structs.
 */
#include "protocol/SFTPBodies.h"

#include "protocol/BodyReader.h"
#include "protocol/BodyWriter.h"

namespace nimbrel {

std::optional<SFTPRequestBody> SFTPRequestBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    return reader.checked(SFTPRequestBody {reader.flag(u"startBrowsing")});
}

QJsonObject SFTPRequestBody::toJson() const
{
    return {{QStringLiteral("startBrowsing"), startBrowsing}};
}

std::optional<SFTPMountBody> SFTPMountBody::decode(const QJsonObject& object)
{
    // No checked call follows, unlike in the request above, so this returns a body whatever the
    // object holds. Users must test each field they need.
    const BodyReader reader(object);
    // The values fill the members by position, so their order must follow the declaration; two
    // swapped text fields would still compile.
    return SFTPMountBody {reader.tolerantText(u"ip"),           reader.lenientInteger(u"port"),
                          reader.tolerantText(u"user"),         reader.tolerantText(u"password"),
                          reader.tolerantText(u"path"),         reader.tolerantTextList(u"multiPaths"),
                          reader.tolerantTextList(u"pathNames"), reader.tolerantText(u"errorMessage")};
}

QJsonObject SFTPMountBody::toJson() const
{
    // The keys must stay the same as those decode reads, or a written body would not read back.
    QJsonObject object;
    json::insertPresent(object, u"ip", ip);
    json::insertPresent(object, u"port", port);
    json::insertPresent(object, u"user", user);
    json::insertPresent(object, u"password", password);
    json::insertPresent(object, u"path", path);
    json::insertPresent(object, u"multiPaths", multiPaths);
    json::insertPresent(object, u"pathNames", pathNames);
    json::insertPresent(object, u"errorMessage", errorMessage);
    return object;
}

} // namespace nimbrel
