#pragma once

#include <QJsonDocument>
#include <QJsonObject>

namespace nimbrel::testing {

// A JSON object written inline in a test.
inline QJsonObject jsonObject(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The compact JSON text of an object, for comparing what we write.
inline QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace nimbrel::testing
