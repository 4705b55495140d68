#include "protocol/ContactsAnswers.h"

#include "base/Text.h"

#include "protocol/BodyReader.h"

#include <QJsonArray>

namespace nimbrel {

namespace {

QStringList listedUids(const QJsonObject& object)
{
    return BodyReader(object).tolerantTextList(u"uids").value_or(QStringList());
}

// The phone writes timestamps as texts of digits.
qint64 timestampOf(const QJsonValue& value)
{
    if (const auto number = json::wholeInteger(value))
        return *number;
    if (value.isString())
        return text::decimalInteger(value.toString()).value_or(0);
    return 0;
}

} // namespace

std::optional<ContactsUidsTimestampsBody> ContactsUidsTimestampsBody::decode(const QJsonObject& object)
{
    // Every held contact the list does not name is removed, so only a list of
    // uids can say which contacts exist: anything else is no answer at all.
    const std::optional<QStringList> uids = BodyReader(object).tolerantTextList(u"uids");
    if (!uids)
        return std::nullopt;
    ContactsUidsTimestampsBody body;
    for (const QString& uid : *uids)
        body.entries.append(ContactUIDTimestamp {uid, timestampOf(object.value(uid))});
    return body;
}

QJsonObject ContactsUidsTimestampsBody::toJson() const
{
    QJsonArray uids;
    QJsonObject object;
    for (const ContactUIDTimestamp& entry : entries) {
        uids.append(entry.uid);
        object.insert(entry.uid, entry.timestamp);
    }
    object.insert(u"uids", uids);
    return object;
}

std::optional<ContactsVcardsBody> ContactsVcardsBody::decode(const QJsonObject& object)
{
    ContactsVcardsBody body {listedUids(object), {}};
    for (const QString& uid : std::as_const(body.uids)) {
        const QJsonValue vcard = object.value(uid);
        if (vcard.isString())
            body.vcardsByUid.insert(uid, vcard.toString());
    }
    return body;
}

QJsonObject ContactsVcardsBody::toJson() const
{
    QJsonObject object;
    for (auto vcard = vcardsByUid.begin(); vcard != vcardsByUid.end(); ++vcard)
        object.insert(vcard.key(), vcard.value());
    object.insert(u"uids", QJsonArray::fromStringList(uids));
    return object;
}

} // namespace nimbrel
