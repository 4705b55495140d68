/*
 * Converts contacts to and from their stored JSON, and compares the phone's list of contact ids
 * with the ones already known to find what to fetch and what to drop.
 */
#include "model/Contact.h"

#include "base/StoredJson.h"
#include "base/Text.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>

namespace nimbrel {

namespace {

const QString uidKey = QStringLiteral("uid");
const QString timestampKey = QStringLiteral("timestamp");
const QString nameKey = QStringLiteral("name");
const QString numbersKey = QStringLiteral("numbers");
const QString avatarKey = QStringLiteral("avatar");

// A missing key reads as undefined; a stored null is treated the same way.
bool isAbsent(const QJsonValue& value)
{
    return value.isUndefined() || value.isNull();
}

} // namespace

QJsonObject Contact::toJson() const
{
    QJsonObject object {{uidKey, uid}, {timestampKey, timestamp}, {numbersKey, QJsonArray::fromStringList(numbers)}};
    // Absent optionals are left out rather than written as null, so a contact without them reads
    // back without them.
    if (name)
        object.insert(nameKey, *name);
    if (avatar)
        object.insert(avatarKey, QString::fromLatin1(avatar->toBase64()));
    return object;
}

// Reads strictly: one member of the wrong type, even a single number in the list, rejects the
// whole contact rather than giving a partial one.
std::optional<Contact> Contact::fromJson(const QJsonValue& json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    const QJsonValue uid = object.value(uidKey);
    const auto timestamp = storedJson::toInteger(object.value(timestampKey));
    const QJsonValue numbers = object.value(numbersKey);
    if (!uid.isString() || !timestamp || !numbers.isArray())
        return std::nullopt;
    Contact contact {.uid = uid.toString(), .timestamp = *timestamp};
    for (const QJsonValue& number : numbers.toArray()) {
        if (!number.isString())
            return std::nullopt;
        contact.numbers.append(number.toString());
    }
    const QJsonValue name = object.value(nameKey);
    if (name.isString())
        contact.name = name.toString();
    else if (!isAbsent(name))
        return std::nullopt;
    const QJsonValue avatar = object.value(avatarKey);
    if (avatar.isString()) {
        // Decoding stops at the first invalid character, so a damaged avatar rejects the contact
        // instead of yielding shortened bytes.
        auto bytes = QByteArray::fromBase64Encoding(avatar.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes)
            return std::nullopt;
        contact.avatar = std::move(bytes.decoded);
    } else if (!isAbsent(avatar)) {
        return std::nullopt;
    }
    return contact;
}

// With a at 1, b at 2 and c at 3 known, a list of b at 2, a at 5 and d at 1 gives a and d to fetch
// and c as removed. An empty list reports every known uid as removed.
ContactUIDTimestamp::Changes ContactUIDTimestamp::changes(const QList<ContactUIDTimestamp>& entries,
                                                         const QHash<QString, qint64>& known)
{
    Changes result;
    QSet<QString> listed;
    for (const ContactUIDTimestamp& entry : entries) {
        listed.insert(entry.uid);
        const auto held = known.constFind(entry.uid);
        // Any difference counts, so an older stamp also causes a fetch.
        if (held == known.constEnd() || *held != entry.timestamp)
            result.toFetch.append(entry.uid);
    }
    for (auto held = known.constBegin(); held != known.constEnd(); ++held) {
        if (!listed.contains(held.key()))
            result.removed.append(held.key());
    }
    // A QHash has no defined iteration order; sorting makes the result the same on each run.
    std::sort(result.removed.begin(), result.removed.end(),
              [](const QString& a, const QString& b) { return text::compareCodePoints(a, b) < 0; });
    return result;
}

} // namespace nimbrel
