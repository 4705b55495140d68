#include "protocol/BodyReader.h"

#include "base/Text.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace nimbrel {

namespace json {

std::optional<qint64> wholeInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
    const qint64 integer = value.toInteger(sentinel);
    if (integer != sentinel)
        return integer;
    // The sentinel itself is a valid value; tell it from "not whole" by the double.
    if (value.toDouble() == -9223372036854775808.0)
        return sentinel;
    return std::nullopt;
}

QString shortestDecimal(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace json

namespace {

// A double truncated toward zero, when it fits a signed 64-bit integer.
std::optional<qint64> truncated(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    if (whole < -9223372036854775808.0 || whole >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(whole);
}

std::optional<double> decimalNumber(QStringView text)
{
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

QJsonValue BodyReader::present(QStringView key) const
{
    const QJsonValue value = object_.value(key);
    return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
}

QJsonValue BodyReader::required(QStringView key)
{
    const QJsonValue value = present(key);
    if (value.isUndefined())
        ok_ = false;
    return value;
}

QString BodyReader::textOf(const QJsonValue& value)
{
    if (!value.isString())
        ok_ = false;
    return value.toString();
}

qint64 BodyReader::integerOf(const QJsonValue& value)
{
    const auto integer = json::wholeInteger(value);
    if (!integer)
        ok_ = false;
    return integer.value_or(0);
}

bool BodyReader::flagOf(const QJsonValue& value)
{
    if (!value.isBool())
        ok_ = false;
    return value.toBool();
}

double BodyReader::numberOf(const QJsonValue& value)
{
    if (!value.isDouble())
        ok_ = false;
    return value.toDouble();
}

QJsonObject BodyReader::objectOf(const QJsonValue& value)
{
    if (!value.isObject())
        ok_ = false;
    return value.toObject();
}

QJsonArray BodyReader::listOf(const QJsonValue& value)
{
    if (!value.isArray())
        ok_ = false;
    return value.toArray();
}

QString BodyReader::text(QStringView key)
{
    return textOf(required(key));
}

qint64 BodyReader::integer(QStringView key)
{
    return integerOf(required(key));
}

bool BodyReader::flag(QStringView key)
{
    return flagOf(required(key));
}

double BodyReader::number(QStringView key)
{
    return numberOf(required(key));
}

QJsonObject BodyReader::object(QStringView key)
{
    return objectOf(required(key));
}

QJsonArray BodyReader::list(QStringView key)
{
    return listOf(required(key));
}

// Each optional field is looked up once: the phone's message lists hold
// thousands of them.
template <typename T, typename Read>
std::optional<T> BodyReader::optional(QStringView key, Read read)
{
    const QJsonValue value = present(key);
    if (value.isUndefined())
        return std::nullopt;
    return (this->*read)(value);
}

std::optional<QString> BodyReader::optionalText(QStringView key)
{
    return optional<QString>(key, &BodyReader::textOf);
}

std::optional<qint64> BodyReader::optionalInteger(QStringView key)
{
    return optional<qint64>(key, &BodyReader::integerOf);
}

std::optional<bool> BodyReader::optionalFlag(QStringView key)
{
    return optional<bool>(key, &BodyReader::flagOf);
}

std::optional<double> BodyReader::optionalNumber(QStringView key)
{
    return optional<double>(key, &BodyReader::numberOf);
}

std::optional<QJsonObject> BodyReader::optionalObject(QStringView key)
{
    return optional<QJsonObject>(key, &BodyReader::objectOf);
}

std::optional<QJsonArray> BodyReader::optionalList(QStringView key)
{
    return optional<QJsonArray>(key, &BodyReader::listOf);
}

std::optional<QString> BodyReader::tolerantText(QStringView key) const
{
    const QJsonValue value = present(key);
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<qint64> BodyReader::tolerantInteger(QStringView key) const
{
    return json::wholeInteger(present(key));
}

std::optional<bool> BodyReader::tolerantFlag(QStringView key) const
{
    const QJsonValue value = present(key);
    return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

std::optional<QStringList> BodyReader::tolerantTextList(QStringView key) const
{
    const QJsonValue value = present(key);
    if (!value.isArray())
        return std::nullopt;
    QStringList result;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        result.append(element.toString());
    }
    return result;
}

std::optional<QString> BodyReader::lenientText(QStringView key) const
{
    const QJsonValue value = present(key);
    if (value.isString())
        return value.toString();
    if (!value.isDouble())
        return std::nullopt;
    if (const auto integer = json::wholeInteger(value))
        return QString::number(*integer);
    return json::shortestDecimal(value.toDouble());
}

std::optional<bool> BodyReader::lenientFlag(QStringView key) const
{
    const QJsonValue value = present(key);
    if (value.isBool())
        return value.toBool();
    if (value.isString()) {
        const QString text = value.toString().toLower();
        if (text == u"true" || text == u"1")
            return true;
        if (text == u"false" || text == u"0")
            return false;
        return std::nullopt;
    }
    if (const auto integer = json::wholeInteger(value))
        return *integer != 0;
    return std::nullopt;
}

std::optional<qint64> BodyReader::lenientInteger(QStringView key) const
{
    const QJsonValue value = present(key);
    if (value.isDouble()) {
        if (const auto integer = json::wholeInteger(value))
            return integer;
        return truncated(value.toDouble());
    }
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    if (const auto integer = text::decimalInteger(text))
        return integer;
    if (const auto number = decimalNumber(text))
        return truncated(*number);
    return std::nullopt;
}

QStringList BodyReader::textListOrEmpty(QStringView key)
{
    const QJsonValue value = present(key);
    if (value.isUndefined())
        return {};
    if (!value.isArray()) {
        ok_ = false;
        return {};
    }
    QStringList result;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isString()) {
            ok_ = false;
            return {};
        }
        result.append(element.toString());
    }
    return result;
}

} // namespace nimbrel
