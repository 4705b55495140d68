#pragma once

#include "protocol/NetworkPacket.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace nimbrel::json {

// Writing bodies: an absent optional field is left out, never written as null.

inline QJsonValue value(const QString& text) { return text; }
inline QJsonValue value(qint64 integer) { return integer; }
inline QJsonValue value(bool flag) { return flag; }
inline QJsonValue value(const QStringList& texts) { return QJsonArray::fromStringList(texts); }

template <typename T>
void insertPresent(QJsonObject& object, QStringView key, const std::optional<T>& field)
{
    if (field)
        object.insert(key, value(*field));
}

// A list of records, each written by its toJson().
template <typename Record>
QJsonArray records(const QList<Record>& list)
{
    QJsonArray array;
    for (const Record& record : list)
        array.append(record.toJson());
    return array;
}

template <typename Record>
void insertPresentRecords(QJsonObject& object, QStringView key, const std::optional<QList<Record>>& list)
{
    if (list)
        object.insert(key, records(*list));
}

} // namespace nimbrel::json

namespace nimbrel {

// A packet of the body's type, stamped now, without payload fields.
template <typename Body>
NetworkPacket outgoingPacket(const Clock& clock, const Body& body)
{
    return NetworkPacket::make(clock, Body::packetType.toString(), body.toJson());
}

} // namespace nimbrel
