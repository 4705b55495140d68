/*
 * Decides whether a thread has a known sender and turns the log into JSON and back. The start time
 * is stored as seconds since the reference date and the thread ids as a string set, under the same
 * two keys in both directions.
 */
#include "model/KnownSenderLog.h"

#include "base/ReferenceDate.h"
#include "base/StoredJson.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace nimbrel {

namespace {

const QString sinceKey = QStringLiteral("since");
const QString textedKey = QStringLiteral("textedThreadIds");

} // namespace

bool KnownSenderLog::isKnown(const QString& threadId, const QStringList& addresses,
                             const ContactDirectory& contacts) const
{
    // A recorded thread is known even if none of its addresses is a contact; otherwise one
    // matching address is enough.
    if (textedThreadIds.contains(threadId))
        return true;
    return std::any_of(addresses.begin(), addresses.end(),
                       [&](const QString& address) { return contacts.contact(address) != nullptr; });
}

QByteArray KnownSenderLog::toJson() const
{
    const QJsonObject object {{sinceKey, secondsSinceReferenceDate(since)},
                              {textedKey, storedJson::fromStringSet(textedThreadIds)}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<KnownSenderLog> KnownSenderLog::fromJson(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Text that does not parse gives a null document, so it is refused here along with arrays.
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue since = object.value(sinceKey);
    const auto texted = storedJson::toStringSet(object.value(textedKey));
    if (!since.isDouble() || !texted)
        return std::nullopt;
    return KnownSenderLog {.since = fromSecondsSinceReferenceDate(since.toDouble()), .textedThreadIds = *texted};
}

} // namespace nimbrel
