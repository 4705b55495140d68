/*
 * Reads and writes conversation marks as one nested JSON object in the settings, and decides what
 * a mark means for the unread state. Loading and saving both start from the same checked read of
 * the whole object, so one malformed override under any phone makes all of it count as absent.
 * Saving reads that object, replaces the given phone's part and writes it back. A single table of
 * field names drives both directions of the JSON conversion.
 */
#include "model/MessageOverrideStore.h"

#include "base/Settings.h"
#include "base/Text.h"

#include <QJsonDocument>

#include <array>

namespace nimbrel {

namespace {

using Field = std::optional<QString> MessageOverrideStore::Override::*;

// Pairs each JSON name with its member. A new field of Override has to be added here and in
// isEmpty, or it is neither written nor read back.
const std::array<std::pair<QLatin1String, Field>, 3>& overrideFields()
{
    static const std::array<std::pair<QLatin1String, Field>, 3> fields {{
        {QLatin1String("hiddenKey"), &MessageOverrideStore::Override::hiddenKey},
        {QLatin1String("readKey"), &MessageOverrideStore::Override::readKey},
        {QLatin1String("unreadKey"), &MessageOverrideStore::Override::unreadKey},
    }};
    return fields;
}

// The stored two-level object, checked all the way down; nothing when absent
// or unreadable.
std::optional<QJsonObject> readStored(const Settings& settings)
{
    const std::optional<QByteArray> stored = settings.bytes(MessageOverrideStore::defaultsKey);
    if (!stored)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(*stored);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject outer = document.object();
    for (const QJsonValue& phone : outer) {
        if (!phone.isObject())
            return std::nullopt;
        for (const QJsonValue& thread : phone.toObject()) {
            if (!thread.isObject() || !MessageOverrideStore::Override::fromJson(thread.toObject()))
                return std::nullopt;
        }
    }
    return outer;
}

} // namespace

// Clears the opposite mark, as markUnread does, so that after either call only one of readKey and
// unreadKey is set; hiddenKey stays as it was.
void MessageOverrideStore::Override::markRead(const QString& newestKey)
{
    readKey = newestKey;
    unreadKey.reset();
}

void MessageOverrideStore::Override::markUnread(const QString& newestKey)
{
    unreadKey = newestKey;
    readKey.reset();
}

// With only readKey set, to "id:7", a newest key of "id:7" gives false whatever the phone says.
// Once "id:8" is the newest, neither mark matches and the phone's answer stands.
bool MessageOverrideStore::Override::countsUnread(const QString& newestKey, bool phoneCountsUnread) const
{
    if (readKey == newestKey)
        return false;
    if (unreadKey == newestKey)
        return true;
    return phoneCountsUnread;
}

QJsonObject MessageOverrideStore::Override::toJson() const
{
    QJsonObject object;
    for (const auto& [name, field] : overrideFields()) {
        if (const std::optional<QString>& key = this->*field)
            object.insert(name, *key);
    }
    return object;
}

std::optional<MessageOverrideStore::Override> MessageOverrideStore::Override::fromJson(const QJsonObject& object)
{
    Override result;
    for (const auto& [name, field] : overrideFields()) {
        const QJsonValue value = object.value(name);
        if (value.isString())
            result.*field = value.toString();
        else if (!value.isUndefined() && !value.isNull())
            return std::nullopt;
    }
    return result;
}

MessageOverrideStore::Marks MessageOverrideStore::load(const QString& deviceId, const Settings& settings)
{
    const std::optional<QJsonObject> stored = readStored(settings);
    if (!stored)
        return {};
    const QJsonObject threads = stored->value(deviceId).toObject();
    Marks marks;
    for (auto it = threads.begin(); it != threads.end(); ++it) {
        const std::optional<Override> mark = Override::fromJson(it.value().toObject());
        // readStored checks the values but not the thread keys, so a key that is not a decimal
        // integer is skipped here without failing the load.
        const std::optional<qint64> threadId = text::decimalInteger(it.key());
        if (mark && !mark->isEmpty() && threadId)
            marks.insert(*threadId, *mark);
    }
    return marks;
}

void MessageOverrideStore::save(const Marks& marks, const QString& deviceId, Settings& settings)
{
    QJsonObject outer = readStored(settings).value_or(QJsonObject());
    QJsonObject threads;
    for (auto it = marks.begin(); it != marks.end(); ++it) {
        if (!it.value().isEmpty())
            threads.insert(QString::number(it.key()), it.value().toJson());
    }
    // A phone with no marks left loses its entry instead of keeping an empty object.
    if (threads.isEmpty())
        outer.remove(deviceId);
    else
        outer.insert(deviceId, threads);
    settings.setBytes(defaultsKey, QJsonDocument(outer).toJson(QJsonDocument::Compact));
}

} // namespace nimbrel
